// A bus of the audio mixer: sources routed to it are scaled by its volume and by its parents' volumes.
#pragma once

#include <string>

#include "platform/Object.hpp"

namespace Engine {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    // Volumes at or below this are silence.
    static constexpr float SilenceDb = -80.0f;

    AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent);

    AudioMixer& GetMixer() const { return _mixer; }
    // nullptr for the mixer's master group.
    AudioMixerGroup* GetParent() const { return _parent; }

    // Decibels, 0 = unchanged; clamped to [SilenceDb, 20].
    float GetVolumeDb() const { return _volumeDb; }
    void SetVolumeDb(float volumeDb);
    // The same volume as a gain factor (0 at SilenceDb).
    float GetVolumeLinear() const { return DbToLinear(_volumeDb); }
    void SetVolumeLinear(float gain) { SetVolumeDb(LinearToDb(gain)); }
    // This group's gain times its parents' gains.
    float GetEffectiveGain() const;

    static float DbToLinear(float volumeDb);
    static float LinearToDb(float gain);

private:
    AudioMixer& _mixer;
    AudioMixerGroup* _parent;
    float _volumeDb = 0.0f;
};

} // namespace Engine
