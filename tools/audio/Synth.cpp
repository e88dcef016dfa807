/*
 * Mixes voices into a float buffer sized by the caller, then shapes the finished mix and writes it
 * as a WAV file. Each voice computes an envelope and a waveform per sample and adds the product
 * through AddAt, so overlapping notes sum and the buffer keeps its length. Reverb and Normalise
 * rewrite the whole buffer in place. Normalise belongs after Reverb, which changes the peak, and
 * before WriteWav, which clips whatever lies outside -1 to 1.
 */
#include "tools/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "tools/core/Rng.h"

namespace jigsaw::tools {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Past the end, a sample is dropped or, with wrap, folded back: in a buffer of 1000, index 2300
// lands at 300. Only the upper bound is tested, so index must not be negative, and wrapping needs
// a non-empty buffer for the modulo.
void AddAt(Samples& out, long index, float value, bool wrap) {
    const long n = static_cast<long>(out.size());
    if (index >= n) {
        if (!wrap) return;
        index %= n;
    }
    out[static_cast<size_t>(index)] += value;
}

// Feedback delay whose length sets the echo spacing: the slot is read before it is overwritten, so
// an input first comes out length calls later. State persists between calls, which the looped
// reverb relies on.
class Comb {
public:
    explicit Comb(int length) : _buffer(length, 0.0f) {}
    float Process(float in, float feedback, float damp) {
        const float out = _buffer[_index];
        // One-pole low-pass inside the feedback path: high frequencies lose more on each trip
        // round, so the tail darkens as it fades.
        _filter = out * (1 - damp) + _filter * damp;
        _buffer[_index] = in + _filter * feedback;
        _index = (_index + 1) % _buffer.size();
        return out;
    }

private:
    std::vector<float> _buffer;
    size_t _index = 0;
    float _filter = 0;
};

// Thickens the comb echoes. A single 1 comes out as -1 at once, then 1, 0.5, 0.25 and so on, one
// buffer length apart.
class Allpass {
public:
    explicit Allpass(int length) : _buffer(length, 0.0f) {}
    float Process(float in) {
        const float delayed = _buffer[_index];
        const float out = -in + delayed;
        _buffer[_index] = in + delayed * 0.5f;
        _index = (_index + 1) % _buffer.size();
        return out;
    }

private:
    std::vector<float> _buffer;
    size_t _index = 0;
};

}  // namespace

void Synth::Bell(Samples& out, int start, float freq, float gain, float decay, bool wrap) {
    // Two-operator FM with a falling index: a clear attack that mellows into a sine.
    const int length = ToSamples(decay * 5.0f);
    // A ratio that is not whole puts the sidebands off the harmonic series, which gives the
    // metallic bell colour.
    const float ratio = 3.5f;
    // High notes get a smaller index, so their sidebands stay below the shrill top octave.
    const float brightness = 2.2f * std::clamp(1200.0f / freq, 0.35f, 1.0f);
    for (int i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        // A 2.5 ms attack, and the last fifth tapers to silence instead of stopping at -43 dB.
        const float tail = std::min(1.0f, 5.0f * static_cast<float>(length - i) / static_cast<float>(length));
        const float env = std::exp(-t / decay) * std::min(1.0f, t * 400.0f) * tail;
        // The modulation dies four times as fast as the loudness: at a quarter of decay it is down
        // to 37% while the exponential loudness is still at 78%.
        const float index = brightness * std::exp(-t / (decay * 0.25f));
        const float mod = index * std::sin(kTwoPi * freq * ratio * t);
        const float v = std::sin(kTwoPi * freq * t + mod) + 0.25f * std::sin(kTwoPi * freq * 2.0f * t);
        AddAt(out, start + i, gain * env * v, wrap);
    }
}

void Synth::Pluck(Samples& out, int start, float freq, float gain, float decay, uint64_t seed, bool wrap) {
    // Karplus-Strong: a burst of soft noise circulating through a damped delay line.
    const int period = std::max(2, static_cast<int>(SampleRate / freq));
    std::vector<float> line(period);
    Rng rng(seed);
    // A low-passed burst is rounder and less scratchy; without its mean the string carries no DC.
    float low = 0, mean = 0;
    // The second pass overwrites the first, which only lets the low-pass settle from its zero
    // start.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& s : line) {
            low += 0.3f * (rng.Range(-1, 1) - low);
            s = low;
        }
    for (float s : line) mean += s;
    mean /= static_cast<float>(line.size());
    for (auto& s : line) s = (s - mean) * 2.0f;
    const int length = ToSamples(decay * 4.0f);
    // Each trip round the line multiplies by loss, and there are about freq trips a second, so
    // this factor alone reaches -60 dB after twice decay. For 440 Hz and a decay of 0.5 that is
    // 440 trips at about 0.984.
    const float loss = std::pow(0.001f, 1.0f / (decay * freq * 2.0f));
    size_t index = 0;
    for (int i = 0; i < length; ++i) {
        const size_t next = (index + 1) % line.size();
        const float v = line[index];
        // Averaging neighbours damps the high partials first, so the bright pluck turns mellow
        // while the fundamental rings on.
        line[index] = loss * 0.5f * (line[index] + line[next]);
        index = next;
        const float attack = std::min(1.0f, static_cast<float>(i) / 90.0f);
        AddAt(out, start + i, gain * v * attack, wrap);
    }
}

void Synth::Pad(Samples& out, int start, int length, float freq, float gain, bool wrap) {
    // Three slightly detuned soft voices with a slow swell and release.
    const int attack = ToSamples(0.8f), release = ToSamples(1.5f);
    // The small offsets make the voices beat slowly: at 220 Hz they sound at about 219.3, 220 and
    // 220.9 Hz.
    const std::array<float, 3> detune{0.997f, 1.0f, 1.004f};
    // The release comes after length, so a pad occupies about 1.5 seconds more than the length
    // passed in.
    for (int i = 0; i < length + release; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        float env = std::min(1.0f, static_cast<float>(i) / attack);
        // Raised-cosine release: reaches exact silence, so the voice never stops on a step.
        if (i > length) env *= 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i - length) / release);
        float v = 0;
        for (float d : detune) {
            const float phase = kTwoPi * freq * d * t;
            v += std::sin(phase) + 0.18f * std::sin(2 * phase) + 0.06f * std::sin(3 * phase);
        }
        AddAt(out, start + i, gain * env * v / 3.0f, wrap);
    }
}

void Synth::Tone(Samples& out, int start, float freqFrom, float freqTo, float seconds, float gain, float attack) {
    const int length = ToSamples(seconds);
    float phase = 0;
    for (int i = 0; i < length; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(length);
        const float freq = freqFrom * std::pow(freqTo / freqFrom, x);
        // The phase is summed step by step because the frequency changes; multiplying the current
        // frequency by the elapsed time would bend the glide. Both end frequencies must be
        // positive for the power above.
        phase += kTwoPi * freq / SampleRate;
        const float t = static_cast<float>(i) / SampleRate;
        const float env = std::min(1.0f, t / attack) * std::pow(1.0f - x, 2.0f);
        AddAt(out, start + i, gain * env * (std::sin(phase) + 0.15f * std::sin(2 * phase)), false);
    }
}

void Synth::Whoosh(Samples& out, int start, float seconds, float fromHz, float toHz, float gain, uint64_t seed) {
    Rng rng(seed);
    const int length = ToSamples(seconds);
    float low = 0, band = 0;
    for (int i = 0; i < length; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(length);
        const float centre = fromHz * std::pow(toHz / fromHz, x);
        // Filter coefficient for the current centre: 1000 Hz gives about 0.142. It is recomputed
        // per sample so the sweep has no steps.
        const float f = 2.0f * std::sin(std::numbers::pi_v<float> * centre / SampleRate);
        // State-variable filter, resonance kept low so the noise stays airy.
        const float high = rng.Range(-1, 1) - low - 0.7f * band;
        band += f * high;
        low += f * band;
        const float env = std::sin(std::numbers::pi_v<float> * x);
        AddAt(out, start + i, gain * env * env * band, false);
    }
}

void Synth::Reverb(Samples& buffer, float mix, float roomSize, bool loop) {
    // The unequal delays, about 32 to 37 ms, keep the echoes from piling up on the same samples.
    std::array<Comb, 4> combs{Comb(1557), Comb(1617), Comb(1491), Comb(1422)};
    std::array<Allpass, 2> allpasses{Allpass(225), Allpass(556)};
    // Room size 0 to 1 maps to 0.7 to 0.98. Feedback must stay below 1, or the tail would never
    // die away.
    const float feedback = 0.7f + 0.28f * roomSize;
    Samples wet(buffer.size(), 0.0f);
    const int passes = loop ? 2 : 1;
    // The filters are not cleared between passes, so the second starts with the ending's tail in
    // the delay lines and overwrites the first pass's wet signal.
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < buffer.size(); ++i) {
            float s = 0;
            for (auto& comb : combs) s += comb.Process(buffer[i] * 0.25f, feedback, 0.35f);
            for (auto& ap : allpasses) s = ap.Process(s);
            wet[i] = s;
        }
    }
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = buffer[i] * (1 - mix * 0.5f) + wet[i] * mix;
}

void Synth::Normalise(Samples& buffer, float peak, bool fadeEdges) {
    // No DC offset: it would thump when a sound starts or stops.
    double mean = 0;
    for (float s : buffer) mean += s;
    if (!buffer.empty()) mean /= static_cast<double>(buffer.size());
    // The offset goes before the peak is measured, since removing it moves the peak.
    for (auto& s : buffer) s -= static_cast<float>(mean);
    float max = 0;
    for (float s : buffer) max = std::max(max, std::fabs(s));
    // A silent buffer stays silent instead of being divided by zero.
    if (max > 0)
        for (auto& s : buffer) s *= peak / max;
    if (!fadeEdges) return;
    // A short fade in, and a longer smooth fade out over a reverb tail cut by the buffer's end.
    const size_t fadeIn = std::min(buffer.size() / 4, static_cast<size_t>(ToSamples(0.004f)));
    // The quarter limit keeps the two fades apart in very short clips: 4000 samples get a fade out
    // of 1000, not about 2646.
    const size_t fadeOut = std::min(buffer.size() / 4, static_cast<size_t>(ToSamples(0.06f)));
    for (size_t i = 0; i < fadeIn; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) {
        const float g = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(fadeOut));
        buffer[buffer.size() - 1 - i] *= g;
    }
}

void Synth::WriteWav(const std::filesystem::path& path, const Samples& samples) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Bytes go out lowest first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](uint16_t v) { out.put(static_cast<char>(v & 0xFF)); out.put(static_cast<char>(v >> 8)); };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes: 100 samples make 200 data bytes, 236 here and a file
    // of 244.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(SampleRate);
    u32(SampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        // Scaling by 32767 keeps +1 within 16 bits; clamping first stops louder samples from
        // wrapping round to the opposite sign.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<uint16_t>(v));
    }
    // A failed open or write leaves the stream in a failed state, so one test here covers the
    // steps above.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace jigsaw::tools
