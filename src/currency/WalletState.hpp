// The player's currency balances, one entry per currency, with the operations that earn and spend them.
// Every gain and spend is announced through CurrencyEvents.
#pragma once

#include <cstdint>
#include <vector>

#include "currency/CurrencyState.hpp"
#include "currency/CurrencyType.hpp"

namespace Velto::Currency {

class WalletState {
public:
    // The first entry of that type; a missing one is appended with defaultAmount and no name. The reference
    // stays valid until the next entry is appended.
    CurrencyState& GetOrCreate(CurrencyType currencyType, int32_t defaultAmount);
    // Adds newCurrencyState.Amount to the balance of its type (a missing currency starts at 0) and announces
    // it as a gain, even when the amount is zero or negative.
    void Add(const CurrencyState& newCurrencyState);
    void Add(CurrencyType type, int32_t amount);
    // Pays price.Amount of price.Type when the balance allows; true when paid. A missing currency is created
    // at 0 by the check.
    bool Spend(const CurrencyState& price);
    // Sets the balance without announcing it.
    void SyncBalance(CurrencyType type, int32_t newBalance);

    // In the order the currencies were added.
    std::vector<CurrencyState> Currencies;

    bool operator==(const WalletState&) const = default;

private:
    bool CanAfford(const CurrencyState& price);
};

} // namespace Velto::Currency
