// A full screen registered with the UI manager as a menu; at most one menu is current at a time.
#pragma once

#include "ui/BaseScreen.hpp"
#include "ui/MenuScreenType.hpp"

namespace Velto::UI {

class MenuScreen : public BaseScreen {
public:
    // Hides this screen through the UI manager, so only while it is the current menu.
    void Close() override;

    // Scene data: the key this menu is looked up by.
    Velto::UI::MenuScreenType MenuScreenType = Velto::UI::MenuScreenType::Unassigned;

protected:
    void SubscribeScreen() override;
    void UnsubscribeScreen() override;
};

} // namespace Velto::UI
