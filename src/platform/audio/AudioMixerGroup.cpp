/*
 * Converts between decibels and gain factors and multiplies gains up the parent chain, so a group
 * at -20 dB under a master at -20 dB yields 0.1 * 0.1 = 0.01.
 */
#include "platform/audio/AudioMixerGroup.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent)
    : _mixer(mixer), _parent(parent) {
    SetName(std::move(name));
}

void AudioMixerGroup::SetVolumeDb(float volumeDb) {
    _volumeDb = std::clamp(volumeDb, SilenceDb, 20.0f);
}

float AudioMixerGroup::GetEffectiveGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent)
        gain *= group->GetVolumeLinear();
    return gain;
}

float AudioMixerGroup::DbToLinear(float volumeDb) {
    return volumeDb <= SilenceDb ? 0.0f : std::pow(10.0f, volumeDb / 20.0f);
}

float AudioMixerGroup::LinearToDb(float gain) {
    // A gain of 1e-4 is -80 dB, the silence floor; the test also keeps zero and negative gains
    // away from log10.
    return gain <= 1e-4f ? SilenceDb : std::max(20.0f * std::log10(gain), SilenceDb);
}

} // namespace Engine
