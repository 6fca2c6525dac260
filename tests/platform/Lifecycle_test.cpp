/*
 * Pins down when behaviours are created, started, updated and destroyed, and how cloning,
 * reparenting, scene unloading and application notices treat them. Recorder writes its label and
 * step into a shared journal, and tests compare that list or count updates while they step frames.
 * Creation steps run at once when a component joins an active object, or after the builder when a
 * scene is loaded. Start, Update and the teardown after Destroy need a StepFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Objects.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Scene.hpp"

using namespace Engine;

namespace {

// Lives outside the recorders, so their last steps can still be read after they are destroyed. The
// fixture's constructor empties it for each test.
std::vector<std::string> journal;

class Recorder : public MonoBehaviour {
public:
    explicit Recorder(std::string label = "r") : Label(std::move(label)) {}
    // Copying is what lets Instantiate clone a recorder. The label is copied too, so a clone
    // writes the same entries as its template.
    Recorder(const Recorder&) = default;
    PELLO_CLONEABLE(Recorder)
    void Awake() override { journal.push_back(Label + ".Awake"); }
    void OnEnable() override { journal.push_back(Label + ".OnEnable"); }
    void Start() override { journal.push_back(Label + ".Start"); }
    // Updates are counted but not journaled, so after a frame the last entry is still the last
    // life-cycle step. The counters go up before the callback, so an update that destroys
    // something is itself counted.
    void Update() override {
        ++Updates;
        if (ExternalUpdates != nullptr)
            ++*ExternalUpdates;
        if (OnUpdate)
            OnUpdate();
    }
    void OnDisable() override { journal.push_back(Label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(Label + ".OnDestroy"); }
    std::string Label;
    int Updates = 0;
    // Counts updates where the test can still read them after the behaviour is gone.
    int* ExternalUpdates = nullptr;
    std::function<void()> OnUpdate;
};

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { journal.clear(); }
};

TEST_F(LifecycleTest, StepsRunInOrderAndStartPrecedesFirstUpdate) {
    GameObject& object = GameObject::Create("a");
    auto& recorder = object.AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    EXPECT_EQ(recorder.Updates, 0);
    Runner->StepFrame();
    EXPECT_EQ(journal.back(), "a.Start");
    EXPECT_EQ(recorder.Updates, 1);
    object.SetActive(false);
    Runner->StepFrame();
    EXPECT_EQ(recorder.Updates, 1);
    EXPECT_EQ(journal.back(), "a.OnDisable");
    Destroy(&object);
    Runner->StepFrame();
    EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, SceneBuildCreatesEverythingBeforeAnyCreationStepInHierarchyOrder) {
    // Starting at -1 shows whether the builder ran at all: the value becomes 0 only if it ran with
    // an empty journal.
    int componentsSeenAtFirstAwake = -1;
    LoadTestScene("s", [&](Scene& scene) {
        GameObject& parent = scene.CreateObject("parent");
        auto& first = parent.AddComponent<Recorder>("parent");
        first.OnUpdate = nullptr;
        parent.CreateChild("child").AddComponent<Recorder>("child");
        scene.CreateObject("second").AddComponent<Recorder>("second");
        EXPECT_TRUE(journal.empty()) << "no creation step may run while the scene is built";
        componentsSeenAtFirstAwake = static_cast<int>(journal.size());
    });
    EXPECT_EQ(componentsSeenAtFirstAwake, 0);
    // The order is depth first: the child comes before the second root object, and each object is
    // enabled right after its own Awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.Awake", "parent.OnEnable", "child.Awake",
                                                 "child.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyMarksAtOnceAndTearsDownAtTheEndOfTheFrame) {
    // Object a has to come before b. Its update then destroys b before b's turn in the same frame;
    // the other way round, b would already have updated once.
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    auto& first = a.AddComponent<Recorder>("a");
    auto& second = b.AddComponent<Recorder>("b");
    int secondUpdates = 0;
    second.ExternalUpdates = &secondUpdates;
    Ref<Recorder> secondRef(second);
    // The first behaviour destroys the second during the update loop: the second must not update again.
    first.OnUpdate = [&] { Destroy(&b); };
    Runner->StepFrame();
    EXPECT_EQ(first.Updates, 1);
    EXPECT_EQ(secondUpdates, 0);
    EXPECT_TRUE(secondRef.IsAbsent()) << "the destroy flush runs at the end of the frame";
    EXPECT_EQ(journal.back(), "b.OnDestroy");
}

TEST_F(LifecycleTest, RefReadsPresentUntilTheFlushThenAbsentEvenWhenTheSlotIsReused) {
    GameObject& object = GameObject::Create("a");
    Ref<GameObject> ref(object);
    Destroy(&object);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(ref->IsMarkedForDestroy());
    Runner->StepFrame();
    EXPECT_FALSE(ref);
    GameObject& reused = GameObject::Create("b");
    EXPECT_FALSE(ref) << "a new object in the same slot must not revive the old reference";
    EXPECT_TRUE(Ref<GameObject>(reused));
}

TEST_F(LifecycleTest, DestroyingAParentTearsDownChildrenFirst) {
    GameObject& parent = GameObject::Create("p");
    parent.AddComponent<Recorder>("p");
    parent.CreateChild("c").AddComponent<Recorder>("c");
    // Drops the creation entries, so the comparison below sees the teardown alone.
    journal.clear();
    Destroy(&parent);
    Runner->StepFrame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    GameObject& object = GameObject::Create("a");
    auto& spawner = object.AddComponent<Recorder>("spawner");
    Recorder* spawned = nullptr;
    spawner.OnUpdate = [&] {
        // Spawns once only. Without the check the second frame would create another object and
        // spawned would point at that one, which has not updated yet.
        if (spawned == nullptr)
            spawned = &GameObject::Create("late").AddComponent<Recorder>("late");
    };
    Runner->StepFrame();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Updates, 0) << "additions during the loop run next frame";
    Runner->StepFrame();
    EXPECT_EQ(spawned->Updates, 1);
    EXPECT_TRUE(spawned->HasStarted());
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationStepUntilActivated) {
    GameObject& object = GameObject::Create("a");
    // Deactivated before the component is added; the other order would run Awake and OnEnable at
    // once.
    object.SetActive(false);
    object.AddComponent<Recorder>("a");
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateCopiesTheTemplateTree) {
    GameObject& original = GameObject::Create("template");
    original.GetTransform().SetLocalPosition({1, 2, 3});
    original.AddComponent<Recorder>("t");
    original.CreateChild("child").GetTransform().SetLocalPosition({0, 1, 0});
    GameObject& copy = Instantiate(original);
    EXPECT_EQ(copy.GetName(), "template(Clone)");
    EXPECT_EQ(copy.GetTransform().GetLocalPosition(), Vector3(1, 2, 3));
    ASSERT_EQ(copy.Children().size(), 1u);
    // The child's local (0, 1, 0) is added to the copied parent's (1, 2, 3), which gives (1, 3, 3)
    // and shows that the copy hangs under the copied parent.
    EXPECT_EQ(copy.Children()[0]->GetTransform().GetPosition(), Vector3(1, 3, 3));
    ASSERT_NE(copy.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(copy.GetComponent<Recorder>(), original.GetComponent<Recorder>());
    // One entry comes from the original and one from the clone, which carries the same label.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "t.Awake"), 2);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseOrLocalValues) {
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetPosition({12, 0, 0});
    // By default the world position is kept: 12 under a parent at 10 becomes a local 2.
    child.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_EQ(child.GetTransform().GetLocalPosition(), Vector3(2, 0, 0));
    // Passing false keeps the local value instead, so the child moves from world 12 to world 2.
    child.GetTransform().SetParent(nullptr, false);
    EXPECT_EQ(child.GetTransform().GetPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(child.GetParent(), nullptr);
}

TEST_F(LifecycleTest, ObjectsMarkedToSurviveOutliveTheirSceneUnload) {
    Ref<GameObject> keeper;
    Ref<GameObject> local;
    LoadTestScene("first", [&](Scene& scene) {
        keeper = &scene.CreateObject("keeper");
        local = &scene.CreateObject("local");
    });
    DontDestroyOnLoad(*keeper);
    Runtime->Scenes().UnloadSceneAsync("first");
    // The unload is asynchronous and takes effect as frames are stepped, so both references are
    // checked only after this.
    Runner->StepFrame();
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(local);
    EXPECT_EQ(keeper->GetScene(), &Runtime->Scenes().DontDestroyOnLoadScene());
}

TEST_F(LifecycleTest, FindFirstObjectOfTypeSkipsInactiveAndDestroyedObjects) {
    GameObject& inactive = GameObject::Create("inactive");
    inactive.AddComponent<Recorder>("i");
    inactive.SetActive(false);
    GameObject& doomed = GameObject::Create("doomed");
    doomed.AddComponent<Recorder>("d");
    // No frame follows, so the object is only marked and still exists; the search has to skip it
    // for its mark alone.
    Destroy(&doomed);
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), nullptr);
    // With true the search takes inactive objects as well, so it can return the first recorder.
    EXPECT_NE(FindFirstObjectOfType<Recorder>(true), nullptr);
    auto& live = GameObject::Create("live").AddComponent<Recorder>("l");
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), &live);
}

TEST_F(LifecycleTest, ApplicationNoticesReachEnabledBehaviours) {
    struct Listener : MonoBehaviour {
        void OnApplicationPause(bool paused) override { Pauses.push_back(paused); }
        void OnApplicationQuit() override { ++Quits; }
        std::vector<bool> Pauses;
        int Quits = 0;
    };
    auto& listener = GameObject::Create("l").AddComponent<Listener>();
    Runtime->SendApplicationPause(true);
    Runtime->SendApplicationPause(false);
    Runner->StepFrame();
    // The time spent paused must not arrive as one long step.
    EXPECT_EQ(Runtime->GetClock().UnscaledDeltaTime(), 0.0) << "the first frame after a resume has no delta";
    Runtime->Quit();
    // Both pause values were delivered in order, and the quit notice arrived without another frame
    // being stepped.
    EXPECT_EQ(listener.Pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(listener.Quits, 1);
}

} // namespace

namespace {

// Carries a reference that cloning has to redirect. RemapReferences replaces Target with its
// counterpart in the copy; a plain member copy would still point into the template.
class Pointer : public MonoBehaviour {
public:
    Pointer() = default;
    Pointer(const Pointer&) = default;
    PELLO_CLONEABLE(Pointer)
    void RemapReferences(const CloneMap& map) override { Target = map.Remap(Target); }
    Ref<Transform> Target;
};

// Has no clone support, so Instantiate leaves it out of the copy and logs an error.
class Uncopyable : public MonoBehaviour {};

TEST_F(LifecycleTest, InstantiatePointsReferencesIntoTheTemplateAtTheCopiesEvenWhenAComponentIsDropped) {
    GameObject& original = GameObject::Create("template");
    // Sits ahead of the Pointer component, so leaving it out shifts the positions in the copy.
    // Matching components by position alone would then pair the wrong ones.
    original.AddComponent<Uncopyable>();
    GameObject& child = original.CreateChild("child");
    auto& pointer = original.AddComponent<Pointer>();
    pointer.Target = &child.GetTransform();
    GameObject& copy = Instantiate(original);
    auto* copied = copy.GetComponent<Pointer>();
    ASSERT_NE(copied, nullptr);
    // The target must be the copied child's transform, not the template's.
    EXPECT_EQ(copied->Target.Get(), &copy.Children()[0]->GetTransform());
    EXPECT_EQ(copy.GetComponent<Uncopyable>(), nullptr);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "cannot be copied"));
}

} // namespace
