// The screen half of the UI manager: the menus and popups of the scene by type, and which menu is current.
// It holds weak references only; the screens belong to their scene and register themselves.
#pragma once

#include <vector>

#include "platform/Ref.hpp"
#include "ui/MenuScreenType.hpp"
#include "ui/PopupScreenType.hpp"

namespace Velto::UI {

class HomeScreen;
class MenuScreen;
class PopupScreen;

class ScreenRegistry {
public:
    // No duplicate check: a screen registered twice is listed twice.
    void SubscribeMenu(MenuScreen& menuScreen);
    // Removes the first occurrence; nothing if absent.
    void UnsubscribeMenu(MenuScreen& menuScreen);
    void SubscribePopup(PopupScreen& popupScreen);
    void UnsubscribePopup(PopupScreen& popupScreen);

    // The first screen registered with that type, or nullptr with an error line. Screens destroyed since
    // they registered are passed over.
    MenuScreen* GetMenuScreen(Velto::UI::MenuScreenType type) const;
    PopupScreen* GetPopupScreen(Velto::UI::PopupScreenType type) const;

    // Makes that menu current: the previous one fades out while it fades in, in the same frames. Showing
    // the menu that is already current does nothing.
    void ShowMenu(Velto::UI::MenuScreenType type);
    // Fades the screen out and clears the current menu, only when it is the current menu.
    void HideMenu(MenuScreen& menuScreen);
    void HideMenu(Velto::UI::MenuScreenType type);
    // Fades the current menu out but keeps it current: the callers clear it themselves right after.
    void HideMenu();

    // Popups are not tracked: each shows and hides on its own, whatever else is on screen.
    void ShowPopup(Velto::UI::PopupScreenType type);
    void ShowPopup(PopupScreen& popupScreen);
    void HidePopup(Velto::UI::PopupScreenType type);
    void HidePopup(PopupScreen& popupScreen);
    // Kept for controls bound to it; hides nothing.
    void HidePopup();

    void SetHomeScreen(HomeScreen& homeScreen);

    // The menu made current by ShowMenu, or nullptr.
    MenuScreen* GetCurrentMenu() const;

protected:
    std::vector<Engine::Ref<MenuScreen>> _subscribedMenus;
    std::vector<Engine::Ref<PopupScreen>> _subscribedPopups;
    Engine::Ref<MenuScreen> _currentMenu;
    // Stored for the scene; nothing reads it.
    Engine::Ref<HomeScreen> _homeScreen;
};

} // namespace Velto::UI
