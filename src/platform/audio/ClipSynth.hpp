// The game's own sounds, synthesised at start-up: the same samples on every run and platform, mono at
// 44.1 kHz. The two themes loop without a seam: note tails that run past the end wrap to the start.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace Engine {

class ClipSynth {
public:
    static constexpr int SampleRate = 44100;

    enum class Sound { SuccessChime, LikeTick, UiClick, PaintSplash, MenuTheme, GameTheme };
    static constexpr int SoundCount = 6;

    // The samples of a sound, with no clip around them: pure computation, so any thread may make them
    // (a clip is an engine object, and those belong to the main thread). The clips below hold exactly these.
    static std::vector<float> Samples(Sound sound);
    // The clip of a sound from its samples, named as the clips below are; main thread.
    static std::unique_ptr<AudioClip> Clip(Sound sound, std::vector<float> samples);

    // A bright rising bell arpeggio for a finished painting (about 1.4 s).
    static std::unique_ptr<AudioClip> SuccessChime();
    // A short high blip for each like counted (about 0.07 s).
    static std::unique_ptr<AudioClip> LikeTick();
    // A soft, dry tap for buttons (about 0.05 s).
    static std::unique_ptr<AudioClip> UiClick();
    // A wet burst of filtered noise for paint (about 0.45 s).
    static std::unique_ptr<AudioClip> PaintSplash();
    // Calm, looping: 8 bars at 100 beats per minute (19.2 s).
    static std::unique_ptr<AudioClip> MenuTheme();
    // Brighter and quicker, looping: 8 bars at 120 beats per minute (16 s).
    static std::unique_ptr<AudioClip> GameTheme();
};

} // namespace Engine
