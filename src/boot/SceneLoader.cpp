/*
 * Runs scene loads and unloads as coroutines that take turns on one shared flag, so two operations
 * started here never overlap. The public requests start a routine and return without waiting for
 * the scene. Both kinds of request end in RunOperation, which waits for the flag, starts the
 * engine's asynchronous operation, waits until it is done, calls back and frees the flag.
 */
#include "boot/SceneLoader.hpp"

#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"

namespace {

std::string ActiveSceneName() {
    Engine::Scene* active = Engine::Runtime::Current().Scenes().GetActiveScene();
    return active != nullptr ? active->GetName() : std::string();
}

} // namespace

void SceneLoader::Load(const std::string& scene, bool additive, Callback onLoad) {
    StartRoutine(LoadCR(scene, additive, std::move(onLoad)));
}

void SceneLoader::Unload(const std::string& scene, Callback onUnload) {
    StartRoutine(UnloadCr(scene, std::move(onUnload)));
}

void SceneLoader::TransitionTo(const std::string& scene, Callback onComplete) {
    // The load's first step runs now and takes the working flag, so the unload below waits for it.
    StartRoutine(LoadCR(scene, true, nullptr));
    // Read at the call and handed over by value, so the unload keeps its target even if another
    // scene becomes active before its turn comes.
    std::string current = ActiveSceneName();
    StartRoutine(UnloadCr(current, std::move(onComplete)));
}

void SceneLoader::Reload(Callback onLoad) {
    StartRoutine(LoadCR(ActiveSceneName(), false, std::move(onLoad)));
}

bool SceneLoader::IsSceneActive(const std::string& scene) const {
    Engine::Scene* active = Engine::Runtime::Current().Scenes().GetActiveScene();
    return active != nullptr && active->GetName() == scene;
}

Engine::Routine SceneLoader::LoadCR(std::string scene, bool additive, Callback onLoad) {
    co_await RunOperation(true, std::move(scene), additive, std::move(onLoad));
}

Engine::Routine SceneLoader::UnloadCr(std::string scene, Callback onUnload) {
    co_await RunOperation(false, std::move(scene), false, std::move(onUnload));
}

// Scene name and callback are taken by value because the coroutine outlives the call that started
// it.
Engine::Routine SceneLoader::RunOperation(bool load, std::string scene, bool additive, Callback callback) {
    while (_working)
        co_await Engine::WaitForNextFrame{};
    _working = true;
    Engine::SceneManager& scenes = Engine::Runtime::Current().Scenes();
    Engine::AsyncOperation operation =
        load ? scenes.LoadSceneAsync(scene, additive ? Engine::LoadSceneMode::Additive
                                                     : Engine::LoadSceneMode::Single)
             : scenes.UnloadSceneAsync(scene);
    Engine::WaitUntil done{[operation] { return operation.IsDone(); }};
    co_await done;
    // The flag is still held here, so a load or unload requested inside the callback waits at
    // least until the next frame.
    if (callback)
        callback();
    _working = false;
}
