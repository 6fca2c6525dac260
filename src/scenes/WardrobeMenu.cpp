/*
 * Swaps the mascot's stage and the level's UI groups as the menu comes and goes, so that one is
 * shown while the other is hidden.
 */
#include "scenes/WardrobeMenu.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace Pello {

WardrobeMenu::WardrobeMenu(Setup setup)
    : _stage(setup.Stage), _levelGroups(setup.LevelGroups.begin(), setup.LevelGroups.end()) {}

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
    // Groups that no longer exist are skipped.
    for (const Engine::Ref<Engine::CanvasGroup>& level : _levelGroups)
        if (Engine::CanvasGroup* group = level.Get())
            group->SetShown(!shown);
}

} // namespace Pello
