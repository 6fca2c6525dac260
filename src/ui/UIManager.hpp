// The scene's one UI manager: every screen is shown and hidden through it. The screen registry half is
// ScreenRegistry; the gameplay HUD's fields and operations belong to this class beside it.
#pragma once

#include "core/SingletonBehaviour.hpp"
#include "ui/ScreenRegistry.hpp"

namespace Velto::UI {

// The registry's lists are plain members, filled from construction on, so a screen created before this
// component has run its own creation step can still register.
class UIManager : public Velto::Core::SingletonBehaviour<UIManager>, public ScreenRegistry {
public:
    // Gameplay HUD operations go here; they reach the registry's fields (such as _currentMenu, which the
    // level-closing operations clear) as members of this class. A creation step of its own runs the
    // base class's Awake first.
};

} // namespace Velto::UI
