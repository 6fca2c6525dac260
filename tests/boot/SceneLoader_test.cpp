/*
 * Checks how the scene loader orders loads, unloads and callbacks, down to the frame. Probe
 * components write their creation and destruction with the frame number into one shared list, and
 * the callbacks in the tests add to the same list, so comparing that list checks order and timing
 * together. The fixture boots a start-up scene holding the loader and a probe, then empties the
 * list, so every test starts counting after the boot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "boot/SceneLoader.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"

using namespace Engine;

namespace {

// Shared by the probes and the callbacks; it outlives each test, which is why the fixture clears
// it.
std::vector<std::string> events;

// Stands in for a start-up or game scene component: says when it is created, updated and destroyed.
class Probe : public MonoBehaviour {
public:
    // The label becomes the first word of each event, so a probe named boot that is destroyed in
    // frame 2 writes "boot destroy @2".
    explicit Probe(std::string label) : _label(std::move(label)) {}
    void Awake() override { Say("awake"); }
    void Update() override { LastUpdateFrame = Time::GetFrameCount(); }
    void OnDestroy() override {
        Say("destroy");
        LastUpdateBeforeDestroy = LastUpdateFrame;
    }
    // Static, because the probe itself is gone by the time a test reads the value.
    static inline uint64_t LastUpdateBeforeDestroy = 0;
    uint64_t LastUpdateFrame = 0;

private:
    void Say(const char* what) {
        events.push_back(_label + " " + what + " @" + std::to_string(Time::GetFrameCount()));
    }
    std::string _label;
};

class SceneLoaderTest : public EngineTest {
protected:
    // The builder stores the newest boot probe in _boot, so a reload that runs the builder again
    // also redirects _boot. Clearing the events last drops the "boot awake" entry of the initial
    // build.
    SceneLoaderTest() {
        Runtime->Scenes().RegisterBuilder("startup", [this](Scene& scene) {
            scene.CreateObject("loader").AddComponent<SceneLoader>();
            _boot = &scene.CreateObject("boot").AddComponent<Probe>("boot");
        });
        Runtime->Scenes().RegisterBuilder(
            "scn_game", [](Scene& scene) { scene.CreateObject("game").AddComponent<Probe>("game"); });
        Runtime->Boot("startup");
        events.clear();
    }
    Ref<Probe> _boot;
};

TEST_F(SceneLoaderTest, TransitionLoadsTheNewSceneBeforeUnloadingTheOldOneThenCallsBack) {
    int completions = 0;
    uint64_t completedFrame = 0;
    bool bothLoadedAtSomePoint = false;
    SceneLoader::Instance().TransitionTo("scn_game", [&] {
        ++completions;
        completedFrame = Time::GetFrameCount();
        events.push_back("complete @" + std::to_string(completedFrame));
    });
    for (int frame = 0; frame < 10; ++frame) {
        Runner->StepFrame();
        // Sampled after every step and accumulated, since the overlap is short: the game scene
        // appears in frame 1 and the start-up scene goes in frame 2.
        bothLoadedAtSomePoint |= Runtime->Scenes().SceneCount() == 2;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(bothLoadedAtSomePoint) << "both scenes are loaded for a while";
    // Frame 1: the load is carried out. Frame 2: the load routine sees it done and frees the loader; the
    // unload routine is resumed after it in the same step and asks for the unload. Frame 3: the callback.
    EXPECT_EQ(events, (std::vector<std::string>{"game awake @1", "boot destroy @2", "complete @3"}));
    EXPECT_FALSE(_boot) << "the start-up scene is gone";
    ASSERT_NE(Runtime->Scenes().GetActiveScene(), nullptr);
    EXPECT_EQ(Runtime->Scenes().GetActiveScene()->GetName(), "scn_game");
    EXPECT_TRUE(SceneLoader::Exists()) << "the loader survives the unload of its own scene";
}

TEST_F(SceneLoaderTest, StartupComponentsKeepRunningUntilTheirSceneIsUnloaded) {
    SceneLoader::Instance().TransitionTo("scn_game", nullptr);
    // The static may still hold a value from an earlier test, so it is reset before the unload can
    // write it.
    Probe::LastUpdateBeforeDestroy = 0;
    ASSERT_TRUE(Runner->RunUntil([&] { return _boot.IsAbsent(); }, 10));
    // The unload falls in frame 2, as the transition test shows, so a last update in frame 2 means
    // the probe was not stopped early.
    EXPECT_EQ(Probe::LastUpdateBeforeDestroy, 2u)
        << "the boot component updates up to the frame of its unload";
}

TEST_F(SceneLoaderTest, TwoLoadsInOneFrameRunOneAfterTheOther) {
    Runtime->Scenes().RegisterBuilder(
        "extra", [](Scene& scene) { scene.CreateObject("extra").AddComponent<Probe>("extra"); });
    SceneLoader& loader = SceneLoader::Instance();
    loader.Load("scn_game", true,
                [] { events.push_back("first done @" + std::to_string(Time::GetFrameCount())); });
    // Asked for while the first load still holds the loader, so it has to wait. The first load
    // ends in frame 2, the second scene awakes in that same frame, and its callback follows in
    // frame 3.
    loader.Load("extra", true,
                [] { events.push_back("second done @" + std::to_string(Time::GetFrameCount())); });
    Runner->RunFrames(8);
    EXPECT_EQ(events, (std::vector<std::string>{"game awake @1", "first done @2", "extra awake @2",
                                                "second done @3"}))
        << "the waiting load takes the loader in the same routine step that frees it";
}

TEST_F(SceneLoaderTest, UnknownSceneStillCallsBackAndFreesTheLoader) {
    int done = 0;
    // The failing load goes first on purpose: the second callback can run only if the failure
    // released the loader.
    SceneLoader::Instance().Load("no_such_scene", true, [&] { ++done; });
    SceneLoader::Instance().Load("scn_game", true, [&] { ++done; });
    Runner->RunFrames(8);
    EXPECT_EQ(done, 2) << "a failed load must not block the loader for ever";
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "no_such_scene"));
}

TEST_F(SceneLoaderTest, ReloadReplacesEveryScene) {
    int done = 0;
    // A copy is needed because the rebuild points _boot at the new probe; the copy keeps following
    // the old one and shows that it was destroyed.
    Ref<Probe> before = _boot;
    SceneLoader::Instance().Reload([&] { ++done; });
    Runner->RunFrames(4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Runtime->Scenes().SceneCount(), 1);
    EXPECT_EQ(Runtime->Scenes().GetActiveScene()->GetName(), "startup");
    EXPECT_TRUE(before.IsAbsent());
    EXPECT_NE(FindFirstObjectOfType<Probe>(), nullptr) << "the scene was built again";
}

// The last check uses a scene that has a builder but was not loaded, so being registered does not
// count as being active.
TEST_F(SceneLoaderTest, IsSceneActiveIsCaseSensitive) {
    EXPECT_TRUE(SceneLoader::Instance().IsSceneActive("startup"));
    EXPECT_FALSE(SceneLoader::Instance().IsSceneActive("Startup"));
    EXPECT_FALSE(SceneLoader::Instance().IsSceneActive("scn_game"));
}

} // namespace
