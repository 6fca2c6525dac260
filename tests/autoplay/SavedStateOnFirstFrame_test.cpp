// A returning player sees the saved balances, level, day and step in the very first frame the HUD is
// drawn, not once the next change comes or the game has begun.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameStart.hpp"
#include "TempFolder.hpp"
#include "game/GameManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Text.hpp"
#include "player/Profile.hpp"

namespace {

// The named object in whichever scene holds it: the game scene is loaded before it becomes the active one.
Engine::GameObject* FindLoaded(const char* name) {
    Engine::GameObject* found = nullptr;
    Engine::Runtime::Current().Scenes().ForEachScene([&](Engine::Scene& scene) {
        if (found == nullptr)
            found = scene.Find(name);
    });
    return found;
}

// The label under the named HUD object, or none while the game scene is not there yet.
std::optional<std::string> HudText(const char* object, const char* label) {
    Engine::GameObject* found = FindLoaded(object);
    Engine::GameObject* child = found != nullptr ? found->FindChild(label) : nullptr;
    if (child == nullptr || !child->IsActiveInHierarchy())
        return std::nullopt;
    return child->GetComponent<Engine::Text>()->GetText();
}

// The step circles as drawn: "selected" for the current step, "done" for a finished one, "-" otherwise.
std::string StepCircles() {
    std::string shown;
    for (const char* circle : {"Step1Circle", "Step2Circle", "Step3Circle"}) {
        Engine::GameObject* found = FindLoaded(circle);
        if (found == nullptr)
            return "no " + std::string(circle);
        const bool selected = found->FindChild("Selected")->IsActiveInHierarchy();
        const bool done = found->FindChild("Completed")->IsActiveInHierarchy();
        shown += std::string(shown.empty() ? "" : " ") + (selected ? "selected" : done ? "done" : "-");
    }
    return shown;
}

TEST(SavedStateOnFirstFrame, WalletsLevelDayAndStepShowTheSavedProfileInTheFirstDrawnFrame) {
    TempFolder folder;
    {
        std::unique_ptr<Engine::Runtime> first = StartGame(3, folder.Path());
        Engine::HeadlessRunner runner(*first);
        ASSERT_TRUE(runner.RunUntil([] { return HudText("SoftCurrency", "Amount").has_value(); }, 60 * 30));
        runner.RunSeconds(1.0);
        auto& state = Velto::Player::Profile::Instance().State();
        state.WalletState.SyncBalance(Velto::Currency::CurrencyType::Soft, 300);
        state.WalletState.SyncBalance(Velto::Currency::CurrencyType::Hard, 5);
        // Five days played, on the third configured level.
        state.Stats.AdditiveGameLevel = 4;
        state.Stats.CurrentGameLevel = 2;
        first->Quit();
    }
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        std::unique_ptr<Engine::Runtime> game = StartGame(3 + start, folder.Path());
        Engine::HeadlessRunner runner(*game);
        // The first frame in which the HUD is there to be drawn.
        ASSERT_TRUE(runner.RunUntil([] { return HudText("SoftCurrency", "Amount").has_value(); }, 60 * 30));
        EXPECT_EQ(HudText("SoftCurrency", "Amount"), "300");
        EXPECT_EQ(HudText("HardCurrency", "Amount"), "5");
        EXPECT_EQ(HudText("LevelPill", "LevelNumber"), "5") << "the days played count the levels";
        EXPECT_EQ(HudText("LevelCanvas", "DayNumber"), "DAY 5");
        EXPECT_EQ(StepCircles(), "selected - -");
        EXPECT_FALSE(GameManager::Instance().GetGameBeganStatus()) << "this frame comes before the set-up";
        runner.RunSeconds(2.0);
        EXPECT_EQ(HudText("HardCurrency", "Amount"), "5") << "and it stays";
        EXPECT_EQ(HudText("LevelPill", "LevelNumber"), "5");
        EXPECT_EQ(HudText("LevelCanvas", "DayNumber"), "DAY 5");
        EXPECT_EQ(StepCircles(), "selected - -");
        EXPECT_EQ(Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel, 2) << "the saved level";
        game->Quit();
    }
}

} // namespace
