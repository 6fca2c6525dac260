// The wardrobe's menu screen: while it is up, the mascot's stage stands in front of the camera and the
// HUD and the level's popups are hidden and take no touches, since the wardrobe's own canvas no longer
// covers the screen.
#pragma once

#include <vector>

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
        // Groups over the level's UI that nothing else drives (the HUD's, the popups' holder): hidden
        // from the start of the fade-in, back to full and touchable at the end of the fade-out.
        std::vector<Engine::CanvasGroup*> LevelGroups;
    };

    WardrobeMenu() = default;
    explicit WardrobeMenu(Setup setup);

    void OnWillShow() override;

protected:
    void OnHidden() override;

private:
    void ShowStage(bool shown);

    Engine::Ref<Engine::GameObject> _stage;
    std::vector<Engine::Ref<Engine::CanvasGroup>> _levelGroups;
};

} // namespace Pello
