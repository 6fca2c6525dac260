// Announces every change of a wallet balance to whoever shows it; subscribing is safe from any thread.
#pragma once

#include <cstdint>

#include "core/MulticastEvent.hpp"
#include "currency/CurrencyType.hpp"

namespace Velto::Currency {

class CurrencyEvents {
public:
    using Event = Velto::Core::MulticastEvent<CurrencyType, int32_t, int32_t>;
    // Called with the currency, its balance before and its balance after.
    using Handler = Event::Handler;
    using SubscriptionId = Event::SubscriptionId;

    static SubscriptionId AddOnCurrencyGain(Handler handler) {
        return _onCurrencyGain.Add(std::move(handler));
    }
    static bool RemoveOnCurrencyGain(SubscriptionId id) { return _onCurrencyGain.Remove(id); }
    static SubscriptionId AddOnCurrencySpend(Handler handler) {
        return _onCurrencySpend.Add(std::move(handler));
    }
    static bool RemoveOnCurrencySpend(SubscriptionId id) { return _onCurrencySpend.Remove(id); }

    static void TriggerOnCurrencyGain(CurrencyType type, int32_t previousAmount, int32_t newAmount) {
        _onCurrencyGain.Invoke(type, previousAmount, newAmount);
    }
    static void TriggerOnCurrencySpend(CurrencyType type, int32_t previousAmount, int32_t newAmount) {
        _onCurrencySpend.Invoke(type, previousAmount, newAmount);
    }

private:
    static constinit inline Event _onCurrencyGain;
    static constinit inline Event _onCurrencySpend;
};

} // namespace Velto::Currency
