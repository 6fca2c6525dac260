/*
 * Passes closing, registering and unregistering to the UI manager that BaseScreen::Awake stored;
 * without a live manager they do nothing.
 */
#include "ui/MenuScreen.hpp"

#include "ui/UIManager.hpp"

namespace Velto::UI {

void MenuScreen::Close() {
    if (UIManager* manager = _uiManager.Get())
        manager->HideMenu(*this);
}

void MenuScreen::SubscribeScreen() {
    if (UIManager* manager = _uiManager.Get())
        manager->SubscribeMenu(*this);
}

void MenuScreen::UnsubscribeScreen() {
    if (UIManager* manager = _uiManager.Get())
        manager->UnsubscribeMenu(*this);
}

} // namespace Velto::UI
