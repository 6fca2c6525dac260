/*
 * Follows singleton components from creation to destruction. The accessor returns the registered
 * instance, else one found in the scene, else a new object named after the type, and registration
 * runs the awake hook once whichever path leads there. Later instances remove their whole object.
 * The indestructible kind also moves its object to the root so that it outlives scene loads. Most
 * tests build a scene, let the creation steps run, and step frames where destruction has to take
 * effect.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "core/IndestructibleSingletonBehaviour.hpp"
#include "core/SingletonBehaviour.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Scene.hpp"

using namespace Engine;
using Velto::Core::IndestructibleSingletonBehaviour;
using Velto::Core::SingletonBehaviour;

namespace Velto::Testing {
// Counts its hook calls and records what it could see of itself during the awake hook, so tests
// can tell how often and when the base class called it.
class Manager : public SingletonBehaviour<Manager> {
public:
    void OnSingletonAwake() override {
        ++Awakes;
        // Re-entrant: the hook may read its own accessor while Instance holds the lock.
        SawSelf = &Instance() == this && IsAwake();
    }
    void OnSingletonDestroy() override { ++Destroys; }
    // The flag belongs to the base class and decides whether a duplicate logs a warning before it
    // goes.
    void SetWarn(bool warn) { _warnDestruction = warn; }
    // Static because the counts must outlive the instances, including those already destroyed.
    static inline int Awakes = 0;
    static inline int Destroys = 0;
    bool SawSelf = false;
};
} // namespace Velto::Testing
using Velto::Testing::Manager;

namespace {

class Survivor : public IndestructibleSingletonBehaviour<Survivor> {};

// Reads Manager's accessor from its own creation step, before the scene's Manager has run its own.
class EarlyReader : public MonoBehaviour {
public:
    // The address is stored so that a test can compare it with the scene's own instance.
    void Awake() override { Found = &Manager::Instance(); }
    Manager* Found = nullptr;
};

class SingletonTest : public EngineTest {
protected:
    // The static counters carry over from one test to the next, so each test starts them at zero.
    SingletonTest() {
        Manager::Awakes = 0;
        Manager::Destroys = 0;
    }
};

TEST_F(SingletonTest, AccessorCreatesOneObjectNamedAfterTheFullType) {
    Manager& first = Manager::Instance();
    EXPECT_EQ(first.GetGameObject().GetName(), "Velto.Testing.Manager");
    EXPECT_EQ(Manager::Awakes, 1);
    EXPECT_TRUE(first.SawSelf);
    EXPECT_EQ(&Manager::Instance(), &first);
    EXPECT_EQ(Manager::Awakes, 1);
    // A second read of the accessor must not leave a second object in the scene.
    EXPECT_EQ(Runtime->Scenes().GetActiveScene()->GetRootObjects().size(), 1u);
}

TEST_F(SingletonTest, LaterInstancesDestroyTheirWholeObjectWarningOnlyWhenAskedTo) {
    Manager* first = nullptr;
    // References turn absent once their object is destroyed, so they can still be asked after the
    // frame.
    Ref<GameObject> loud, quiet, loudChild;
    // Creation steps run after the builder is done and in order of creation, so the first object
    // registers and the other two become duplicates.
    LoadTestScene("s", [&](Scene& scene) {
        first = &scene.CreateObject("first").AddComponent<Manager>();
        GameObject& loudObject = scene.CreateObject("loud");
        loudChild = &loudObject.CreateChild("child");
        loudObject.AddComponent<Manager>();
        loud = &loudObject;
        GameObject& quietObject = scene.CreateObject("quiet");
        // The flag can still be changed here because this component's creation step has not run
        // yet.
        quietObject.AddComponent<Manager>().SetWarn(false);
        quiet = &quietObject;
    });
    // Duplicates are only marked during their creation step. This frame removes them.
    Runner->StepFrame();
    EXPECT_TRUE(loud.IsAbsent());
    EXPECT_TRUE(loudChild.IsAbsent());
    EXPECT_TRUE(quiet.IsAbsent());
    EXPECT_EQ(&Manager::Instance(), first);
    EXPECT_EQ(Manager::Destroys, 0) << "destroying a duplicate never runs the shutdown hook";
    // Two duplicates went but just one warning was logged, the one for the loud object.
    EXPECT_EQ(Logs.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Logs.Contains(LogLevel::Warning,
                              "Multiple instances of 'Velto.Testing.Manager' were found, Self destructing."));
}

TEST_F(SingletonTest, AccessorReadFromAnEarlierCreationStepRegistersTheSceneInstanceOnce) {
    EarlyReader* reader = nullptr;
    Manager* sceneManager = nullptr;
    LoadTestScene("s", [&](Scene& scene) {
        // The reader is created before the manager, so its creation step asks for an instance that
        // exists in the scene but has not registered.
        reader = &scene.CreateObject("reader").AddComponent<EarlyReader>();
        sceneManager = &scene.CreateObject("manager").AddComponent<Manager>();
    });
    // The accessor must find the scene's component. Creating another would make the scene's own
    // one a duplicate.
    EXPECT_EQ(reader->Found, sceneManager);
    // The manager was registered early by the accessor, and its own creation step afterwards must
    // not run the hook again.
    EXPECT_EQ(Manager::Awakes, 1);
    EXPECT_TRUE(Manager::Exists());
}

TEST_F(SingletonTest, AfterDestructionTheAccessorSearchesAgain) {
    Manager& first = Manager::Instance();
    Destroy(&first.GetGameObject());
    Runner->StepFrame();
    // Both queries only look. Neither creates a new instance, unlike the accessor below.
    EXPECT_FALSE(Manager::Exists());
    EXPECT_FALSE(Manager::IsAwake());
    EXPECT_EQ(Manager::Destroys, 1);
    Manager& second = Manager::Instance();
    // The count rises from 1 to 2 because the replacement is a new object with its own awake hook.
    EXPECT_EQ(Manager::Awakes, 2);
    EXPECT_TRUE(Manager::Exists());
    EXPECT_EQ(second.GetGameObject().GetName(), "Velto.Testing.Manager");
}

TEST_F(SingletonTest, IndestructibleMovesToTheRootAndSurvivesSceneLoads) {
    Survivor* survivor = nullptr;
    LoadTestScene("first", [&](Scene& scene) {
        // Parent at 5 plus child offset 1 puts the survivor at 6 in the world. Leaving the parent
        // must keep that position, not the local 1.
        GameObject& parent = scene.CreateObject("parent");
        parent.GetTransform().SetPosition({5, 0, 0});
        GameObject& child = parent.CreateChild("survivor");
        child.GetTransform().SetLocalPosition({1, 0, 0});
        survivor = &child.AddComponent<Survivor>();
    });
    EXPECT_EQ(survivor->GetGameObject().GetParent(), nullptr);
    EXPECT_EQ(survivor->GetTransform().GetPosition(), Vector3(6, 0, 0));
    Runtime->Scenes().RegisterBuilder("second", [](Scene&) {});
    // Single mode replaces the current scene, so an object that still belonged to it would be
    // destroyed.
    Runtime->Scenes().LoadSceneAsync("second", LoadSceneMode::Single);
    // The load is asynchronous and needs frames to complete before the check means anything.
    Runner->RunFrames(2);
    EXPECT_TRUE(Survivor::Exists());
    EXPECT_EQ(&Survivor::Instance(), survivor);
}

TEST_F(SingletonTest, IndestructibleUserInterfaceObjectKeepsItsLocalLayout) {
    GameObject& canvas = GameObject::Create("canvas", TransformKind::Rect);
    canvas.GetTransform().SetPosition({100, 100, 0});
    GameObject& panel = canvas.CreateChild("panel", TransformKind::Rect);
    panel.GetRectTransform()->AnchoredPosition = {10, 20};
    panel.GetTransform().SetLocalPosition({10, 20, 0});
    // The component is added to a live object, so its creation step runs at once and the panel has
    // left the canvas when this returns.
    panel.AddComponent<Survivor>();
    EXPECT_EQ(panel.GetParent(), nullptr);
    // For interface objects the local values are kept. Keeping the world position, as for the
    // plain object above, would give 110, 120 instead.
    EXPECT_EQ(panel.GetTransform().GetLocalPosition(), Vector3(10, 20, 0));
    EXPECT_EQ(panel.GetRectTransform()->AnchoredPosition, Vector2(10, 20));
}

} // namespace
