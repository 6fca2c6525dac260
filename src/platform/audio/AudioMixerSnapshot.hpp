// A saved state of a mixer: a volume for each of its groups that the mixer can move to over time.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Object.hpp"

namespace Engine {

class AudioMixer;
class AudioMixerGroup;

class AudioMixerSnapshot : public Object {
public:
    AudioMixerSnapshot(std::string name, AudioMixer& mixer);

    AudioMixer& GetMixer() const { return _mixer; }
    // Decibels for the group in this snapshot; a group without a value keeps its volume.
    void SetVolumeDb(AudioMixerGroup& group, float volumeDb);
    bool TryGetVolumeDb(const AudioMixerGroup& group, float& volumeDb) const;
    // Moves the mixer to this snapshot over seconds (0: at once).
    void TransitionTo(float seconds);

private:
    AudioMixer& _mixer;
    std::vector<std::pair<const AudioMixerGroup*, float>> _volumes;
};

} // namespace Engine
