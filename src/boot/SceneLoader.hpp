// Loads and unloads scenes by name, one operation at a time, and calls back when each has finished; its
// main use is the start-up hand-over to the game scene.
#pragma once

#include <functional>
#include <string>

#include "core/IndestructibleSingletonBehaviour.hpp"

class SceneLoader : public Velto::Core::IndestructibleSingletonBehaviour<SceneLoader> {
public:
    using Callback = std::function<void()>;

    void Load(const std::string& scene, bool additive, Callback onLoad);
    void Unload(const std::string& scene, Callback onUnload);
    // Loads scene next to the current ones, then unloads the scene that was active at the time of the
    // call, then calls onComplete.
    void TransitionTo(const std::string& scene, Callback onComplete);
    // Loads the active scene again, replacing all scenes.
    void Reload(Callback onLoad);
    // Exact, case-sensitive comparison with the engine's active scene.
    bool IsSceneActive(const std::string& scene) const;

private:
    Engine::Routine LoadCR(std::string scene, bool additive, Callback onLoad);
    Engine::Routine UnloadCr(std::string scene, Callback onUnload);
    Engine::Routine RunOperation(bool load, std::string scene, bool additive, Callback callback);

    // A load or unload started by this loader is under way; later requests wait their turn.
    bool _working = false;
};
