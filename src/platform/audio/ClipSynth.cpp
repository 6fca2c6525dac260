#include "platform/audio/ClipSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = ClipSynth::SampleRate;

double NoteFrequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

enum class Wave { Sine, Triangle, Bell, Pluck };

// A sine by rotation: each sample turns a unit phasor by the step's angle, which costs a few products
// where a library sine per sample costs tens of nanoseconds. In double precision the drift over a whole
// theme stays far below the step of a 16-bit sample.
class Phasor {
public:
    explicit Phasor(double cyclesPerSample)
        : _stepSin(std::sin(2.0 * Pi * cyclesPerSample)), _stepCos(std::cos(2.0 * Pi * cyclesPerSample)) {}
    double Sin() const { return _sin; }
    void Advance() {
        const double sine = _sin * _stepCos + _cos * _stepSin;
        _cos = _cos * _stepCos - _sin * _stepSin;
        _sin = sine;
    }

private:
    double _sin = 0.0, _cos = 1.0, _stepSin, _stepCos;
};

// The sine partials of each wave, as ratio to the fundamental and level; the triangle is made from its
// phase directly.
struct Partial {
    double Ratio;
    double Level;
};
struct WaveShape {
    std::array<Partial, 3> Partials;
    int Count;
};
WaveShape ShapeOf(Wave wave) {
    switch (wave) {
    case Wave::Bell:
        return {{{{1.0, 0.7}, {2.76, 0.2}, {5.4, 0.1}}}, 3};
    case Wave::Pluck:
        return {{{{1.0, 0.8}, {2.0, 0.2}, {0.0, 0.0}}}, 2};
    case Wave::Sine:
    case Wave::Triangle:
        break;
    }
    return {{{{1.0, 1.0}, {0.0, 0.0}, {0.0, 0.0}}}, 1};
}

// One note added into a buffer: a quick attack, then an exponential decay over `decay` seconds; what
// runs past the end wraps to the start when `wrap` is set, so loops stay seamless.
struct Note {
    double Start;  // seconds
    double Length; // seconds of sustain before the release
    int Midi;
    double Level;
    Wave Shape;
    double Decay = 0.3; // seconds, the 1/e time of the release
};

void AddNote(std::vector<float>& buffer, const Note& note, bool wrap) {
    const int64_t size = static_cast<int64_t>(buffer.size());
    const double frequency = NoteFrequency(note.Midi);
    const double attack = 0.008;
    const double tail = note.Decay * 6.0;
    const int64_t first = static_cast<int64_t>(note.Start * Rate);
    const int64_t count = static_cast<int64_t>((note.Length + tail) * Rate);
    const WaveShape shape = ShapeOf(note.Shape);
    std::array<Phasor, 3> partials{Phasor(frequency * shape.Partials[0].Ratio / Rate),
                                   Phasor(frequency * shape.Partials[1].Ratio / Rate),
                                   Phasor(frequency * shape.Partials[2].Ratio / Rate)};
    // The release multiplies by one factor per sample, from the first sample past the sustain on.
    int64_t releaseStart = static_cast<int64_t>(std::floor(note.Length * Rate));
    while (static_cast<double>(releaseStart) / Rate <= note.Length)
        ++releaseStart;
    const double releaseStep = std::exp(-1.0 / (note.Decay * Rate));
    double release = std::exp(-(static_cast<double>(releaseStart) / Rate - note.Length) / note.Decay);
    // The triangle's phase in cycles, kept in [0, 1).
    const double cyclesPerSample = frequency / Rate;
    double phase = 0.0;
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        if (at >= size) {
            if (!wrap)
                break;
            at %= size;
        }
        const double t = static_cast<double>(i) / Rate;
        double envelope = t < attack ? t / attack : 1.0;
        if (i >= releaseStart) {
            envelope *= release;
            release *= releaseStep;
        }
        double wave = 0.0;
        if (note.Shape == Wave::Triangle) {
            wave = 4.0 * std::abs(phase - 0.5) - 1.0;
            phase += cyclesPerSample;
            phase -= phase >= 1.0 ? 1.0 : 0.0;
        } else {
            for (int p = 0; p < shape.Count; ++p) {
                wave += shape.Partials[p].Level * partials[p].Sin();
                partials[p].Advance();
            }
        }
        buffer[at] += static_cast<float>(note.Level * envelope * wave);
    }
}

// Scales the buffer so its loudest sample sits at `peak`.
std::vector<float> Normalised(std::vector<float> buffer, float peak) {
    float loudest = 0.0f;
    for (float sample : buffer)
        loudest = std::max(loudest, std::abs(sample));
    if (loudest > 0.0f)
        for (float& sample : buffer)
            sample *= peak / loudest;
    return buffer;
}

std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(std::llround(seconds * Rate)), 0.0f);
}

// A small fixed-seed generator, so noise is the same on every run.
class Noise {
public:
    float Next() {
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(static_cast<int32_t>(_state >> 32)) / 2147483648.0f;
    }

private:
    uint64_t _state = 0x5EED5EEDULL;
};

struct ThemeStyle {
    double BeatsPerMinute;
    int RootMidi;
    // Semitones above the key (major pentatonic, so every chord of the progression fits) of the eight
    // melody notes of a bar, read from a different place each bar; -1 rests.
    std::array<int, 8> MelodySteps;
    Wave Lead;
    double LeadLevel;
};

// Eight bars of four beats over I-V-vi-IV twice: a pad chord per bar, a bass note per beat and a lead of
// eighth notes, rendered with wrap-around.
std::vector<float> Theme(const ThemeStyle& style) {
    const double beat = 60.0 / style.BeatsPerMinute;
    const int bars = 8;
    std::vector<float> buffer = Silence(bars * 4 * beat);
    const std::array<int, 4> progression{0, 7, 9, 5};
    const std::array<std::array<int, 3>, 4> chords{{{0, 4, 7}, {0, 4, 7}, {0, 3, 7}, {0, 4, 7}}};
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = bar % 4;
        const int root = style.RootMidi + progression[chord];
        const double barStart = bar * 4 * beat;
        for (int interval : chords[chord])
            AddNote(buffer, Note{barStart, 4 * beat - 0.2, root + interval, 0.10, Wave::Triangle, 0.25},
                    true);
        for (int b = 0; b < 4; ++b)
            AddNote(
                buffer,
                Note{barStart + b * beat, beat * 0.6, root - 12 + (b == 2 ? 7 : 0), 0.22, Wave::Sine, 0.08},
                true);
        for (int step = 0; step < 8; ++step) {
            const int semitones = style.MelodySteps[(step + bar * 3) % 8];
            if (semitones < 0)
                continue;
            AddNote(buffer,
                    Note{barStart + step * beat * 0.5, beat * 0.3, style.RootMidi + 12 + semitones,
                         style.LeadLevel, style.Lead, 0.12},
                    true);
        }
    }
    return Normalised(std::move(buffer), 0.7f);
}

std::vector<float> SuccessChimeSamples() {
    std::vector<float> buffer = Silence(1.4);
    const std::array<int, 5> arpeggio{72, 76, 79, 84, 88};
    for (size_t i = 0; i < arpeggio.size(); ++i)
        AddNote(buffer, Note{0.09 * static_cast<double>(i), 0.05, arpeggio[i], 0.5, Wave::Bell, 0.18}, false);
    AddNote(buffer, Note{0.45, 0.2, 84, 0.35, Wave::Bell, 0.12}, false);
    return Normalised(std::move(buffer), 0.8f);
}

std::vector<float> LikeTickSamples() {
    std::vector<float> buffer = Silence(0.07);
    for (size_t i = 0; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        // The pitch falls a little as it fades, which reads as a soft "tick" rather than a beep.
        const double frequency = 1900.0 - 4000.0 * t;
        buffer[i] = static_cast<float>(std::sin(2.0 * Pi * frequency * t) * std::exp(-t / 0.015));
    }
    return Normalised(std::move(buffer), 0.6f);
}

std::vector<float> UiClickSamples() {
    std::vector<float> buffer = Silence(0.05);
    Noise noise;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double body = std::sin(2.0 * Pi * 900.0 * t) * std::exp(-t / 0.008);
        const double snap = noise.Next() * std::exp(-t / 0.002);
        buffer[i] = static_cast<float>(0.7 * body + 0.3 * snap);
    }
    return Normalised(std::move(buffer), 0.5f);
}

std::vector<float> PaintSplashSamples() {
    std::vector<float> buffer = Silence(0.45);
    Noise noise;
    double low = 0.0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        // A low-pass whose corner sweeps down makes the noise sound wet and settling.
        const double corner = 3500.0 * std::exp(-t / 0.12) + 250.0;
        const double alpha = 1.0 - std::exp(-2.0 * Pi * corner / Rate);
        low += alpha * (noise.Next() - low);
        const double envelope = std::min(t / 0.006, 1.0) * std::exp(-t / 0.11);
        const double blob = 0.25 * std::sin(2.0 * Pi * (140.0 - 120.0 * t) * t) * std::exp(-t / 0.06);
        buffer[i] = static_cast<float>(envelope * low + blob);
    }
    return Normalised(std::move(buffer), 0.7f);
}

constexpr const char* SoundNames[ClipSynth::SoundCount] = {"SuccessChime", "LikeTick",  "UiClick",
                                                           "PaintSplash",  "MenuTheme", "GameTheme"};

} // namespace

std::vector<float> ClipSynth::Samples(Sound sound) {
    switch (sound) {
    case Sound::SuccessChime:
        return SuccessChimeSamples();
    case Sound::LikeTick:
        return LikeTickSamples();
    case Sound::UiClick:
        return UiClickSamples();
    case Sound::PaintSplash:
        return PaintSplashSamples();
    case Sound::MenuTheme:
        return Theme(ThemeStyle{100.0, 60, {0, 4, 7, -1, 9, 7, 4, 2}, Wave::Sine, 0.16});
    case Sound::GameTheme:
        return Theme(ThemeStyle{120.0, 65, {7, 4, 0, 4, 9, -1, 7, 12}, Wave::Pluck, 0.18});
    }
    return {};
}

std::unique_ptr<AudioClip> ClipSynth::Clip(Sound sound, std::vector<float> samples) {
    return AudioClip::Create(SoundNames[static_cast<int>(sound)], 1, SampleRate, std::move(samples));
}

std::unique_ptr<AudioClip> ClipSynth::SuccessChime() {
    return Clip(Sound::SuccessChime, Samples(Sound::SuccessChime));
}

std::unique_ptr<AudioClip> ClipSynth::LikeTick() {
    return Clip(Sound::LikeTick, Samples(Sound::LikeTick));
}

std::unique_ptr<AudioClip> ClipSynth::UiClick() {
    return Clip(Sound::UiClick, Samples(Sound::UiClick));
}

std::unique_ptr<AudioClip> ClipSynth::PaintSplash() {
    return Clip(Sound::PaintSplash, Samples(Sound::PaintSplash));
}

std::unique_ptr<AudioClip> ClipSynth::MenuTheme() {
    return Clip(Sound::MenuTheme, Samples(Sound::MenuTheme));
}

std::unique_ptr<AudioClip> ClipSynth::GameTheme() {
    return Clip(Sound::GameTheme, Samples(Sound::GameTheme));
}

} // namespace Engine
