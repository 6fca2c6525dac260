// The frontend contract on the headless frontend and on a frontend the loop calls once per frame, as
// the browser calls the page's: who owns the screen size, what a frame does in which order, and how the
// life-cycle changes reach the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/Frontend.hpp"
#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"

using namespace Engine;

namespace {

// Writes every notice, update and (through its frontend) poll and present into one journal.
class Journal : public MonoBehaviour {
public:
    void Update() override {
        Entries.push_back("update " + std::to_string(Runtime::Current().GetClock().UnscaledDeltaTime()) +
                          " on " + std::to_string(Runtime::Current().ScreenWidth()));
    }
    void OnApplicationPause(bool paused) override { Entries.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Entries.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { Entries.push_back("quit"); }
    std::vector<std::string> Entries;
};

// Called per frame from outside, like the page: its events arrive in PollEvents, as scripted here.
class CalledFrontend : public Frontend {
public:
    CalledFrontend(Runtime& runtime, Journal& journal) : Frontend(runtime), _journal(journal) {}
    std::function<void(CalledFrontend&)> NextEvents;
    using Frontend::SetScreenSize;

private:
    void PollEvents() override {
        _journal.Entries.push_back("poll");
        if (NextEvents)
            std::exchange(NextEvents, nullptr)(*this);
    }
    void Present() override { _journal.Entries.push_back("present"); }
    Journal& _journal;
};

class FrontendTest : public EngineTest {
protected:
    Journal& Listen() { return GameObject::Create("journal").AddComponent<Journal>(); }
};

TEST_F(FrontendTest, ScreenSizeIsTheFrontendsAndLastsAcrossFrontendsOfOneRun) {
    Journal& journal = Listen();
    EXPECT_EQ(Runner->ScreenWidth(), 720);
    EXPECT_EQ(Runner->ScreenHeight(), 1280);
    Runner->SetScreenSize(1080, 1920);
    Runner->StepFrame();
    EXPECT_EQ(journal.Entries.back(), "update 0.016667 on 1080");
    // The bot starts a runner of its own for each part of a run; the screen stays the host's.
    HeadlessRunner another(*Runtime);
    EXPECT_EQ(another.ScreenWidth(), 1080);
    EXPECT_EQ(Runtime->ScreenHeight(), 1920);
    // An iconified window has a drawable of no pixels; the screen never shrinks below one.
    Runner->SetScreenSize(0, -4);
    EXPECT_EQ(Runtime->ScreenWidth(), 1);
    EXPECT_EQ(Runtime->ScreenHeight(), 1);
}

TEST_F(FrontendTest, CalledFramePollsStepsAndPresentsInThatOrder) {
    Journal& journal = Listen();
    CalledFrontend page(*Runtime, journal);
    // A resize heard in the frame's events is the screen that frame's update sees.
    page.NextEvents = [](CalledFrontend& self) { self.SetScreenSize(390, 693); };
    EXPECT_TRUE(page.Frame(0.025));
    EXPECT_TRUE(page.Frame(0.05));
    EXPECT_EQ(journal.Entries, (std::vector<std::string>{"poll", "update 0.025000 on 390", "present", "poll",
                                                         "update 0.050000 on 390", "present"}));
}

TEST_F(FrontendTest, PauseResumeFocusAndQuitArriveAsApplicationNotices) {
    Journal& journal = Listen();
    CalledFrontend page(*Runtime, journal);
    page.Frame(0.02);
    journal.Entries.clear();
    // Hidden twice (a page hears it from two events), then shown: one pause, one resume.
    page.NextEvents = [](CalledFrontend& self) {
        self.DeliverPause(true);
        self.DeliverPause(true);
        EXPECT_TRUE(self.IsPaused());
        self.DeliverFocus(false);
        self.DeliverFocus(true);
        self.DeliverPause(false);
        self.DeliverPause(false);
    };
    page.Frame(0.5);
    EXPECT_EQ(journal.Entries, (std::vector<std::string>{"poll", "pause", "blur", "focus", "resume",
                                                         "update 0.000000 on 720", "present"}))
        << "the frame after a resume advances by no time";
    journal.Entries.clear();
    // Closing in the middle of the events: the quit notice goes out and nothing more is stepped or drawn.
    page.NextEvents = [](CalledFrontend& self) { self.DeliverQuit(); };
    EXPECT_FALSE(page.Frame(0.02));
    EXPECT_FALSE(page.Frame(0.02));
    const uint64_t frames = Runtime->GetClock().FrameCount();
    Runner->RunFrames(5);
    EXPECT_FALSE(Runner->RunUntil([] { return false; }, 5));
    EXPECT_EQ(Runtime->GetClock().FrameCount(), frames);
    EXPECT_EQ(journal.Entries, (std::vector<std::string>{"poll", "quit", "poll"}));
}

} // namespace
