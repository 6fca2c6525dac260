/*
 * Copies the configured type, name and starting amount into a new wallet record, leaving the icon
 * behind.
 */
#include "data/CurrencyData.hpp"

namespace Velto::Data {

Velto::Currency::CurrencyState CurrencyData::GetInitialValue() const {
    Velto::Currency::CurrencyState state;
    state.Type = Type;
    state.Name = Name;
    state.Amount = InitialAmount;
    return state;
}

} // namespace Velto::Data
