// The game's own sounds, synthesised at start-up: the same samples on every run and platform, mono at
// 44.1 kHz. The two themes loop without a seam: note tails that run past the end wrap to the start.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.hpp"

namespace Engine {

class ClipSynth {
public:
    static constexpr int SampleRate = 44100;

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
