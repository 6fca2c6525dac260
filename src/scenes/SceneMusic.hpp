// Starts a scene's music when the scene starts: the boot screen plays the menu theme under the menu
// snapshot, the game scene the game theme under the game snapshot.
#pragma once

#include "audio/SnapshotType.hpp"
#include "platform/MonoBehaviour.hpp"

namespace Pello {

class SceneMusic final : public Engine::MonoBehaviour {
public:
    explicit SceneMusic(Velto::Audio::SnapshotType snapshot = Velto::Audio::SnapshotType::Menu)
        : _snapshot(snapshot) {}

    void Start() override;

private:
    // Menu plays the menu theme; every other snapshot the game theme.
    Velto::Audio::SnapshotType _snapshot;
};

} // namespace Pello
