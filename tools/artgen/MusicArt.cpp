// Two looping music beds of eight seconds (four bars at 120 beats a minute): a calm one
// for the lobby and a livelier one for the slot.
#include "Art.h"
#include "Synth.h"

namespace artgen {

namespace {

constexpr double kBeat = 0.5;
// Four bars of four beats: 16 * 0.5 = 8 seconds.
constexpr double kLoop = 16 * kBeat;

// Am - F - C - G, one bar each.
const int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
// One root for each row of kChords, an octave below the chord's lowest note, except in the third
// bar, where 48 is that note itself. The bass lines go down another 12.
const int kRoots[4] = {45, 41, 48, 43};

// Each chord note sounds twice, the second voice 0.4 % sharp, so the two drift slowly against each
// other: at 220 Hz they beat about 0.9 times a second.
void Pad(Track& t, double at, const int* chord, double length, double amp) {
    for (int i = 0; i < 3; ++i) {
        double f = Note(chord[i]);
        t.Tone(at, length, f, amp, Wave::Triangle, {0.4, 1.0, 0.7, 0.5});
        t.Tone(at, length, f * 1.004, amp * 0.7, Wave::Sine, {0.5, 1.0, 0.7, 0.5});
    }
}

Pcm Lobby() {
    // The extra time holds what rings past the loop point: the last pad starts at 6 s and lasts
    // 2.4 s, so it ends at 8.4 s.
    Track t(kLoop + 1.5);
    for (int bar = 0; bar < 4; ++bar) {
        double at = bar * 4 * kBeat;
        Pad(t, at, kChords[bar], 4 * kBeat + 0.4, 0.05);
        t.Tone(at, 4 * kBeat, Note(kRoots[bar] - 12), 0.18, Wave::Sine, {0.02, 0.8, 0.4, 0.2});
        const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int i = 0; i < 8; ++i) t.Pluck(at + i * kBeat / 2, Note(kChords[bar][pattern[i]] + 12), 0.16, 0.9);
        t.Bell(at, Note(kChords[bar][2] + 24), 0.04, 0.9);
    }
    // Echo comes before FoldLoop so that its late repeats are part of what gets folded, and
    // Normalize comes last so that it measures the final mix.
    t.Echo(0.375, 0.35, 0.4);
    t.DcBlock();
    t.FoldLoop(kLoop);
    t.Normalize(0.6);
    return t.ToPcm();
}

Pcm Slot() {
    Track t(kLoop + 1.0);
    const int scale[] = {0, 3, 5, 7, 10, 12, 15};  // minor pentatonic over the chord root
    for (int bar = 0; bar < 4; ++bar) {
        double at = bar * 4 * kBeat;
        Pad(t, at, kChords[bar], 4 * kBeat + 0.2, 0.03);
        for (int beat = 0; beat < 4; ++beat) {
            double b = at + beat * kBeat;
            if (beat % 2 == 0) t.Kick(b, 0.55);
            // The fourth beat steps up a fifth: in the first bar the notes are 33, 33, 33, 40.
            t.Tone(b, kBeat * 0.9, Note(kRoots[bar] - 12 + (beat == 3 ? 7 : 0)), 0.22, Wave::Triangle, {0.005, 0.2, 0.3, 0.05});
            for (int half = 0; half < 2; ++half)
                t.Noise(b + half * kBeat / 2, 0.06, half ? 0.12 : 0.07, 7000, 5000, {0.002, 0.02, 0, 0.02});
        }
        for (int i = 0; i < 8; ++i) {
            // The modulus must equal the length of scale. The first bar gives degrees 0, 3, 6,
            // rest, 2, 5, 5, rest.
            int degree = (bar * 3 + i * 2 + (i % 3)) % 7;
            if (i % 4 == 3) continue;  // a breath in the line
            t.Tone(at + i * kBeat / 2, 0.3, Note(kRoots[bar] + 24 + scale[degree]), 0.13, Wave::Sine, {0.002, 0.09, 0, 0.05});
            // Four times the frequency is two octaves up, a faint sparkle over the same note.
            t.Tone(at + i * kBeat / 2, 0.3, Note(kRoots[bar] + 24 + scale[degree]) * 4, 0.03, Wave::Sine, {0.001, 0.03, 0, 0.05});
        }
    }
    t.Echo(0.25, 0.25, 0.3);
    t.DcBlock();
    t.FoldLoop(kLoop);
    t.Normalize(0.6);
    return t.ToPcm();
}

}  // namespace

void AddMusic(SoundSet& sounds) {
    sounds.emplace_back("music_lobby", Lobby());
    sounds.emplace_back("music_slot", Slot());
}

}  // namespace artgen
