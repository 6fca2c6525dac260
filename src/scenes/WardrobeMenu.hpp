// The wardrobe's menu screen: while it is up, the mascot's stage stands in front of the camera and the
// HUD is hidden, since the wardrobe's own canvas no longer covers the screen.
#pragma once

#include "platform/Ref.hpp"
#include "ui/MenuScreen.hpp"

namespace Engine {
class CanvasGroup;
class GameObject;
} // namespace Engine

namespace Pello {

class WardrobeMenu : public Velto::UI::MenuScreen {
public:
    struct Setup {
        // Switched on from the start of the fade-in to the end of the fade-out.
        Engine::GameObject* Stage = nullptr;
        // The HUD's group, which nothing else drives.
        Engine::CanvasGroup* Hud = nullptr;
    };

    WardrobeMenu() = default;
    explicit WardrobeMenu(Setup setup);

    void OnWillShow() override;

protected:
    void OnHidden() override;

private:
    void ShowStage(bool shown);

    Engine::Ref<Engine::GameObject> _stage;
    Engine::Ref<Engine::CanvasGroup> _hud;
};

} // namespace Pello
