// A plain screen outside the registry: it fades like every screen but never registers as a menu or popup.
#pragma once

#include "ui/BaseScreen.hpp"

namespace Velto::UI {

class HomeScreen final : public BaseScreen {};

} // namespace Velto::UI
