// A currency display that follows the wallet: while enabled it counts smoothly from the old balance of its
// currency to the new one whenever that currency is gained or spent.
#pragma once

#include <cstdint>

#include "currency/CurrencyType.hpp"
#include "ui/CurrencyDisplay.hpp"

namespace Velto::Currency {

class WalletDisplay : public CurrencyDisplay {
public:
    PELLO_CLONEABLE(WalletDisplay)

    WalletDisplay() = default;
    // currencyType is scene data: the currency this display follows.
    WalletDisplay(Setup setup, CurrencyType currencyType);
    ~WalletDisplay() override;

    void OnEnable() override;
    void OnDisable() override;

    // A copy listens on its own once enabled; it never shares the original's subscriptions.
    WalletDisplay(const WalletDisplay& other);

    // Shows the balance the profile holds now, ending a count under way: when enabled, when the profile
    // has loaded and at every level reset, so the display never waits for the next change to be right.
    void UpdateCurrency();

private:
    void OnCurrencySpend(CurrencyType currencyType, int32_t previous, int32_t current);
    void OnCurrencyGain(CurrencyType currencyType, int32_t previous, int32_t current);
    // time: seconds of unscaled real time, so a slowed or paused game still finishes the count.
    Engine::Routine FromTo(int32_t start, int32_t end, float time);
    void Unsubscribe();

    static constexpr float CountSeconds = 0.5f;

    CurrencyType _currencyType = CurrencyType::Soft;
    // 0 while not subscribed.
    uint64_t _onInitComplete = 0;
    uint64_t _onCurrencySpend = 0;
    uint64_t _onCurrencyGain = 0;
};

} // namespace Velto::Currency
