// Small synthesis kit for the game's sounds and music: mono float buffers, a few soft voices
// (sine bells, plucked strings, warm pads, filtered noise), a room reverb and a 16-bit WAV writer.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace jigsaw::tools {

using Samples = std::vector<float>;

class Synth {
public:
    static constexpr int SampleRate = 44100;

    static float NoteFrequency(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }
    static int ToSamples(float seconds) { return static_cast<int>(seconds * SampleRate); }

    // Each voice is added into `out` from sample `start`; with `wrap` the tail continues at the
    // beginning of the buffer, so music loops join without a seam.
    static void Bell(Samples& out, int start, float freq, float gain, float decay, bool wrap = false);
    static void Pluck(Samples& out, int start, float freq, float gain, float decay, uint64_t seed, bool wrap = false);
    static void Pad(Samples& out, int start, int length, float freq, float gain, bool wrap = false);
    static void Tone(Samples& out, int start, float freqFrom, float freqTo, float seconds, float gain, float attack);
    // Noise through a resonant band-pass sweeping from one centre frequency to another.
    static void Whoosh(Samples& out, int start, float seconds, float fromHz, float toHz, float gain, uint64_t seed);

    // A Schroeder room: `mix` of wet signal. With `loop` the buffer is run twice so the tail wraps.
    static void Reverb(Samples& buffer, float mix, float roomSize, bool loop = false);
    // Scales to the given peak and smooths the first and last milliseconds (not for loops).
    static void Normalise(Samples& buffer, float peak, bool fadeEdges);
    static void WriteWav(const std::filesystem::path& path, const Samples& samples);
};

}  // namespace jigsaw::tools
