/*
 * Turns load and unload requests into built or torn-down scenes. The async calls only queue;
 * ProcessPending later drains the queue through Build and Unload, and LoadScene runs the same
 * Build at once. Build and UnloadScene also choose the active scene. The surviving scene is held
 * outside _scenes, so a Single load doesn't unload it.
 */
#include "platform/SceneManager.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

namespace Engine {

SceneManager::SceneManager(Runtime& runtime)
    : _runtime(runtime), _dontDestroyOnLoad(std::make_unique<Scene>("DontDestroyOnLoad", 0)) {
    _dontDestroyOnLoad->_loaded = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterBuilder(const std::string& name, SceneBuilder builder) {
    _builders[name] = std::move(builder);
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    AsyncOperation operation;
    // The queued copy shares its state with the returned one, so the caller sees the result that
    // ProcessPending writes.
    _pending.push_back({name, true, mode, operation});
    return operation;
}

AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) {
    AsyncOperation operation;
    _pending.push_back({name, false, LoadSceneMode::Additive, operation});
    return operation;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return Build(name, mode);
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded() || &scene == _dontDestroyOnLoad.get())
        return false;
    _active = &scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : _scenes)
        if (scene->GetName() == name)
            return scene.get();
    return nullptr;
}

Scene& SceneManager::ActiveOrNew() {
    if (_active == nullptr) {
        // Handles here start at 1, since the surviving scene holds 0.
        _scenes.push_back(std::make_unique<Scene>("Untitled", _nextHandle++));
        _scenes.back()->_loaded = true;
        _active = _scenes.back().get();
    }
    return *_active;
}

void SceneManager::ProcessPending() {
    // Requests made while these run (from creation or destruction steps) wait for the next frame.
    std::vector<Request> requests = std::move(_pending);
    // A moved-from vector has no guaranteed content; clearing it ensures that no request is
    // carried out twice.
    _pending.clear();
    for (Request& request : requests) {
        bool succeeded = request.Load ? Build(request.Name, request.Mode) != nullptr : Unload(request.Name);
        request.Operation._state->Succeeded = succeeded;
        request.Operation._state->Done = true;
    }
}

Scene* SceneManager::Build(const std::string& name, LoadSceneMode mode) {
    auto builder = _builders.find(name);
    // Looked up before anything is unloaded, so an unknown name leaves the loaded scenes in place.
    if (builder == _builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered.");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        while (!_scenes.empty())
            UnloadScene(*_scenes.front());
    }
    _scenes.push_back(std::make_unique<Scene>(name, _nextHandle++));
    Scene& scene = *_scenes.back();
    scene._building = true;
    builder->second(scene);
    scene._building = false;
    scene._loaded = true;
    if (_active == nullptr || mode == LoadSceneMode::Single)
        _active = &scene;
    // Runs after the loaded flag and the active scene are set, so creation steps already see both.
    _runtime.AwakeScene(scene);
    return &scene;
}

bool SceneManager::Unload(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        Log::Error("Scene '" + name + "' couldn't be unloaded: it is not loaded.");
        return false;
    }
    UnloadScene(*scene);
    return true;
}

void SceneManager::UnloadScene(Scene& scene) {
    // Must come before the erase below, which destroys the scene and the root objects it owns.
    _runtime.TearDownScene(scene);
    scene._loaded = false;
    for (auto it = _scenes.begin(); it != _scenes.end(); ++it) {
        if (it->get() == &scene) {
            _scenes.erase(it);
            break;
        }
    }
    // Chosen after the erase, so the leaving scene can't be picked: with A active in [A, B],
    // unloading A makes B active.
    if (_active == &scene)
        _active = _scenes.empty() ? nullptr : _scenes.front().get();
}

void SceneManager::UnloadAll() {
    // Goes from the back, so the latest loaded scene is torn down first.
    while (!_scenes.empty())
        UnloadScene(*_scenes.back());
    _runtime.TearDownScene(*_dontDestroyOnLoad);
}

} // namespace Engine
