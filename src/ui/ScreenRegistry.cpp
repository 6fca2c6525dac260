/*
 * Keeps the scene's screens in two lists, one for menus and one for popups, and finds them by a
 * linear search on their type. Screens must subscribe before they can be found by type. Menus
 * share one current slot, so showing one fades out the one before it, while popup calls only pass
 * the request to the popup itself.
 */
#include "ui/ScreenRegistry.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/EnumMembers.hpp"
#include "platform/Log.hpp"
#include "ui/HomeScreen.hpp"
#include "ui/MenuScreen.hpp"
#include "ui/PopupScreen.hpp"

namespace Velto::UI {

namespace {

// A value without a known name is logged as its number, so a bad type in scene data can still be
// traced.
template <class E> void LogMissing(E type) {
    std::optional<std::string_view> name = Velto::Core::EnumName(type);
    std::string shown = name ? std::string(*name) : std::to_string(static_cast<int32_t>(type));
    Engine::Log::Error(
        "[UI MANAGER] No Screen found of type: " + shown +
        " . Please Check that the Prefab's Screen Type is assigned correctly - Returning Null");
}

// Matches by address and keeps the order of the rest, which matters because lookups return the
// first match.
template <class T> void RemoveFirst(std::vector<Engine::Ref<T>>& list, T& screen) {
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Engine::Ref<T>& ref) { return ref == &screen; });
    if (found != list.end())
        list.erase(found);
}

// The first live screen whose type field equals type.
template <class T, class E, class Field>
T* FindFirst(const std::vector<Engine::Ref<T>>& list, E type, Field field) {
    // Entries of destroyed screens stay in the list, so each reference is checked before its type
    // is read.
    for (const Engine::Ref<T>& ref : list) {
        T* screen = ref.Get();
        if (screen != nullptr && screen->*field == type)
            return screen;
    }
    LogMissing(type);
    return nullptr;
}

} // namespace

void ScreenRegistry::SubscribeMenu(MenuScreen& menuScreen) {
    _subscribedMenus.emplace_back(menuScreen);
}

void ScreenRegistry::UnsubscribeMenu(MenuScreen& menuScreen) {
    RemoveFirst(_subscribedMenus, menuScreen);
}

void ScreenRegistry::SubscribePopup(PopupScreen& popupScreen) {
    _subscribedPopups.emplace_back(popupScreen);
}

void ScreenRegistry::UnsubscribePopup(PopupScreen& popupScreen) {
    RemoveFirst(_subscribedPopups, popupScreen);
}

MenuScreen* ScreenRegistry::GetMenuScreen(MenuScreenType type) const {
    return FindFirst(_subscribedMenus, type, &MenuScreen::MenuScreenType);
}

PopupScreen* ScreenRegistry::GetPopupScreen(PopupScreenType type) const {
    return FindFirst(_subscribedPopups, type, &PopupScreen::PopupScreenType);
}

// A type that is not registered gives a null next: the current menu still fades out and no menu is
// current afterwards.
void ScreenRegistry::ShowMenu(MenuScreenType type) {
    MenuScreen* next = GetMenuScreen(type);
    MenuScreen* current = _currentMenu.Get();
    if (next == current)
        return;
    if (current != nullptr)
        current->TransitionOut();
    // The slot is updated before the fade-in, so code that asks for the current menu during
    // TransitionIn already gets the new one.
    _currentMenu = next;
    if (next != nullptr)
        next->TransitionIn();
}

// A menu that is not current is left alone, so a late request from an old screen cannot clear its
// successor.
void ScreenRegistry::HideMenu(MenuScreen& menuScreen) {
    if (_currentMenu.Get() != &menuScreen)
        return;
    menuScreen.TransitionOut();
    _currentMenu.Reset();
}

void ScreenRegistry::HideMenu(MenuScreenType type) {
    if (MenuScreen* screen = GetMenuScreen(type))
        HideMenu(*screen);
}

// Until a caller clears the slot, ShowMenu for this same menu returns early and does not fade it
// back in.
void ScreenRegistry::HideMenu() {
    if (MenuScreen* current = _currentMenu.Get())
        current->TransitionOut();
}

void ScreenRegistry::ShowPopup(PopupScreenType type) {
    if (PopupScreen* popup = GetPopupScreen(type))
        popup->TransitionIn();
}

void ScreenRegistry::ShowPopup(PopupScreen& popupScreen) {
    popupScreen.TransitionIn();
}

void ScreenRegistry::HidePopup(PopupScreenType type) {
    if (PopupScreen* popup = GetPopupScreen(type))
        popup->TransitionOut();
}

void ScreenRegistry::HidePopup(PopupScreen& popupScreen) {
    popupScreen.TransitionOut();
}

void ScreenRegistry::HidePopup() {}

void ScreenRegistry::SetHomeScreen(HomeScreen& homeScreen) {
    _homeScreen = &homeScreen;
}

MenuScreen* ScreenRegistry::GetCurrentMenu() const {
    return _currentMenu.Get();
}

} // namespace Velto::UI
