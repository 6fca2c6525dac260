// A returning player sees the saved balances, level and day in the very first frame the HUD is drawn,
// not once the next change comes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameStart.hpp"
#include "TempFolder.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Text.hpp"
#include "player/Profile.hpp"

namespace {

// The label under the named HUD object, or none while the game scene is not there yet.
std::optional<std::string> HudText(const char* object, const char* label) {
    std::optional<std::string> text;
    Engine::Runtime::Current().Scenes().ForEachScene([&](Engine::Scene& scene) {
        Engine::GameObject* found = scene.Find(object);
        Engine::GameObject* child = found != nullptr ? found->FindChild(label) : nullptr;
        if (child != nullptr && child->IsActiveInHierarchy() && !text)
            text = child->GetComponent<Engine::Text>()->GetText();
    });
    return text;
}

TEST(SavedStateOnFirstFrame, BothWalletsAndTheDayShowTheSavedProfileInTheFirstDrawnFrame) {
    TempFolder folder;
    {
        std::unique_ptr<Engine::Runtime> first = StartGame(3, folder.Path());
        Engine::HeadlessRunner runner(*first);
        ASSERT_TRUE(runner.RunUntil([] { return HudText("SoftCurrency", "Amount").has_value(); }, 60 * 30));
        runner.RunSeconds(1.0);
        auto& state = Velto::Player::Profile::Instance().State();
        state.WalletState.SyncBalance(Velto::Currency::CurrencyType::Soft, 300);
        state.WalletState.SyncBalance(Velto::Currency::CurrencyType::Hard, 5);
        state.Stats.AdditiveGameLevel = 4;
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
        runner.RunSeconds(2.0);
        EXPECT_EQ(HudText("HardCurrency", "Amount"), "5") << "and it stays";
        EXPECT_EQ(HudText("LevelCanvas", "DayNumber"), "DAY 5");
        game->Quit();
    }
}

} // namespace
