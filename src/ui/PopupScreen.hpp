// An overlay registered with the UI manager as a popup; popups show and hide independently of each other
// and of the current menu.
#pragma once

#include "ui/BaseScreen.hpp"
#include "ui/PopupScreenType.hpp"

namespace Velto::UI {

class PopupScreen : public BaseScreen {
public:
    // Fades out directly, without asking the UI manager.
    void Close() override;

    // Scene data: the key this popup is looked up by.
    Velto::UI::PopupScreenType PopupScreenType = Velto::UI::PopupScreenType::Unassigned;

protected:
    void SubscribeScreen() override;
    void UnsubscribeScreen() override;
};

} // namespace Velto::UI
