// The engine's runtime: object lifetime, the frame loop in its fixed order, clocks, routines, scenes,
// the random source, start-up hooks, application notices and the services of the engine's layers.
#pragma once

#include <array>
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/Clock.hpp"
#include "platform/CloneMap.hpp"
#include "platform/RandomSource.hpp"
#include "platform/Ref.hpp"
#include "platform/RoutineScheduler.hpp"
#include "platform/SafeAreaInsets.hpp"
#include "platform/SceneManager.hpp"

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class MonoBehaviour;
class Transform;

// The engine systems' slots in the frame, in frame order.
enum class FramePhase { Input, Physics, UIEvents, Tweens, Animation, Render, Audio, Count };

class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    virtual void RunPhase(FramePhase phase) = 0;
};

// A layer of the engine that lives as long as the runtime (tweens, physics, input, audio, ...).
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

class Runtime {
public:
    struct Settings {
        uint64_t Seed = 1;
        // Seconds of scaled time per physics step.
        double FixedDeltaTime = 0.02;
        std::string PersistentDataPath;
        // Off, the game plays silently without asking the system for a sound device (and so without the
        // sound library's own complaints on a machine that has none).
        bool OpenSoundDevice = true;
        // On, a sound device is fed from an audio thread on the device's own clock, so no stall of the
        // frames starves it, and the sources advance on the device's time rather than the frames'. For
        // frontends that run on the wall clock; off, each frame mixes its own time, the same on every run.
        bool MixSoundOnItsOwnThread = false;
    };

    Runtime();
    explicit Runtime(Settings settings);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // There is one runtime at a time; game code reaches it through the engine's static views.
    static Runtime& Current() {
        assert(_current != nullptr && "no engine runtime exists");
        return *_current;
    }
    static bool HasCurrent() { return _current != nullptr; }

    // Runs the start-up hooks, then loads the first scene at once.
    void AddStartupHook(std::function<void()> hook);
    void Boot(const std::string& firstScene);

    // One frame: clocks, input, fixed steps, start, UI events, update, routines, tweens, animation, late
    // update, scene loads, destroy flush, render and audio.
    void Step(double realDeltaSeconds);

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    SceneManager& Scenes() { return *_scenes; }
    RoutineScheduler& Routines() { return *_routines; }
    RandomSource& GetRandom() { return _random; }
    const Settings& GetSettings() const { return _settings; }
    int TargetFrameRate = -1;

    // Created on first use; lives until the runtime ends, after every scene has been torn down.
    template <class S> S& Service() {
        for (auto& entry : _services)
            if (entry.first == std::type_index(typeid(S)))
                return static_cast<S&>(*entry.second);
        auto service = std::make_unique<S>(*this);
        S& ref = *service;
        _services.emplace_back(std::type_index(typeid(S)), std::move(service));
        return ref;
    }
    template <class S> S* FindService() {
        for (auto& entry : _services)
            if (entry.first == std::type_index(typeid(S)))
                return static_cast<S*>(entry.second.get());
        return nullptr;
    }
    void AddSystem(FramePhase phase, IFrameSystem& system);
    void RemoveSystem(FramePhase phase, IFrameSystem& system);

    // Marks at once; torn down in this frame's destroy flush, children first.
    void Destroy(Object& object);
    void DestroyImmediate(Object& object);
    // A copy of the template (name + "(Clone)") under parent, or at the root of the active scene.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    void DontDestroyOnLoad(GameObject& object);

    // First component of type T in the loaded scenes, in load order and hierarchy order.
    template <class T> T* FindFirstObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        _scenes->ForEachScene([&](Scene& scene) {
            for (const auto& root : scene.GetRootObjects()) {
                if (found != nullptr)
                    return;
                found = FindIn<T>(*root, includeInactive);
            }
        });
        return found;
    }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Sends the quit notice to every behaviour; the frontend then stops stepping and the runtime ends.
    void Quit();
    bool IsQuitRequested() const { return _quitRequested; }
    // Pixels of the screen the game is shown on, as its frontend reports it; portrait 720x1280 until then.
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    // Pixels along each edge of that screen that a notch, rounded corners or a home indicator cover, as
    // its frontend reports them; none until then.
    const SafeAreaInsets& SafeArea() const { return _safeArea; }

    // Engine-internal steps, called by objects, components and the scene manager.
    void ComponentAttached(Component& component);
    void RefreshEnableState(Behaviour& behaviour);
    void ActivationChanged(GameObject& object, bool nowActive);
    void AwakeScene(Scene& scene);
    void AwakeSubtree(GameObject& object);
    void TearDownScene(Scene& scene);
    int UpdateListSize() const { return static_cast<int>(_updateList.size()); }

private:
    // The frontend is the one owner of the screen size.
    friend class Frontend;
    void SetScreenSize(int width, int height) {
        _screenWidth = width;
        _screenHeight = height;
    }
    void SetSafeArea(const SafeAreaInsets& insets) { _safeArea = insets; }
    template <class T> T* FindIn(GameObject& object, bool includeInactive);
    void ActivateBehaviour(Behaviour& behaviour);
    void DeactivateBehaviour(Behaviour& behaviour);
    void RunPhase(FramePhase phase);
    void RunStartStep();
    void FlushDestroyed();
    void StopRoutinesIn(GameObject& object);
    void TearDown(GameObject& object);
    void TearDownComponent(Component& component);
    void NotifyTearDown(GameObject& object);
    void NotifyComponentTearDown(Component& component);
    void CompactUpdateList();
    template <class Call> void ForEachMonoBehaviour(Call&& call);

    static inline Runtime* _current = nullptr;

    Settings _settings;
    Clock _clock;
    RandomSource _random;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<RoutineScheduler> _routines;
    std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeService>>> _services;
    std::array<std::vector<IFrameSystem*>, static_cast<size_t>(FramePhase::Count)> _systems;
    std::vector<std::function<void()>> _startupHooks;
    std::vector<MonoBehaviour*> _updateList;
    std::vector<Ref<MonoBehaviour>> _pendingStart;
    std::vector<Ref<Object>> _destroyQueue;
    bool _updateListDirty = false;
    bool _quitRequested = false;
    bool _shutDown = false;
    int _screenWidth = 720;
    int _screenHeight = 1280;
    SafeAreaInsets _safeArea;
};

} // namespace Engine

#include "platform/GameObject.hpp"

template <class T> T* Engine::Runtime::FindIn(GameObject& object, bool includeInactive) {
    if (object.IsMarkedForDestroy() || (!includeInactive && !object.IsActiveInHierarchy()))
        return nullptr;
    if (T* own = object.GetComponent<T>())
        return own;
    for (const auto& child : object.Children())
        if (T* found = FindIn<T>(*child, includeInactive))
            return found;
    return nullptr;
}
