/*
 * Add and Spend find their entry through GetOrCreate, compute the new amount with ClampedSum,
 * store it and only then announce it, so handlers already see the updated wallet. SyncBalance
 * stores the given balance as it is, with no sum and no event.
 */
#include "currency/WalletState.hpp"

#include "currency/ClampedSum.hpp"
#include "currency/CurrencyEvents.hpp"

namespace Velto::Currency {

CurrencyState& WalletState::GetOrCreate(CurrencyType currencyType, int32_t defaultAmount) {
    for (CurrencyState& currency : Currencies) {
        if (currency.Type == currencyType) {
            return currency;
        }
    }
    CurrencyState& created = Currencies.emplace_back();
    created.Type = currencyType;
    created.Amount = defaultAmount;
    return created;
}

void WalletState::Add(const CurrencyState& newCurrencyState) {
    CurrencyState& entry = GetOrCreate(newCurrencyState.Type, 0);
    const int32_t previous = entry.Amount;
    // Near the top the sum sticks: 2147483000 plus 1000 gives 2147483647.
    entry.Amount = ClampedSum(previous, newCurrencyState.Amount);
    // Subscribers may change the wallet, so the entry is not touched after this.
    CurrencyEvents::TriggerOnCurrencyGain(entry.Type, previous, entry.Amount);
}

void WalletState::Add(CurrencyType type, int32_t amount) {
    CurrencyState currency;
    currency.Type = type;
    currency.Amount = amount;
    Add(currency);
}

bool WalletState::Spend(const CurrencyState& price) {
    if (!CanAfford(price)) {
        return false;
    }
    // CanAfford has already created a missing entry, so this lookup finds it and appends nothing.
    CurrencyState& entry = GetOrCreate(price.Type, 0);
    const int32_t previous = entry.Amount;
    // Widened before the minus sign, because the negated lowest int32_t does not fit in 32 bits.
    entry.Amount = ClampedSum(previous, -static_cast<int64_t>(price.Amount));
    CurrencyEvents::TriggerOnCurrencySpend(price.Type, previous, entry.Amount);
    return true;
}

void WalletState::SyncBalance(CurrencyType type, int32_t newBalance) {
    GetOrCreate(type, 0).Amount = newBalance;
}

bool WalletState::CanAfford(const CurrencyState& price) {
    return GetOrCreate(price.Type, 0).Amount >= price.Amount;
}

} // namespace Velto::Currency
