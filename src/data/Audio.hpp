// The clips of one sound type and the list of them; a sound plays one of its clips at random.
#pragma once

#include <vector>

#include "data/SoundType.hpp"
#include "platform/assets/AssetDefinitions.hpp"

namespace Velto::Data {

class Audio {
public:
    std::vector<Engine::AudioClipHandle> AudioClips;
    ::SoundType SoundType = ::SoundType::HorizontalSnap;
};

class AudioData {
public:
    std::vector<Audio> Sounds;
};

} // namespace Velto::Data
