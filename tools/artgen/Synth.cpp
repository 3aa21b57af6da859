/*
 * Synthesises mono sound by adding notes and noise into one buffer of float samples. Tones, bells,
 * plucks, noise and kicks sum into the samples from a start time and stop at the end of the
 * buffer, so sounds may overlap and a late one is cut off. Echo, loop folding, filtering, fading
 * and normalising then rework the whole buffer, so they belong after the notes. Conversion to
 * 16-bit samples comes last and leaves the track unchanged.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

const double kTwoPi = 2 * std::numbers::pi;

// Phase counts cycles, not radians; dropping the whole part keeps p from 0 up to 1 however long
// the note runs.
double Oscillator(Wave wave, double phase) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * p);
        case Wave::Triangle: return 1 - 4 * std::fabs(p - 0.5);
        case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
        case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

double Level(const Envelope& e, double t, double length) {
    // Rises in a straight line to 1, then decays exponentially towards the sustain level. With
    // sustain 0.55 and decay 0.5, half a second after the attack the level is about 0.72. Decay
    // must not be zero.
    double v = t < e.attack ? t / e.attack : e.sustain + (1 - e.sustain) * std::exp(-(t - e.attack) / e.decay);
    double left = length - t;
    // The release scales the last part down to zero, so a note ends without a click.
    if (left < e.release) v *= std::max(0.0, left / e.release);
    return v;
}

}  // namespace

// Note 69 is 440 Hz, and each 12 steps double it: 81 gives 880 Hz.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Track::Track(double seconds) : data(size_t(std::lround(seconds * kRate))) {}

float Track::Rand() {
    noiseState = noiseState * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2^23 give 0 to just under 2; subtracting 1 centres the noise on
    // zero.
    return (noiseState >> 8) / float(1 << 23) - 1.0f;
}

void Track::Tone(double at, double length, double freq, double amp, Wave wave, Envelope env, double glideTo,
                 double vibrato) {
    size_t start = size_t(at * kRate), n = size_t(length * kRate);
    double phase = 0;
    for (size_t i = 0; i < n && start + i < data.size(); ++i) {
        double t = double(i) / kRate;
        // Glides by equal ratios, as the ear hears pitch: from 160 to 70 Hz the halfway point is
        // about 106 Hz. A target of 0 means no glide.
        double f = glideTo > 0 ? freq * std::pow(glideTo / freq, t / length) : freq;
        f *= 1 + vibrato * std::sin(kTwoPi * 5.5 * t);
        // Summing the phase sample by sample keeps the wave continuous while the pitch moves;
        // computing it from t * f would distort the glide.
        phase += f / kRate;
        data[start + i] += float(amp * Level(env, t, length) * Oscillator(wave, phase));
    }
}

void Track::Bell(double at, double freq, double amp, double decay) {
    // Partials that aren't whole multiples of the base give the metallic ring. Higher ones are
    // quieter and decay faster.
    const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    const double gains[] = {1.0, 0.5, 0.35, 0.2, 0.12};
    for (int k = 0; k < 5; ++k) {
        Envelope e{0.002, decay / (1 + k * 0.8), 0, 0.05};
        // After three decay times about 5% of the level is left, and the short release removes the
        // rest.
        Tone(at, decay * 3, freq * ratios[k], amp * gains[k], Wave::Sine, e);
    }
}

void Track::Pluck(double at, double freq, double amp, double length) {
    size_t period = std::max<size_t>(2, size_t(kRate / freq));
    std::vector<float> ring(period);
    for (auto& s : ring) s = Rand();
    // A softened first excitation: a warmer attack than raw white noise.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < period; ++i) ring[i] = 0.5f * (ring[i] + ring[(i + 1) % period]);
    size_t start = size_t(at * kRate), n = size_t(length * kRate);
    for (size_t i = 0; i < n && start + i < data.size(); ++i) {
        size_t j = i % period, k = (i + 1) % period;
        float out = ring[j];
        // Averaging neighbours in the ring damps high frequencies first, as on a plucked string,
        // and 0.498 instead of 0.5 makes the whole note die away.
        ring[j] = 0.498f * (ring[j] + ring[k]);
        // Fades in over 3 ms and out over the last 20 ms to avoid clicks at both ends.
        double fade = std::min({1.0, double(n - i) / (0.02 * kRate), double(i) / (0.003 * kRate)});
        data[start + i] += float(amp * out * fade);
    }
}

void Track::Noise(double at, double length, double amp, double f0, double f1, Envelope env) {
    size_t start = size_t(at * kRate), n = size_t(length * kRate);
    double low = 0, band = 0;
    for (size_t i = 0; i < n && start + i < data.size(); ++i) {
        double t = double(i) / kRate;
        double f = f0 * std::pow(f1 / f0, t / length);
        // Turns the cutoff frequency into the step of a one-pole low-pass filter. The sweep above
        // it needs f0 and f1 to be positive.
        double k = 1 - std::exp(-kTwoPi * f / kRate);
        low += k * (Rand() - low);
        band += k * (low - band);  // two poles: a softer hiss
        data[start + i] += float(amp * Level(env, t, length) * band * 2.5);
    }
}

void Track::Kick(double at, double amp) {
    Tone(at, 0.3, 150, amp, Wave::Sine, {0.002, 0.09, 0, 0.03}, 45);
    Noise(at, 0.03, amp * 0.3, 3000, 800, {0.001, 0.01, 0, 0.01});
}

void Track::Echo(double delay, double feedback, double mix) {
    size_t d = size_t(delay * kRate);
    std::vector<float> wet(data.size());
    // Each repeat feeds the next. With feedback 0.3 and mix 0.4, the first echo comes back at 0.12
    // of the sound, the second at 0.036. The separate buffer keeps the dry signal intact until the
    // mix.
    for (size_t i = d; i < data.size(); ++i) wet[i] = float((data[i - d] + wet[i - d]) * feedback);
    for (size_t i = 0; i < data.size(); ++i) data[i] += float(wet[i] * mix);
}

void Track::FoldLoop(double loopLength) {
    size_t n = size_t(std::lround(loopLength * kRate));
    // Adds the tail beyond the loop point to the start, so notes still ringing at the end carry
    // over the seam. The loop must be at least one sample long.
    for (size_t i = n; i < data.size(); ++i) data[i % n] += data[i];
    data.resize(n);
}

void Track::DcBlock() {
    double k = 1 - kTwoPi * 20 / kRate, lastIn = 0, lastOut = 0;
    for (float& s : data) {
        // A high-pass filter around 20 Hz: a constant input gives zero difference, so an offset
        // fades out while audible sound passes.
        double out = s - lastIn + k * lastOut;
        lastIn = s;
        lastOut = out;
        s = float(out);
    }
}

void Track::FadeOut(double seconds) {
    size_t n = std::min(data.size(), size_t(seconds * kRate));
    // Counts back from the end: the last sample gets factor 0, and earlier ones rise towards 1.
    for (size_t i = 0; i < n; ++i) data[data.size() - 1 - i] *= float(double(i) / n);
}

void Track::Normalize(double peak) {
    float top = 0;
    for (float s : data) top = std::max(top, std::fabs(s));
    // A silent track is left as it is, which avoids dividing by zero.
    if (top <= 0) return;
    float k = float(peak / top);
    for (float& s : data) s *= k;
}

Pcm Track::ToPcm() const {
    Pcm pcm;
    pcm.rate = kRate;
    pcm.channels = 1;
    pcm.samples.reserve(data.size());
    // Clamping comes before the conversion, since a value beyond 1 would not fit in 16 bits; NaN
    // or infinity becomes silence.
    for (float s : data) pcm.samples.push_back(std::isfinite(s) ? int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)) : 0);
    return pcm;
}

}  // namespace artgen
