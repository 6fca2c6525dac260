// The game on a 19.5:9 phone with a notch and a home indicator: the table keeps the framing it has on a
// 9:16 screen, and the HUD anchors to the top and bottom inside the safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "PelloGameFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/UILayout.hpp"
#include "scenes/GameHud.hpp"
#include "scenes/TableStage.hpp"

namespace {

const Engine::Vector2 Portrait(720.0f, 1280.0f);
const Engine::Vector2 Tall(1170.0f, 2532.0f);
// An iPhone-like notch and home indicator, in pixels.
const Engine::SafeAreaInsets Insets{141, 0, 102, 0};

class TallScreenTest : public PelloGameTest {
protected:
    // The bucket row's left and right ends as fractions of the screen's width.
    std::pair<float, float> BucketRow(Engine::Vector2 screen) {
        float left = 1.0f, right = 0.0f;
        const Engine::Camera* camera = Engine::Camera::Main();
        for (int i = 1; i <= Pello::TableStage::BucketCount && camera != nullptr; ++i) {
            Engine::GameObject* bucket = FindInGame({"PaintBucket" + std::to_string(i)});
            const auto* renderer = bucket != nullptr ? bucket->GetComponent<Engine::MeshRenderer>() : nullptr;
            if (renderer == nullptr)
                continue;
            const Engine::BoundingBox bounds = renderer->GetWorldBounds();
            for (const Engine::Vector3 corner : {bounds.Min, bounds.Max}) {
                const float x = camera->WorldToScreenPoint(corner, screen).x / screen.x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        return {left, right};
    }
    std::optional<Engine::Rect> HudRect(const std::vector<std::string>& path) {
        std::vector<std::string> full{Pello::GameHud::CanvasName};
        full.insert(full.end(), path.begin(), path.end());
        Engine::GameObject* object = FindInGame(full);
        return object != nullptr ? Engine::UILayout::ScreenRect(*object) : std::nullopt;
    }
};

TEST_F(TallScreenTest, TheTableKeepsItsWidthAndTheHudItsEdgesInsideTheSafeArea) {
    ASSERT_TRUE(RunUntilGameBegins());
    const auto [portraitLeft, portraitRight] = BucketRow(Portrait);
    Runner->SetScreenSize(static_cast<int>(Tall.x), static_cast<int>(Tall.y));
    Runner->SetSafeArea(Insets);
    Runner->StepFrame();
    const auto [tallLeft, tallRight] = BucketRow(Tall);
    EXPECT_NEAR(tallLeft, portraitLeft, 0.005f);
    EXPECT_NEAR(tallRight, portraitRight, 0.005f);
    EXPECT_GT(tallLeft, 0.0f);
    EXPECT_LT(tallRight, 1.0f);

    // The interface keeps the size it has on a 9:16 screen of the same width.
    const float scale = Tall.x / Portrait.x;
    const float safeTop = Tall.y - static_cast<float>(Insets.Top);
    const float safeBottom = static_cast<float>(Insets.Bottom);
    for (const std::vector<std::string>& top :
         {std::vector<std::string>{"LevelCanvas", "LevelPill"}, {"RetryButton"}, {"SoftCurrency"}}) {
        SCOPED_TRACE(top.back());
        const std::optional<Engine::Rect> rect = HudRect(top);
        ASSERT_TRUE(rect.has_value());
        EXPECT_LE(rect->Y + rect->Height, safeTop) << "under the notch";
        EXPECT_GE(rect->Y + rect->Height, safeTop - 80.0f * scale) << "far from the top";
    }
    const std::optional<Engine::Rect> onboarding = HudRect({"Onboarding"});
    ASSERT_TRUE(onboarding.has_value());
    EXPECT_GE(onboarding->Y, safeBottom) << "on the home indicator";
    EXPECT_LE(onboarding->Y, safeBottom + 150.0f * scale) << "far from the bottom";
    const std::optional<Engine::Rect> pill = HudRect({"LevelCanvas", "LevelPill"});
    EXPECT_NEAR(pill->Width, 220.0f * scale, 0.5f);
    EXPECT_NEAR(pill->X + pill->Width * 0.5f, Tall.x * 0.5f, 0.5f);
}

} // namespace
