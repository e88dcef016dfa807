/*
 * Synthesises sound effects and music from tones, plucks, bells, pads and whooshes. The effects
 * and the win and lose tunes each start with a silent buffer, place notes in it at sample offsets
 * and end in Finish(), which adds reverb and sets the level. The three main tunes are only data, a
 * LoopStyle each, which Loop() turns into eight bars. All() pairs file names with these functions,
 * so a caller can go through the table and produce the clips one by one.
 */
#include "tools/audio/SoundBank.h"

#include <array>

#include "tools/core/Rng.h"

namespace jigsaw::tools {
namespace {

Samples Buffer(float seconds) { return Samples(static_cast<size_t>(Synth::ToSamples(seconds)), 0.0f); }

// The level is set after the reverb, because reverb changes the peak. A reverb of 0 skips that
// step and leaves the clip dry.
Samples Finish(Samples s, float peak, float reverb) {
    if (reverb > 0) Synth::Reverb(s, reverb, 0.5f);
    Synth::Normalise(s, peak, true);
    return s;
}

// A calm loop: a chord progression with pads, a plucked arpeggio, a soft bass and a few bell notes.
struct LoopStyle {
    float bpm;
    std::array<std::array<int, 4>, 4> chords;  // MIDI notes per bar, the first one is the root
    std::array<int, 8> arpeggio;               // indices into the chord, -1 = rest
    uint64_t seed;
    bool bells;
};

// Length follows from the tempo: at 70 beats per minute a beat lasts 0.857 s, a bar of four 3.43 s
// and the eight bars about 27.4 s.
Samples Loop(const LoopStyle& style) {
    const int bars = 8;
    const float beat = 60.0f / style.bpm;
    // Rounded to whole samples once, so each bar starts at an exact multiple and the buffer holds
    // exactly eight bars.
    const int barSamples = Synth::ToSamples(beat * 4);
    Samples s(static_cast<size_t>(barSamples) * bars, 0.0f);
    Rng rng(style.seed);
    for (int bar = 0; bar < bars; ++bar) {
        // The four chords are played twice: bar 4 returns to the first.
        const auto& chord = style.chords[bar % 4];
        const int start = bar * barSamples;
        for (int i = 0; i < 4; ++i) Synth::Pad(s, start, barSamples, Synth::NoteFrequency(static_cast<float>(chord[i])), 0.05f, true);
        // The bass plays the root an octave down, note 36 for a root of 48, and repeats it more
        // softly at mid-bar.
        Synth::Pluck(s, start, Synth::NoteFrequency(static_cast<float>(chord[0] - 12)), 0.35f, 1.6f, style.seed + bar, true);
        Synth::Pluck(s, start + barSamples / 2, Synth::NoteFrequency(static_cast<float>(chord[0] - 12)), 0.22f, 1.2f,
                     style.seed + 100 + bar, true);
        for (int step = 0; step < 8; ++step) {
            const int idx = style.arpeggio[step];
            // Rests must be skipped before the lookup below, where -1 would index outside the
            // chord.
            if (idx < 0) continue;
            // The arpeggio sits an octave above the chord, and in the second half the last step
            // jumps one more. In MusicMain2() the last step of bar 4 is 69 + 12 + 12 = 93. A style
            // whose last step is a rest has no such jump.
            const int note = chord[idx] + 12 + (bar >= 4 && step == 7 ? 12 : 0);
            // Multiplying before dividing keeps each step within one sample of its exact place,
            // with no error building up over the bar.
            const int at = start + step * barSamples / 8;
            // Plucks and bells draw from the same generator, so adding or removing a note changes
            // the random values of those after it.
            Synth::Pluck(s, at, Synth::NoteFrequency(static_cast<float>(note)), 0.16f, 0.9f, rng.NextU64(), true);
        }
        if (style.bells && bar % 2 == 1) {
            // Bells sound in every second bar, two octaves above one of the upper three chord
            // notes, and start on the second, third or fourth beat.
            const int note = chord[1 + rng.Int(3)] + 24;
            Synth::Bell(s, start + barSamples / 4 * (1 + rng.Int(3)), Synth::NoteFrequency(static_cast<float>(note)), 0.05f, 0.7f, true);
        }
    }
    Synth::Reverb(s, 0.35f, 0.8f, true);
    Synth::Normalise(s, 0.6f, false);
    return s;
}

}  // namespace

// The table holds function pointers, so building it produces no sound; a clip is made when its
// pointer is called.
const std::vector<SoundBank::Clip>& SoundBank::All() {
    static const std::vector<Clip> clips = {
        {"grab.wav", &Grab},         {"drop.wav", &Drop},
        {"assemble.wav", &Assemble}, {"click.wav", &Click},
        {"dialog.wav", &Dialog},     {"filtration.wav", &Filtration},
        {"special_piece.wav", &SpecialPiece},
        {"music_main_0.wav", &MusicMain0}, {"music_main_1.wav", &MusicMain1}, {"music_main_2.wav", &MusicMain2},
        {"music_win.wav", &MusicWin}, {"music_lose.wav", &MusicLose},
    };
    return clips;
}

Samples SoundBank::Grab() {
    Samples s = Buffer(0.14f);
    Synth::Tone(s, 0, 480, 760, 0.09f, 0.6f, 0.004f);
    Synth::Tone(s, 0, 960, 1500, 0.05f, 0.12f, 0.002f);
    return Finish(s, 0.45f, 0);
}

// The pitches fall here, 330 to 200, where those in Grab() rise, 480 to 760.
Samples SoundBank::Drop() {
    Samples s = Buffer(0.2f);
    Synth::Tone(s, 0, 330, 200, 0.13f, 0.7f, 0.003f);
    Synth::Tone(s, 0, 660, 420, 0.06f, 0.15f, 0.002f);
    return Finish(s, 0.45f, 0);
}

// The notes are an E, the B a fifth above it and the E an octave above the first. The B enters
// 0.06 s late.
Samples SoundBank::Assemble() {
    Samples s = Buffer(1.0f);
    Synth::Pluck(s, 0, Synth::NoteFrequency(76), 0.5f, 0.35f, 11);
    Synth::Bell(s, Synth::ToSamples(0.06f), Synth::NoteFrequency(83), 0.25f, 0.25f);
    Synth::Bell(s, 0, Synth::NoteFrequency(88), 0.1f, 0.2f);
    return Finish(s, 0.5f, 0.2f);
}

Samples SoundBank::Click() {
    Samples s = Buffer(0.06f);
    Synth::Tone(s, 0, 1400, 1100, 0.035f, 0.5f, 0.001f);
    return Finish(s, 0.35f, 0);
}

Samples SoundBank::Dialog() {
    Samples s = Buffer(0.45f);
    Synth::Bell(s, 0, Synth::NoteFrequency(79), 0.3f, 0.12f);
    Synth::Bell(s, Synth::ToSamples(0.08f), Synth::NoteFrequency(86), 0.3f, 0.15f);
    return Finish(s, 0.4f, 0.15f);
}

Samples SoundBank::Filtration() {
    Samples s = Buffer(0.5f);
    Synth::Whoosh(s, 0, 0.45f, 350, 2600, 0.8f, 5);
    Synth::Tone(s, Synth::ToSamples(0.05f), 520, 880, 0.35f, 0.08f, 0.05f);
    return Finish(s, 0.4f, 0.1f);
}

Samples SoundBank::SpecialPiece() {
    Samples s = Buffer(1.6f);
    // A rising C major arpeggio. Its notes start 0.07 s apart, the last at 0.28 s, which leaves
    // most of the 1.6 s buffer for ringing out.
    const std::array<int, 5> notes{84, 88, 91, 96, 100};
    for (size_t i = 0; i < notes.size(); ++i)
        Synth::Bell(s, Synth::ToSamples(0.07f * static_cast<float>(i)), Synth::NoteFrequency(static_cast<float>(notes[i])),
                    0.3f, 0.35f);
    Synth::Whoosh(s, 0, 0.6f, 3000, 9000, 0.08f, 9);
    return Finish(s, 0.5f, 0.3f);
}

Samples SoundBank::MusicMain0() {
    // C major: C, A minor, F, G.
    return Loop({70, {{{48, 64, 67, 72}, {45, 64, 69, 72}, {41, 65, 69, 72}, {43, 62, 67, 71}}},
                 {0, 2, 1, 3, 2, 1, 3, -1}, 101, true});
}

Samples SoundBank::MusicMain1() {
    // F major sevenths, slower and dreamier: Fmaj7, Em7, Dm7, Cmaj7.
    return Loop({62, {{{41, 64, 69, 72}, {40, 62, 67, 71}, {38, 60, 65, 69}, {36, 59, 64, 67}}},
                 {1, -1, 2, 3, -1, 2, 1, -1}, 202, true});
}

Samples SoundBank::MusicMain2() {
    // D major: D, B minor, G, A.
    return Loop({76, {{{50, 66, 69, 74}, {47, 66, 71, 74}, {43, 67, 71, 74}, {45, 64, 69, 73}}},
                 {0, 1, 2, 3, 1, 2, 3, 2}, 303, false});
}

// Four rising notes of C major start 0.13 s apart, each doubled by a bell an octave higher. The
// last starts at 0.39 s, before the closing chord at 0.6 s.
Samples SoundBank::MusicWin() {
    Samples s = Buffer(3.5f);
    const std::array<int, 4> run{72, 76, 79, 84};
    for (size_t i = 0; i < run.size(); ++i) {
        const int at = Synth::ToSamples(0.13f * static_cast<float>(i));
        Synth::Pluck(s, at, Synth::NoteFrequency(static_cast<float>(run[i])), 0.4f, 0.8f, 40 + i);
        Synth::Bell(s, at, Synth::NoteFrequency(static_cast<float>(run[i] + 12)), 0.12f, 0.4f);
    }
    const int chordAt = Synth::ToSamples(0.6f);
    // The pads span 0.6 s to 2.0 s, leaving 1.5 s of the buffer for the bells and reverb to fade.
    for (int note : {60, 64, 67, 72}) Synth::Pad(s, chordAt, Synth::ToSamples(1.4f), Synth::NoteFrequency(static_cast<float>(note)), 0.12f);
    for (int note : {84, 88, 91}) Synth::Bell(s, chordAt, Synth::NoteFrequency(static_cast<float>(note)), 0.12f, 0.8f);
    return Finish(s, 0.6f, 0.35f);
}

// The counterpart of MusicWin(): A, G, E and D descend 0.28 s apart, then a D minor chord enters
// at 1.1 s, after the last note has started at 0.84 s.
Samples SoundBank::MusicLose() {
    Samples s = Buffer(3.0f);
    const std::array<int, 4> fall{69, 67, 64, 62};
    for (size_t i = 0; i < fall.size(); ++i)
        Synth::Pluck(s, Synth::ToSamples(0.28f * static_cast<float>(i)), Synth::NoteFrequency(static_cast<float>(fall[i])),
                     0.4f, 0.9f, 60 + i);
    const int chordAt = Synth::ToSamples(1.1f);
    for (int note : {50, 57, 62, 65}) Synth::Pad(s, chordAt, Synth::ToSamples(1.0f), Synth::NoteFrequency(static_cast<float>(note)), 0.1f);
    return Finish(s, 0.5f, 0.35f);
}

}  // namespace jigsaw::tools
