// Every caption on a control (buttons, switches, the wardrobe's toggles) keeps clear of its control's
// edges on the phone sizes players have, measured with the font the renderer draws with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRenderFixture.hpp"
#include "core/GameIdentity.hpp"
#include "game/GameManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/gles/FontAtlas.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UILayout.hpp"

namespace {

// Pixels a caption keeps from its control's left and right edges at the least.
constexpr float Clearance = 3.0f;

// The control a caption belongs to: the nearest button or toggle above it, within a few levels.
const Engine::GameObject* ControlOf(const Engine::GameObject& label) {
    const Engine::GameObject* up = &label;
    for (int level = 0; level < 3 && up != nullptr; ++level, up = up->GetParent())
        if (up->GetComponent<Engine::Button>() != nullptr || up->GetComponent<Engine::Toggle>() != nullptr)
            return up;
    return nullptr;
}

class LabelsFitTest : public GameRenderTest {};

TEST_F(LabelsFitTest, NoCaptionTouchesItsControlsEdgeAt450x800Or360x640) {
    std::string error;
    std::unique_ptr<Engine::FontAtlas> bold = Engine::FontAtlas::Load(
        Velto::Core::GameIdentity::AssetPath("fonts") + "/" + Engine::FontAtlas::FaceFiles[1], error);
    ASSERT_NE(bold, nullptr) << error;
    ASSERT_TRUE(
        PlayUntil([] { return GameManager::Exists() && GameManager::Instance().GetGameBeganStatus(); }));
    int checked = 0;
    for (const auto& [width, height] : {std::pair{450, 800}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Runner->SetScreenSize(width, height);
        Runner->StepFrame();
        std::vector<Engine::Text*> labels;
        Runtime->Scenes().ForEachScene([&](Engine::Scene& scene) {
            for (const auto& root : scene.GetRootObjects())
                root->GetComponentsInChildren<Engine::Text>(labels, true);
        });
        for (const Engine::Text* label : labels) {
            const Engine::GameObject* control = ControlOf(label->GetGameObject());
            if (control == nullptr || label->GetText().empty())
                continue;
            const auto controlRect = Engine::UILayout::ScreenRect(*control);
            const auto labelRect = Engine::UILayout::ScreenRect(label->GetGameObject());
            ASSERT_TRUE(controlRect && labelRect) << label->GetGameObject().GetName();
            // As the renderer sets it: the label's font size on the screen's scale, in pixels.
            const float scale = labelRect->Width /
                                std::max(Engine::UILayout::CanvasRect(label->GetGameObject())->Width, 1.0f);
            const float pixelSize = static_cast<float>(label->FontSize) * scale;
            const float glyphScale = pixelSize / (bold->Ascent() - bold->Descent());
            const Engine::TextLayout::Style style{label->Alignment, pixelSize, pixelSize};
            const auto lines =
                Engine::TextLayout::Set(label->GetText(), *labelRect, style, [&](uint32_t codepoint) {
                    return bold->Find(codepoint).Advance * glyphScale;
                });
            for (const Engine::TextLayout::Line& line : lines) {
                ++checked;
                const std::string what = control->GetName() + " \"" + label->GetText() + "\"";
                EXPECT_GE(line.X - controlRect->X, Clearance) << what;
                EXPECT_GE(controlRect->X + controlRect->Width - (line.X + line.Width), Clearance) << what;
            }
        }
    }
    EXPECT_GT(checked, 20) << "the buttons of the HUD, the cards and the wardrobe were measured";
}

} // namespace
