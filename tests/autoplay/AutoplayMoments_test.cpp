// The moments the bot tells while it plays the real game: each once, in the order they come, at a frame
// that shows what the moment is named after.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFixture.hpp"
#include "GameStart.hpp"
#include "TempFolder.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "game/GameManager.hpp"
#include "paint/PaintManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "ui/MenuScreen.hpp"
#include "ui/Step3UI.hpp"
#include "ui/UIManager.hpp"

namespace {

using Moment = AutoplayBot::Moment;

// What the game showed when a moment was told.
struct Told {
    Moment Which;
    bool Shows = false;
};

bool AnimalFadedIn() {
    Engine::GameObject* animal =
        PaintManager::Exists() ? PaintManager::Instance().GetAnimalObject() : nullptr;
    if (animal == nullptr)
        return false;
    std::vector<Engine::SpriteRenderer*> sprites;
    animal->GetComponentsInChildren<Engine::SpriteRenderer>(sprites);
    for (const Engine::SpriteRenderer* sprite : sprites)
        if (sprite->GetAlpha() < 0.99f)
            return false;
    return !sprites.empty();
}

bool WardrobeOpen() {
    const Velto::UI::MenuScreen* menu =
        Velto::UI::UIManager::Exists() ? Velto::UI::UIManager::Instance().GetCurrentMenu() : nullptr;
    return menu != nullptr && menu->MenuScreenType == Velto::UI::MenuScreenType::Wardrobe;
}

// Whether the frame shows the moment, judged from the game's own state.
bool Shows(Moment moment, const AutoplayBot& bot) {
    const AutoplayBot::ControlNames names;
    switch (moment) {
    case Moment::Loading:
        return !GameManager::Exists() || !GameManager::Instance().GetGameBeganStatus();
    case Moment::Dipped:
        return bot.CurrentStep() == AutoplayBot::Step::StepOne;
    case Moment::Print: {
        Engine::GameObject* printed =
            Engine::Runtime::Current().Scenes().GetActiveScene()->Find(names.PrintedHand);
        // Between the print and the lift: the burst and the word are up, the caption is not yet.
        return printed != nullptr && printed->GetComponent<Engine::Renderer>()->IsEnabled() &&
               !PaintManager::Instance().GetLiftStatus();
    }
    case Moment::Reveal:
        return AnimalFadedIn();
    case Moment::StepThreeCounting: {
        const Step3UI* panel = Engine::FindFirstObjectOfType<Step3UI>();
        return panel != nullptr && panel->GetLikeCurrentValue() > 0 &&
               !AutoplayBot::ControlPoint(names.NextDayButton).has_value();
    }
    case Moment::WinScreen:
        return AutoplayBot::ControlPoint(names.ContinueButton).has_value();
    case Moment::Wardrobe: {
        // Dressed for the picture: the hat on.
        const Engine::GameObject* hat =
            Engine::Runtime::Current().Scenes().GetActiveScene()->Find("PelloHat");
        return WardrobeOpen() && hat != nullptr && hat->IsActiveInHierarchy();
    }
    case Moment::Settings: {
        const Velto::UI::MenuScreen* menu = Velto::UI::UIManager::Instance().GetCurrentMenu();
        return menu != nullptr && menu->MenuScreenType == Velto::UI::MenuScreenType::Settings;
    }
    case Moment::Paused:
        return AutoplayBot::ControlPoint(names.ResumeButton).has_value();
    }
    return false;
}

TEST(AutoplayMoments, TheFirstLevelsMomentsComeOnceEachInOrderAtAFrameThatShowsThem) {
    TempFolder folder;
    std::unique_ptr<Engine::Runtime> game = StartGame(11, folder.Path());
    Engine::Runtime& runtime = *game;
    std::vector<Told> told;
    std::unique_ptr<AutoplayBot> bot;
    AutoplayBot::Options options;
    options.OnMoment = [&](Moment moment) { told.push_back({moment, Shows(moment, *bot)}); };
    bot = std::make_unique<AutoplayBot>(runtime, options);

    auto first = bot->Play(1);
    ASSERT_TRUE(first.Ok()) << first.Error();
    // The second level is not pictured: the moments are the first level's.
    auto second = bot->Play(1);
    ASSERT_TRUE(second.Ok()) << second.Error();
    auto visit = bot->VisitWardrobe();
    ASSERT_TRUE(visit.Ok()) << visit.Error();
    EXPECT_FALSE(WardrobeOpen()) << "the visit closes the wardrobe again";
    auto cards = bot->VisitCards();
    ASSERT_TRUE(cards.Ok()) << cards.Error();
    EXPECT_FALSE(AutoplayBot::ControlPoint(AutoplayBot::ControlNames{}.ResumeButton).has_value());

    const std::vector<Moment> expected = {
        Moment::Loading,   Moment::Dipped,   Moment::Print,    Moment::Reveal, Moment::StepThreeCounting,
        Moment::WinScreen, Moment::Wardrobe, Moment::Settings, Moment::Paused};
    ASSERT_EQ(told.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(AutoplayBot::MomentName(expected[i]));
        EXPECT_EQ(told[i].Which, expected[i]);
        EXPECT_TRUE(told[i].Shows) << "told at a frame that does not show it";
    }
    runtime.Quit();
}

} // namespace
