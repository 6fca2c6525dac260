// Loads scenes by name from registered builders, additively or replacing, one frame later; keeps the
// active scene and the scene of objects that survive scene loads.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.hpp"

namespace Engine {

class Runtime;

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load or unload. Shared between the requester and the scene manager because
// either may drop its copy first.
class AsyncOperation {
public:
    bool IsDone() const { return _state && _state->Done; }
    // False when the operation ended without doing anything (unknown or unloaded scene).
    bool Succeeded() const { return _state && _state->Succeeded; }

private:
    friend class SceneManager;
    struct State {
        bool Done = false;
        bool Succeeded = false;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    void RegisterBuilder(const std::string& name, SceneBuilder builder);
    bool HasBuilder(const std::string& name) const { return _builders.count(name) != 0; }

    // Queued; carried out in the scene step of this frame (or the next one when asked during that step),
    // and reported done from then on, so a routine waiting on it resumes in a later frame.
    AsyncOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    AsyncOperation UnloadSceneAsync(const std::string& name);
    // Loads at once; for the first scene and for tests. Returns nullptr when there is no such builder.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode);

    // The active scene is where new objects go. The first loaded scene becomes active, a scene loaded
    // with Single becomes active, and when the active scene is unloaded the first remaining one takes over.
    Scene* GetActiveScene() const { return _active; }
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    int SceneCount() const { return static_cast<int>(_scenes.size()); }
    Scene& GetSceneAt(int index) const { return *_scenes.at(index); }
    Scene& DontDestroyOnLoadScene() { return *_dontDestroyOnLoad; }
    // The active scene, or a new empty one when nothing is loaded (objects created by tests and accessors).
    Scene& ActiveOrNew();

    void ProcessPending();
    // Unloads every scene, the surviving one last; used when the runtime shuts down.
    void UnloadAll();

    // Loaded scenes in load order, then the surviving scene.
    template <class Visit> void ForEachScene(Visit&& visit) const {
        for (const auto& scene : _scenes)
            visit(*scene);
        visit(*_dontDestroyOnLoad);
    }

private:
    struct Request {
        std::string Name;
        bool Load;
        LoadSceneMode Mode;
        AsyncOperation Operation;
    };

    Scene* Build(const std::string& name, LoadSceneMode mode);
    bool Unload(const std::string& name);
    void UnloadScene(Scene& scene);

    Runtime& _runtime;
    std::map<std::string, SceneBuilder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _dontDestroyOnLoad;
    Scene* _active = nullptr;
    std::vector<Request> _pending;
    int _nextHandle = 1;
};

} // namespace Engine
