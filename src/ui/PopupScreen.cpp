/*
 * Registering and unregistering are skipped without a live UI manager; closing only starts the
 * popup's own fade-out.
 */
#include "ui/PopupScreen.hpp"

#include "ui/UIManager.hpp"

namespace Velto::UI {

void PopupScreen::Close() {
    TransitionOut();
}

void PopupScreen::SubscribeScreen() {
    if (UIManager* manager = _uiManager.Get())
        manager->SubscribePopup(*this);
}

void PopupScreen::UnsubscribeScreen() {
    if (UIManager* manager = _uiManager.Get())
        manager->UnsubscribePopup(*this);
}

} // namespace Velto::UI
