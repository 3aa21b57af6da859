#pragma once
// A mono sample track that sounds are synthesised into: tones, bells, plucks, noise
// sweeps and an echo, all deterministic.
#include <cstdint>
#include <vector>

#include "AssetSink.h"

namespace artgen {

enum class Wave { Sine, Triangle, Square, Saw };

struct Envelope {
    double attack = 0.005;  // seconds to full level
    double decay = 0.3;     // time constant of the exponential fall after the attack
    double sustain = 0;     // level the fall settles to, 0..1
    double release = 0.02;  // fade at the end of the note
};

class Track {
public:
    static constexpr int kRate = 44100;
    explicit Track(double seconds);
    double Seconds() const { return double(data.size()) / kRate; }

    // A tone from `at` lasting `length`, gliding to glideTo (0: no glide), with vibrato.
    void Tone(double at, double length, double freq, double amp, Wave wave, Envelope env, double glideTo = 0,
              double vibrato = 0);
    // A struck metal sound: inharmonic partials that die away, the higher ones sooner.
    void Bell(double at, double freq, double amp, double decay = 0.8);
    // A plucked string (Karplus-Strong): warm, for arpeggios.
    void Pluck(double at, double freq, double amp, double length = 1.0);
    // Noise through a low-pass whose cut-off moves from f0 to f1 (Hz).
    void Noise(double at, double length, double amp, double f0, double f1, Envelope env);
    void Kick(double at, double amp);
    void Echo(double delay, double feedback, double mix);
    // Fold everything past `loopLength` seconds onto the start, so the clip loops seamlessly.
    void FoldLoop(double loopLength);
    void Normalize(double peak);
    // Removes any steady offset (a 20 Hz high-pass).
    void DcBlock();
    // Brings the end down to silence, so a clip that is cut off does not click.
    void FadeOut(double seconds);
    Pcm ToPcm() const;

private:
    float Rand();
    std::vector<float> data;
    uint32_t noiseState = 0x1234567u;
};

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double Note(int midi);

}  // namespace artgen
