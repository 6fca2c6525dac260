// Plays clips on an object: one main voice (clip, loop, time) and any number of one-shot voices, at a
// volume, through a mixer group. Playback advances with the audio system's clock, with or without a
// sound device. The voices are shared with the audio thread when it mixes: every operation on them takes
// the audio system's mix lock for as long as it takes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixerGroup.hpp"

namespace Engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    PELLO_CLONEABLE(AudioSource)

    AudioClip* GetClip() const { return _clip.Get(); }
    // A different clip stops the main voice.
    void SetClip(AudioClip* clip);
    // 0 to 1 (clamped).
    float GetVolume() const { return _volume; }
    void SetVolume(float volume);
    AudioMixerGroup* GetOutputGroup() const { return _outputGroup.Get(); }
    void SetOutputGroup(AudioMixerGroup* group) { _outputGroup = Ref<AudioMixerGroup>(group); }

    // Starts the clip from its beginning (again, if it was playing). A source that is disabled or whose
    // object is inactive logs a warning and stays silent.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever is playing, scaled by volumeScale; Stop ends it too.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // The main voice or a one-shot voice is sounding.
    bool IsPlaying() const;
    // Seconds into the main voice's clip.
    double GetTime() const;
    void SetTime(double seconds);

    // Volume, mute and the output group's gain together: what the mix multiplies the clip by.
    float GetEffectiveGain() const;

    // The audio system's side, with the mix locked. Once a frame, on the game thread: takes the gain and
    // loop flag the next blocks are mixed with, and ends the voices whose clip has been destroyed. The
    // gain glides from where it stands to the new one over glideFrames output frames: one frame's block
    // when each frame mixes its own time; a little longer than a frame's time when the audio thread
    // mixes, so a fade the game moves frame by frame is heard as smooth as one mixed a frame at a time.
    void PrepareMix(int glideFrames);
    // On whichever thread mixes: adds this source's voices over frames of interleaved stereo at the
    // output rate (output may be nullptr: then the voices only move on), and advances them by those frames.
    void Render(float* output, int frames, int outputRate);

    void OnEnable() override;
    void OnDisable() override;

    bool Mute = false;
    bool Loop = false;
    bool PlayOnAwake = false;

private:
    struct Voice {
        // Tells the game thread the clip is still there; the mix reads the samples it shares.
        Ref<AudioClip> Clip;
        std::shared_ptr<const AudioClip::Pcm> Pcm;
        // Frames into the clip, fractional when the clip's rate differs from the output's.
        double Position = 0.0;
        float VolumeScale = 1.0f;
        bool Loops = false;
        // A voice that was cut: output frames left of its fade to silence; -1 while it is not fading.
        int FadeLeft = -1;
    };
    static Voice StartVoice(AudioClip& clip, float volumeScale, bool loops);
    // Frames over which a cut voice fades out (about 5 ms), so stopping or restarting never clicks.
    static constexpr int CutFadeFrames = 220;
    // Returns false once the voice has ended. The gain moves from gainFrom to gainTo across the frames.
    static bool RenderVoice(Voice& voice, float* output, int frames, int outputRate, float gainFrom,
                            float gainTo);
    // The voices that are sounding become fading tails.
    void CutVoices();
    bool CanPlay(const char* operation) const;

    Ref<AudioClip> _clip;
    Ref<AudioMixerGroup> _outputGroup;
    float _volume = 1.0f;
    Voice _main;
    bool _playing = false;
    bool _paused = false;
    std::vector<Voice> _oneShots;
    std::vector<Voice> _tails;
    // The gain the last rendered frames ended on: a change of volume, mute or mixer level ramps from it
    // across the next block instead of jumping; none while nothing sounded.
    std::optional<float> _lastGain;
    // The gain the next blocks glide to, taken on the game thread each frame, and output frames left of
    // the glide.
    float _mixGain = 1.0f;
    int _glideLeft = 0;
};

} // namespace Engine
