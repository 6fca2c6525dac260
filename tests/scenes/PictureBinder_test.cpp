#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PelloGameFixture.hpp"
#include "data/DataManager.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Image.hpp"
#include "player/Profile.hpp"

namespace {

class PictureBinderTest : public PelloGameTest {
protected:
    // The HUD's goal-hand card, found by the picture it names.
    Engine::Image* GoalCard() const {
        Engine::Scene* scene = Runtime->Scenes().GetSceneByName(Pello::GameScene::Name);
        if (scene == nullptr)
            return nullptr;
        std::vector<Engine::Image*> images;
        for (const auto& root : scene->GetRootObjects())
            root->GetComponentsInChildren<Engine::Image>(images, true);
        for (Engine::Image* image : images)
            if (image->SpriteName.starts_with("goal_hand_"))
                return image;
        return nullptr;
    }
    static const Velto::Data::Level& LevelData(int32_t level) {
        return *Velto::Data::DataManager::Instance().Data().GetLevelData(level);
    }
    static std::string CardName(int32_t level) {
        const Velto::Data::Level& data = LevelData(level);
        return Engine::Runtime::Current().Service<Engine::AssetRegistry>().Get(data.ColouredGoalHand)->Name;
    }
    // Whether some pixel of the card is within 0.03 of the colour in every channel.
    static bool Shows(const Engine::Image& card, PaintColorType type) {
        const Engine::Color colour = *Velto::Data::DataManager::Instance().Data().GetPaintColor(type);
        const Engine::Texture* texture = card.Sprite.Get() ? card.Sprite.Get()->GetTexture() : nullptr;
        if (texture == nullptr)
            return false;
        for (const Engine::Rgba8& pixel : texture->Pixels()) {
            const Engine::Color c = pixel.ToColor();
            if (std::abs(c.R - colour.R) < 0.03f && std::abs(c.G - colour.G) < 0.03f &&
                std::abs(c.B - colour.B) < 0.03f && c.A > 0.9f)
                return true;
        }
        return false;
    }
    static void SetLevel(int32_t level) {
        Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel = level;
    }
};

// At a victory the level number moves on a second before the HUD names the next card; the finished
// card must not be drawn again in the next level's colours in between.
TEST_F(PictureBinderTest, AGoalCardKeepsItsLevelsColoursUntilTheNextLevelNamesItsOwnCard) {
    ASSERT_TRUE(RunUntilGameBegins());
    Engine::Image* card = GoalCard();
    ASSERT_NE(card, nullptr);
    const int32_t first = Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel;
    const int32_t next = first + 1;
    ASSERT_EQ(card->SpriteName, CardName(first));
    ASSERT_NE(CardName(next), CardName(first)) << "the shipped levels have a card each";
    const PaintColorType firstColour = LevelData(first).PaintColors.front();
    const std::vector<PaintColorType>& firstColours = LevelData(first).PaintColors;
    std::optional<PaintColorType> nextOnly;
    for (PaintColorType type : LevelData(next).PaintColors)
        if (std::find(firstColours.begin(), firstColours.end(), type) == firstColours.end())
            nextOnly = type;
    ASSERT_TRUE(nextOnly.has_value()) << "the next level brings a colour of its own";
    const Engine::Sprite* drawn = card->Sprite.Get();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(Shows(*card, firstColour));

    SetLevel(next);
    Runner->RunFrames(3);
    EXPECT_EQ(card->Sprite.Get(), drawn) << "the finished card was drawn again";
    EXPECT_TRUE(Shows(*card, firstColour));
    EXPECT_FALSE(Shows(*card, *nextOnly)) << "the finished card shows the next level's colour";

    card->SpriteName = CardName(next);
    Runner->StepFrame();
    ASSERT_NE(card->Sprite.Get(), nullptr);
    EXPECT_NE(card->Sprite.Get(), drawn);
    EXPECT_TRUE(Shows(*card, *nextOnly));

    // Back to the first level and its card: the drawing of the first time, in its own colours.
    SetLevel(first);
    card->SpriteName = CardName(first);
    Runner->StepFrame();
    EXPECT_EQ(card->Sprite.Get(), drawn);
    ExpectNoErrors();
}

} // namespace
