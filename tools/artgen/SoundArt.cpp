// Sound effects: clicks, reel sounds, coin drops, win chimes and fanfares.
#include <string>

#include "Art.h"
#include "Synth.h"

namespace artgen {

namespace {

// Finishing step for the effects, and its order matters. The DC offset goes first, since it would
// skew the measured peak; the fade comes before Normalize, so the peak is taken from what will be
// heard. A looping sound skips the fade, which would leave a dip at each repeat.
Pcm Done(Track& t, double peak = 0.85, bool loops = false) {
    t.DcBlock();
    if (!loops) t.FadeOut(0.015);
    t.Normalize(peak);
    return t.ToPcm();
}

Pcm Click(double high, double low) {
    Track t(0.09);
    // The last argument is the glide target: the pitch falls from high to low within 60 ms, and
    // the zero sustain lets it die away at once.
    t.Tone(0, 0.06, high, 0.8, Wave::Sine, {0.001, 0.012, 0, 0.01}, low);
    t.Noise(0, 0.015, 0.25, 6000, 2000, {0.0005, 0.004, 0, 0.005});
    return Done(t, 0.7);
}

Pcm TopClick() {
    Track t(0.14);
    t.Tone(0, 0.06, 1200, 0.5, Wave::Sine, {0.001, 0.02, 0, 0.01});
    // Starts at 45 ms, before the first tone ends at 60 ms, so the two run together as one rising
    // click.
    t.Tone(0.045, 0.09, 1600, 0.5, Wave::Sine, {0.001, 0.03, 0, 0.02});
    return Done(t, 0.6);
}

Pcm RollStart() {
    Track t(0.7);
    // The slow 0.2 s attack and the filter sweep from 300 to 4000 Hz make the noise swell, while
    // the tone below climbs from 180 to 620 Hz.
    t.Noise(0, 0.65, 0.8, 300, 4000, {0.2, 0.25, 0.3, 0.25});
    t.Tone(0, 0.6, 180, 0.35, Wave::Triangle, {0.05, 0.3, 0.4, 0.2}, 620);
    return Done(t);
}

Pcm ReelStop() {
    Track t(0.26);
    // The falling 160 to 70 Hz tone carries the weight of the stop; the short noise and the quiet
    // 900 Hz tone add its edge.
    t.Tone(0, 0.22, 160, 0.9, Wave::Sine, {0.001, 0.05, 0, 0.05}, 70);
    t.Noise(0, 0.05, 0.5, 2500, 600, {0.0005, 0.015, 0, 0.02});
    t.Tone(0.002, 0.08, 900, 0.15, Wave::Triangle, {0.001, 0.02, 0, 0.02});
    return Done(t, 0.8);
}

Pcm CoinDrop(int reel) {
    Track t(0.7);
    // Each reel rings 12% of the base pitch higher: reel 0 at 1318.5 Hz, reel 4 at about 1951 Hz.
    // The second bell is a fifth above, 70 ms later.
    double f = 1318.5 * (1 + reel * 0.12);
    t.Bell(0, f, 0.6, 0.18);
    t.Bell(0.07, f * 1.5, 0.4, 0.15);
    t.Noise(0, 0.02, 0.2, 8000, 4000, {0.0005, 0.005, 0, 0.01});
    return Done(t, 0.75);
}

// Rising bells over a shimmer: the scatters open free games.
Pcm Scatter() {
    Track t(1.8);
    const int notes[] = {72, 76, 79, 84, 88, 91};
    // The last bell starts at 0.55 s and would ring for 1.5 s, past the 1.8 s track. Tone stops at
    // the end of the buffer, and the fade in Done softens the cut.
    for (int i = 0; i < 6; ++i) t.Bell(i * 0.11, Note(notes[i]), 0.5, 0.5);
    t.Noise(0, 1.6, 0.15, 6000, 9000, {0.3, 0.5, 0.2, 0.6});
    // Echo works on what the track already holds, so it must follow the notes.
    t.Echo(0.12, 0.35, 0.5);
    return Done(t);
}

// Brassy chords: saw tones with vibrato, the top note held.
void Fanfare(Track& t, double at, const int* chord, int count, double length, double amp) {
    for (int i = 0; i < count; ++i) {
        t.Tone(at, length, Note(chord[i]), amp, Wave::Saw, {0.03, 0.5, 0.55, 0.15}, 0, 0.004);
        // Detuned by 0.3%, the triangle beats slowly against the saw, about 1.3 times a second at
        // 440 Hz, which thickens the chord.
        t.Tone(at, length, Note(chord[i]) * 1.003, amp * 0.6, Wave::Triangle, {0.02, 0.5, 0.6, 0.15});
    }
}

Pcm FreeGames() {
    Track t(1.6);
    const int a[] = {67, 71, 74}, b[] = {72, 76, 79, 84};
    Fanfare(t, 0, a, 3, 0.3, 0.18);
    // Begins exactly where the first chord's 0.3 s run out; the bells and the kick land from the
    // same moment.
    Fanfare(t, 0.3, b, 4, 1.2, 0.18);
    for (int i = 0; i < 4; ++i) t.Bell(0.3 + i * 0.08, Note(84 + i * 3), 0.25, 0.4);
    t.Kick(0.3, 0.6);
    return Done(t);
}

// A low horn-like call with a drum: the Torvan bulls.
Pcm TorvanCall() {
    Track t(1.5);
    t.Tone(0, 1.2, 98, 0.5, Wave::Saw, {0.12, 0.5, 0.5, 0.3}, 82, 0.01);
    // An octave above the saw at both ends of the glide (98 to 82, 196 to 164), so the interval
    // holds all the way down.
    t.Tone(0, 1.2, 196, 0.25, Wave::Triangle, {0.12, 0.5, 0.5, 0.3}, 164, 0.01);
    t.Noise(0, 1.0, 0.2, 300, 150, {0.1, 0.4, 0.3, 0.3});
    t.Kick(0, 0.9);
    t.Kick(0.6, 0.6);
    t.Echo(0.18, 0.3, 0.4);
    return Done(t);
}

Pcm WildReveal() {
    Track t(0.9);
    t.Noise(0, 0.5, 0.4, 1500, 9000, {0.05, 0.2, 0.2, 0.2});
    t.Bell(0.25, Note(84), 0.4, 0.35);
    t.Bell(0.25, Note(88), 0.3, 0.35);
    t.Bell(0.25, Note(91), 0.3, 0.35);
    return Done(t);
}

Pcm SmallWin() {
    Track t(0.9);
    const int notes[] = {76, 79, 84};
    for (int i = 0; i < 3; ++i) t.Bell(i * 0.09, Note(notes[i]), 0.5, 0.35);
    return Done(t, 0.75);
}

// Big, super and mega share one shape; each tier adds a step and a longer tail.
Pcm TierWin(int tier) {
    double length = 2.4 + tier * 0.4;
    Track t(length);
    // One row per chord. With 3 + tier chords, the five rows allow tiers 0 to 2; a higher tier
    // needs more rows.
    const int steps[][4] = {{60, 64, 67, 72}, {62, 65, 69, 74}, {64, 67, 71, 76}, {65, 69, 72, 77}, {67, 71, 74, 79}};
    int count = 3 + tier;
    double step = 0.22;
    for (int i = 0; i < count; ++i) {
        bool last = i == count - 1;
        // Chords follow each other every 0.22 s, and the last is held until 0.05 s before the end:
        // for tier 0 it starts at 0.44 s and lasts 1.91 s.
        Fanfare(t, i * step, steps[i], 4, last ? length - i * step - 0.05 : step, 0.12);
        t.Kick(i * step, 0.5);
    }
    // Bells begin one step after the last chord starts. Steps of 5 modulo 12 touch all twelve
    // semitones before one repeats.
    for (int i = 0; i < 8 + tier * 4; ++i) t.Bell(count * step + i * 0.07, Note(84 + (i * 5) % 12), 0.18, 0.3);
    t.Echo(0.15, 0.3, 0.35);
    return Done(t);
}

// Coin ticks that loop while a win counts up.
Pcm CountUp() {
    Track t(1.2);
    // Twenty ticks 50 ms apart fill exactly the 1.0 s loop, and the lower note on every fourth
    // tick comes round evenly, so the rhythm carries on across the seam.
    for (int i = 0; i < 20; ++i) {
        double f = Note(96 + (i % 4 == 0 ? 0 : 2));
        t.Tone(i * 0.05, 0.04, f, 0.5, Wave::Sine, {0.001, 0.01, 0, 0.01});
    }
    // Cuts the 1.2 s track to the loop length and adds anything beyond it to the start.
    t.FoldLoop(1.0);
    return Done(t, 0.6, true);
}

Pcm TotalWin() {
    Track t(2.2);
    const int chord[] = {60, 64, 67, 72};
    Fanfare(t, 0, chord, 4, 1.6, 0.14);
    t.Kick(0, 0.7);
    for (int i = 0; i < 24; ++i) t.Bell(0.1 + i * 0.06, Note(86 + (i * 7) % 10), 0.15, 0.25);
    t.Echo(0.14, 0.3, 0.35);
    return Done(t);
}

}  // namespace

SoundSet SynthesiseSounds() {
    SoundSet sounds;
    sounds.emplace_back("click", Click(1800, 900));
    sounds.emplace_back("click_back", Click(900, 480));
    sounds.emplace_back("click_top", TopClick());
    sounds.emplace_back("roll_start", RollStart());
    sounds.emplace_back("reel_stop", ReelStop());
    for (int r = 0; r < 5; ++r) sounds.emplace_back("coin_drop_" + std::to_string(r), CoinDrop(r));
    sounds.emplace_back("scatter", Scatter());
    sounds.emplace_back("free_games", FreeGames());
    sounds.emplace_back("torvan_call", TorvanCall());
    sounds.emplace_back("wild_reveal", WildReveal());
    sounds.emplace_back("win", SmallWin());
    sounds.emplace_back("big_win", TierWin(0));
    sounds.emplace_back("super_win", TierWin(1));
    sounds.emplace_back("mega_win", TierWin(2));
    sounds.emplace_back("count_up", CountUp());
    sounds.emplace_back("total_win", TotalWin());
    // Receives the set already filled with the effects.
    AddMusic(sounds);
    return sounds;
}

}  // namespace artgen
