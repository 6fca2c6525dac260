#include "scenes/WardrobeMenu.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace Pello {

WardrobeMenu::WardrobeMenu(Setup setup) : _stage(setup.Stage), _hud(setup.Hud) {}

void WardrobeMenu::OnWillShow() {
    MenuScreen::OnWillShow();
    ShowStage(true);
}

void WardrobeMenu::OnHidden() {
    MenuScreen::OnHidden();
    ShowStage(false);
}

void WardrobeMenu::ShowStage(bool shown) {
    Engine::SetActiveIfLive(_stage, shown);
    if (Engine::CanvasGroup* hud = _hud.Get()) {
        hud->SetAlpha(shown ? 0.0f : 1.0f);
        hud->Interactable = !shown;
        hud->BlocksRaycasts = !shown;
    }
}

} // namespace Pello
