/*
 * Writes a currency amount into a label and switches label and icon on or off together. Both Set
 * forms end in WriteAmount; a label or icon the scene left out is skipped.
 */
#include "ui/CurrencyDisplay.hpp"

#include "platform/CloneMap.hpp"
#include "platform/GameObject.hpp"

namespace Velto::Currency {

CurrencyDisplay::CurrencyDisplay(Setup setup) : _amount(setup.Amount), _icon(setup.Icon) {}

void CurrencyDisplay::Set(const CurrencyState& currencyState, bool forceShow, const std::string& prefix,
                          const std::string& sufix) {
    // Nothing is put between the parts: "+", 25 and " max" give "+25 max".
    WriteAmount(prefix + std::to_string(currencyState.Amount) + sufix);
    if (forceShow)
        Show();
}

void CurrencyDisplay::Set(CurrencyType type, int32_t amount) {
    CurrencyState state;
    state.Type = type;
    state.Amount = amount;
    // A virtual call, so a subclass that overrides the longer form changes this one too.
    Set(state, false, std::string(), std::string());
}

void CurrencyDisplay::Hide() {
    SetShown(false);
}

void CurrencyDisplay::Show() {
    SetShown(true);
}

void CurrencyDisplay::RemapReferences(const Engine::CloneMap& map) {
    // Copying takes over the source's references, so each one goes through the map; a new
    // reference field needs its own line here.
    _amount = map.Remap(_amount);
    _icon = map.Remap(_icon);
}

void CurrencyDisplay::WriteAmount(const std::string& text) {
    if (Engine::Text* label = _amount.Get())
        label->SetText(text);
}

void CurrencyDisplay::SetShown(bool shown) {
    if (Engine::Text* label = _amount.Get())
        label->GetGameObject().SetActive(shown);
    if (Engine::Image* icon = _icon.Get())
        icon->GetGameObject().SetActive(shown);
}

} // namespace Velto::Currency
