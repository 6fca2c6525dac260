/*
 * Stores one clamped decibel value per group, matched by address, and passes transitions on to the
 * mixer, which reads the values back through TryGetVolumeDb.
 */
#include "platform/audio/AudioMixerSnapshot.hpp"

#include <algorithm>

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioMixerGroup.hpp"

namespace Engine {

AudioMixerSnapshot::AudioMixerSnapshot(std::string name, AudioMixer& mixer) : _mixer(mixer) {
    SetName(std::move(name));
}

void AudioMixerSnapshot::SetVolumeDb(AudioMixerGroup& group, float volumeDb) {
    // The same limits as in AudioMixerGroup::SetVolumeDb, so a transition's target is a volume the
    // group can reach.
    volumeDb = std::clamp(volumeDb, AudioMixerGroup::SilenceDb, 20.0f);
    for (auto& entry : _volumes)
        if (entry.first == &group) {
            entry.second = volumeDb;
            return;
        }
    _volumes.emplace_back(&group, volumeDb);
}

// Leaves volumeDb untouched when it returns false.
bool AudioMixerSnapshot::TryGetVolumeDb(const AudioMixerGroup& group, float& volumeDb) const {
    for (const auto& entry : _volumes)
        if (entry.first == &group) {
            volumeDb = entry.second;
            return true;
        }
    return false;
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    _mixer.TransitionTo(*this, seconds);
}

} // namespace Engine
