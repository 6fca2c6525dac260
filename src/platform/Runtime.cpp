/*
 * Runs each frame's steps in a fixed order and takes components through waking, enabling, starting
 * and teardown. Activation passes through ActivateBehaviour and RefreshEnableState, which queue a
 * behaviour for Start, and RunStartStep works that queue off before Update. Destroy only marks,
 * stops routines and queues; FlushDestroyed later sends the notices and frees the objects.
 * Teardown nulls a behaviour's slot in the update list instead of erasing it, so indices hold
 * until CompactUpdateList closes the gaps.
 */
#include "platform/Runtime.hpp"

#include <algorithm>
#include <cassert>

#include "platform/Log.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Scene.hpp"

namespace Engine {

Runtime::Runtime() : Runtime(Settings{}) {}

Runtime::Runtime(Settings settings)
    : _settings(std::move(settings)), _random(_settings.Seed), _scenes(std::make_unique<SceneManager>(*this)),
      _routines(std::make_unique<RoutineScheduler>(_clock)) {
    // The destructor clears the pointer, so a new runtime may be made only after the old one has
    // gone.
    assert(_current == nullptr && "only one runtime may exist at a time");
    _current = this;
    _clock.SetFixedDeltaTime(_settings.FixedDeltaTime);
}

Runtime::~Runtime() {
    _shutDown = true;
    // Scenes go first, so OnDisable and OnDestroy run while the scheduler and the services still
    // exist. The flush then takes what is still queued. Clear asserts that no routine is being
    // resumed, so the runtime must not be destroyed from inside one.
    _scenes->UnloadAll();
    FlushDestroyed();
    _routines->Clear();
    // Services go in reverse order of creation, after every component that could still use them.
    while (!_services.empty())
        _services.pop_back();
    _current = nullptr;
}

void Runtime::AddStartupHook(std::function<void()> hook) {
    _startupHooks.push_back(std::move(hook));
}

void Runtime::Boot(const std::string& firstScene) {
    // Hooks run in the order they were added, before the first scene is asked for.
    for (auto& hook : _startupHooks)
        hook();
    _scenes->LoadScene(firstScene, LoadSceneMode::Single);
}

// Systems are held by address and run in the order added, so one must be removed before it is
// destroyed. Adding it twice to a phase runs it twice, and a single RemoveSystem drops both
// entries.
void Runtime::AddSystem(FramePhase phase, IFrameSystem& system) {
    _systems[static_cast<size_t>(phase)].push_back(&system);
}

void Runtime::RemoveSystem(FramePhase phase, IFrameSystem& system) {
    auto& list = _systems[static_cast<size_t>(phase)];
    list.erase(std::remove(list.begin(), list.end(), &system), list.end());
}

void Runtime::RunPhase(FramePhase phase) {
    auto& list = _systems[static_cast<size_t>(phase)];
    // The count is taken up front, so a system added during the phase first runs the next time;
    // the second test stops the loop if removals shorten the list.
    for (size_t i = 0, count = list.size(); i < count && i < list.size(); ++i)
        list[i]->RunPhase(phase);
}

// Behaviours that wake during the loop are appended past the count and wait for the next loop. A
// null slot is a behaviour torn down since the last compaction.
template <class Call> void Runtime::ForEachMonoBehaviour(Call&& call) {
    for (size_t i = 0, count = _updateList.size(); i < count; ++i) {
        MonoBehaviour* behaviour = _updateList[i];
        if (behaviour != nullptr && !behaviour->IsGoingAway())
            call(*behaviour);
    }
}

void Runtime::Step(double realDeltaSeconds) {
    _clock.BeginFrame(realDeltaSeconds);
    RunPhase(FramePhase::Input);
    // A frame may run this loop several times or not at all. A behaviour that has not started yet
    // is passed over, so FixedUpdate never comes before Start.
    while (_clock.TakeFixedStep()) {
        ForEachMonoBehaviour([](MonoBehaviour& behaviour) {
            if (behaviour._started && behaviour.IsActiveAndEnabled())
                behaviour.FixedUpdate();
        });
        RunPhase(FramePhase::Physics);
    }
    _clock.EndFixedSteps();
    // Start comes before Update, so a behaviour enabled before this point gets Start and its first
    // Update in the same frame. One enabled during Update starts in the next frame.
    RunStartStep();
    RunPhase(FramePhase::UIEvents);
    ForEachMonoBehaviour([](MonoBehaviour& behaviour) {
        if (behaviour._started && behaviour.IsActiveAndEnabled())
            behaviour.Update();
    });
    // A routine started in this frame's Update that waits for the next frame has WaitFrame equal
    // to the current frame, so this step passes over it. Condition waits have no such test and may
    // already be asked here.
    _routines->Step();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    ForEachMonoBehaviour([](MonoBehaviour& behaviour) {
        if (behaviour._started && behaviour.IsActiveAndEnabled())
            behaviour.LateUpdate();
    });
    // Scene changes and queued destruction come after the last behaviour callback and before
    // Render, so an object destroyed in LateUpdate is gone when the Render systems run.
    _scenes->ProcessPending();
    FlushDestroyed();
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::Audio);
}

void Runtime::RunStartStep() {
    // The queue is moved out, so a behaviour enabled by another's Start is queued for the next
    // frame rather than added to the list being walked. The references cover one that an earlier
    // Start destroyed.
    std::vector<Ref<MonoBehaviour>> pending = std::move(_pendingStart);
    _pendingStart.clear();
    for (const Ref<MonoBehaviour>& ref : pending) {
        MonoBehaviour* behaviour = ref.Get();
        if (behaviour == nullptr || behaviour->IsGoingAway() || behaviour->_started)
            continue;
        if (!behaviour->IsActiveAndEnabled()) {
            // Start waits until the behaviour is enabled again.
            behaviour->_pendingStart = false;
            continue;
        }
        // Set before the call, so a Start that disables and enables its own behaviour does not
        // queue it again.
        behaviour->_started = true;
        behaviour->_pendingStart = false;
        behaviour->Start();
    }
}

void Runtime::ComponentAttached(Component& component) {
    GameObject& object = component.GetGameObject();
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr)
        return;
    // While a scene is being built nothing wakes here; AwakeSubtree does it once all components
    // exist. On an inactive object, waking waits for ActivationChanged.
    Scene* scene = object.GetScene();
    if (scene != nullptr && scene->IsBuilding())
        return;
    if (object.IsActiveInHierarchy())
        ActivateBehaviour(*behaviour);
}

void Runtime::ActivateBehaviour(Behaviour& behaviour) {
    if (behaviour.IsGoingAway())
        return;
    if (!behaviour._awoken) {
        // Set before Awake, so an activation from inside it cannot run it twice. Awake does not
        // depend on the component being enabled, so disabled behaviours enter the update list too
        // and the loops filter them.
        behaviour._awoken = true;
        if (auto* mono = dynamic_cast<MonoBehaviour*>(&behaviour)) {
            mono->_updateIndex = static_cast<int32_t>(_updateList.size());
            _updateList.push_back(mono);
        }
        behaviour.Awake();
    }
    // Awake may have disabled or destroyed the component, so the state is worked out afresh.
    RefreshEnableState(behaviour);
}

void Runtime::DeactivateBehaviour(Behaviour& behaviour) {
    if (behaviour._enableNotified) {
        behaviour._enableNotified = false;
        behaviour.OnDisable();
    }
    // Routines stop even when OnDisable was not due, because a disabled behaviour can still own
    // some: RefreshEnableState sends OnDisable without stopping them. The scheduler relies on a
    // waiting routine's owner being active.
    if (auto* mono = dynamic_cast<MonoBehaviour*>(&behaviour))
        _routines->StopAll(*mono);
}

void Runtime::RefreshEnableState(Behaviour& behaviour) {
    if (!behaviour._awoken)
        return;
    bool shouldBeEnabled =
        behaviour._enabled && behaviour.GetGameObject().IsActiveInHierarchy() && !behaviour.IsGoingAway();
    // _enableNotified holds what the behaviour was last told, so OnEnable and OnDisable strictly
    // alternate and a repeated call does nothing.
    if (shouldBeEnabled && !behaviour._enableNotified) {
        behaviour._enableNotified = true;
        behaviour.OnEnable();
        auto* mono = dynamic_cast<MonoBehaviour*>(&behaviour);
        // OnEnable may have switched the behaviour off again, hence the second look at
        // _enableNotified. _pendingStart keeps the queue free of duplicates: enabled, disabled and
        // enabled within one frame still gives one entry.
        if (mono != nullptr && !mono->_started && !mono->_pendingStart && mono->_enableNotified) {
            mono->_pendingStart = true;
            _pendingStart.emplace_back(mono);
        }
    } else if (!shouldBeEnabled && behaviour._enableNotified) {
        behaviour._enableNotified = false;
        behaviour.OnDisable();
    }
}

void Runtime::ActivationChanged(GameObject& object, bool nowActive) {
    Scene* scene = object.GetScene();
    if (scene != nullptr && scene->IsBuilding()) {
        // Creation and enable steps wait for the build to finish, but a routine already running on an
        // object that a builder switches off must end now, as anywhere else.
        if (!nowActive)
            for (const auto& component : object.Components())
                if (auto* mono = dynamic_cast<MonoBehaviour*>(component.get()))
                    _routines->StopAll(*mono);
        return;
    }
    // Copy the list: a creation or disable step may add components to this object.
    std::vector<Behaviour*> behaviours;
    for (const auto& component : object.Components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            behaviours.push_back(behaviour);
    for (Behaviour* behaviour : behaviours) {
        if (nowActive)
            ActivateBehaviour(*behaviour);
        else
            DeactivateBehaviour(*behaviour);
    }
}

void Runtime::AwakeSubtree(GameObject& object) {
    // An inactive object ends the walk for its whole subtree, since its children cannot be active
    // in the hierarchy either.
    if (!object.IsActiveInHierarchy() || object.IsMarkedForDestroy())
        return;
    ActivationChanged(object, true);
    // Children may be added or removed by creation steps; walk by index over the list as it is now.
    for (size_t i = 0; i < object.Children().size(); ++i)
        AwakeSubtree(*object.Children()[i]);
}

void Runtime::AwakeScene(Scene& scene) {
    // Weak references, because waking one root may destroy another or change the scene's root
    // list.
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : scene.GetRootObjects())
        roots.emplace_back(root.get());
    for (const Ref<GameObject>& root : roots)
        if (GameObject* object = root.Get())
            AwakeSubtree(*object);
}

void Runtime::Destroy(Object& object) {
    if (object.IsMarkedForDestroy())
        return;
    if (auto* transform = dynamic_cast<Transform*>(&object)) {
        Log::Error("Can't destroy the Transform of '" + transform->GetGameObject().GetName() +
                   "'; destroy its object instead.");
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        // The marks and the stopped routines take effect at once, for the whole subtree; OnDisable
        // and OnDestroy wait for the flush.
        gameObject->MarkRecursive();
        StopRoutinesIn(*gameObject);
    } else {
        object._markedForDestroy = true;
        if (auto* mono = dynamic_cast<MonoBehaviour*>(&object))
            _routines->StopAll(*mono);
    }
    // Queued as a weak reference: if the object goes earlier, with its parent or through
    // DestroyImmediate, the flush finds null and skips it.
    _destroyQueue.emplace_back(&object);
}

void Runtime::StopRoutinesIn(GameObject& object) {
    for (const auto& component : object.Components())
        if (auto* mono = dynamic_cast<MonoBehaviour*>(component.get()))
            _routines->StopAll(*mono);
    for (const auto& child : object.Children())
        StopRoutinesIn(*child);
}

void Runtime::DestroyImmediate(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        // Stops a second teardown when a destruction step calls DestroyImmediate on an object
        // already being torn down.
        if (!gameObject->_tearingDown) {
            gameObject->MarkRecursive();
            TearDown(*gameObject);
        }
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Error("Can't destroy a Transform; destroy its object instead.");
            return;
        }
        component->_markedForDestroy = true;
        TearDownComponent(*component);
    }
}

void Runtime::FlushDestroyed() {
    // Destruction steps may destroy more objects; they are torn down in this same flush.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        Object* object = _destroyQueue[i].Get();
        if (object == nullptr)
            continue;
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            if (!gameObject->_tearingDown)
                TearDown(*gameObject);
        } else if (auto* component = dynamic_cast<Component*>(object)) {
            TearDownComponent(*component);
        }
    }
    _destroyQueue.clear();
    // The gaps are closed here, after the frame's behaviour loops have ended.
    CompactUpdateList();
}

void Runtime::NotifyComponentTearDown(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    // A behaviour that never woke gets no OnDestroy. Clearing _awoken further down also makes a
    // second notice do nothing, as when a component and then its object are torn down.
    if (behaviour == nullptr || !behaviour->_awoken)
        return;
    if (auto* mono = dynamic_cast<MonoBehaviour*>(behaviour)) {
        _routines->StopAll(*mono);
        if (mono->_updateIndex >= 0) {
            // The stored index finds the slot without a search, and nulling it leaves the other
            // indices valid for a loop in progress.
            _updateList[static_cast<size_t>(mono->_updateIndex)] = nullptr;
            mono->_updateIndex = -1;
            _updateListDirty = true;
        }
    }
    if (behaviour->_enableNotified) {
        behaviour->_enableNotified = false;
        behaviour->OnDisable();
    }
    behaviour->_awoken = false;
    behaviour->OnDestroy();
}

// Sends notices only and frees nothing. The flags are set on the way down, while callbacks run
// from the deepest children up to this object's own components. The loops go by index because a
// callback may change the lists.
void Runtime::NotifyTearDown(GameObject& object) {
    object._tearingDown = true;
    object._markedForDestroy = true;
    for (size_t i = 0; i < object.Children().size(); ++i)
        NotifyTearDown(*object.Children()[i]);
    for (size_t i = 0; i < object.Components().size(); ++i)
        NotifyComponentTearDown(*object.Components()[i]);
}

void Runtime::TearDown(GameObject& object) {
    Ref<GameObject> ref(&object);
    NotifyTearDown(object);
    // A destruction step may itself have torn the object down (DestroyImmediate on a parent).
    if (GameObject* still = ref.Get()) {
        auto& owner = still->OwnerList();
        auto it =
            std::find_if(owner.begin(), owner.end(), [&](const auto& entry) { return entry.get() == still; });
        if (it != owner.end()) {
            // Taken out of the list before it is erased, so the destructor runs at the end of this
            // block, when the list is whole again.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            owner.erase(it);
        }
    }
}

void Runtime::TearDownComponent(Component& component) {
    Ref<Component> ref(&component);
    NotifyComponentTearDown(component);
    // OnDestroy may already have removed the component, so it is looked up again before the list
    // is touched.
    Component* still = ref.Get();
    if (still == nullptr)
        return;
    auto& list = still->GetGameObject()._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == still; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

void Runtime::TearDownScene(Scene& scene) {
    // Notices first for the whole scene, then the objects go, so destruction steps can still look at
    // their neighbours.
    for (size_t i = 0; i < scene._roots.size(); ++i)
        NotifyTearDown(*scene._roots[i]);
    // The scene's list is emptied before any destructor runs, so none of them sees half-destroyed
    // roots in it.
    std::vector<std::unique_ptr<GameObject>> doomed = std::move(scene._roots);
    scene._roots.clear();
    doomed.clear();
    CompactUpdateList();
}

// Closes the gaps in place and keeps the order: A, null, B becomes A, B, with B's index going from
// 2 to 1. The write position never passes the read position, so nothing unread is overwritten.
void Runtime::CompactUpdateList() {
    if (!_updateListDirty)
        return;
    size_t write = 0;
    for (MonoBehaviour* behaviour : _updateList) {
        if (behaviour == nullptr)
            continue;
        behaviour->_updateIndex = static_cast<int32_t>(write);
        _updateList[write++] = behaviour;
    }
    _updateList.resize(write);
    _updateListDirty = false;
}

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent) {
    Scene& scene = parent != nullptr ? *parent->GetGameObject().GetScene() : _scenes->ActiveOrNew();
    // Remembered so that a copy made during an outer build leaves the flag set and the waking to
    // that build.
    bool wasBuilding = scene._building;
    // The copy is assembled like a scene being built: every component exists before any creation step.
    scene._building = true;
    CloneMap map;
    auto copy = std::unique_ptr<GameObject>(new GameObject(original, scene, map));
    copy->SetName(original.GetName() + "(Clone)");
    std::function<void(GameObject&)> remap = [&](GameObject& object) {
        for (const auto& component : object.Components())
            component->RemapReferences(map);
        for (const auto& child : object.Children())
            remap(*child);
    };
    // Done only when the whole copy exists, so references between its parts can be remapped
    // whatever order they were copied in.
    remap(*copy);
    GameObject& result = *copy;
    // The copy enters as a root and is then moved under its parent. The building flag is still
    // set, so activation changes on the way wake nothing.
    scene._roots.push_back(std::move(copy));
    if (parent != nullptr)
        result.Reparent(&parent->GetGameObject(), -1);
    scene._building = wasBuilding;
    if (!wasBuilding)
        AwakeSubtree(result);
    return result;
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    if (object.GetParent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + object.GetName() +
                     "' has a parent.");
        return;
    }
    Scene& target = _scenes->DontDestroyOnLoadScene();
    if (object.GetScene() == &target)
        return;
    auto& owner = object.OwnerList();
    auto it =
        std::find_if(owner.begin(), owner.end(), [&](const auto& entry) { return entry.get() == &object; });
    // Ownership is taken before the erase, which would otherwise destroy the object. Only the
    // owner changes, so references to it stay valid.
    std::unique_ptr<GameObject> moved = std::move(*it);
    owner.erase(it);
    target._roots.push_back(std::move(moved));
    object.SetSceneRecursive(target);
}

void Runtime::SendApplicationPause(bool paused) {
    if (!paused)
        _clock.NotifyResumed();
    // Unlike Update, this does not ask for _started, so a behaviour can be told of a pause before
    // its Start.
    ForEachMonoBehaviour([&](MonoBehaviour& behaviour) {
        if (behaviour.IsActiveAndEnabled())
            behaviour.OnApplicationPause(paused);
    });
}

void Runtime::SendApplicationFocus(bool focused) {
    ForEachMonoBehaviour([&](MonoBehaviour& behaviour) {
        if (behaviour.IsActiveAndEnabled())
            behaviour.OnApplicationFocus(focused);
    });
}

void Runtime::Quit() {
    if (_quitRequested)
        return;
    // Set before the callbacks, so an OnApplicationQuit that calls Quit returns at once and each
    // behaviour is told only once. Nothing is torn down here; that is left to the destructor.
    _quitRequested = true;
    ForEachMonoBehaviour([](MonoBehaviour& behaviour) {
        if (behaviour.IsActiveAndEnabled())
            behaviour.OnApplicationQuit();
    });
}

} // namespace Engine
