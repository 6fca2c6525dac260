/*
 * Keeps a text display in step with one currency of the player's wallet. Enabling takes out three
 * subscriptions and writes the present balance; after that a gain or spend of the followed
 * currency starts a short count from the old amount to the new, while a finished profile load
 * rewrites the balance directly. The three subscription ids are shared by enabling, disabling and
 * destruction, with 0 meaning there is nothing to remove.
 */
#include "ui/WalletDisplay.hpp"

#include <cmath>
#include <string>

#include "core/Duration.hpp"
#include "core/Mathfx.hpp"
#include "currency/CurrencyEvents.hpp"
#include "player/PlayerEvents.hpp"
#include "player/Profile.hpp"

namespace Velto::Currency {

WalletDisplay::WalletDisplay(Setup setup, CurrencyType currencyType)
    : CurrencyDisplay(setup), _currencyType(currencyType) {}

WalletDisplay::WalletDisplay(const WalletDisplay& other)
    : CurrencyDisplay(other), _currencyType(other._currencyType) {}

WalletDisplay::~WalletDisplay() {
    // The hubs are static and outlive every display; a display torn down without its disable step must not
    // stay behind in them.
    Unsubscribe();
}

void WalletDisplay::OnEnable() {
    // The result is dropped on purpose: the profile is reached first because UpdateCurrency,
    // called at the end, writes nothing while no profile exists.
    Velto::Player::Profile::Instance();
    // A display enabled twice without a disable in between keeps one subscription of each.
    Unsubscribe();
    // The hubs call back through a weak reference, so a late call into a display that is gone does nothing.
    Engine::Ref<WalletDisplay> self(this);
    _onInitComplete = Velto::Player::PlayerEvents::AddOnInitComplete([self] {
        if (WalletDisplay* display = self.Get())
            display->UpdateCurrency();
    });
    _onCurrencySpend =
        CurrencyEvents::AddOnCurrencySpend([self](CurrencyType type, int32_t from, int32_t to) {
            if (WalletDisplay* display = self.Get())
                display->OnCurrencySpend(type, from, to);
        });
    _onCurrencyGain = CurrencyEvents::AddOnCurrencyGain([self](CurrencyType type, int32_t from, int32_t to) {
        if (WalletDisplay* display = self.Get())
            display->OnCurrencyGain(type, from, to);
    });
    UpdateCurrency();
}

void WalletDisplay::OnDisable() {
    Unsubscribe();
    StopAllRoutines();
}

void WalletDisplay::Unsubscribe() {
    if (_onInitComplete != 0)
        Velto::Player::PlayerEvents::RemoveOnInitComplete(_onInitComplete);
    if (_onCurrencySpend != 0)
        CurrencyEvents::RemoveOnCurrencySpend(_onCurrencySpend);
    if (_onCurrencyGain != 0)
        CurrencyEvents::RemoveOnCurrencyGain(_onCurrencyGain);
    // Clearing the ids makes a repeated call harmless, so disabling and then destroying removes
    // each subscription once.
    _onInitComplete = _onCurrencySpend = _onCurrencyGain = 0;
}

void WalletDisplay::OnCurrencySpend(CurrencyType currencyType, int32_t previous, int32_t current) {
    if (currencyType == _currencyType)
        StartRoutine(FromTo(previous, current, CountSeconds));
}

void WalletDisplay::OnCurrencyGain(CurrencyType currencyType, int32_t previous, int32_t current) {
    if (currencyType == _currencyType)
        StartRoutine(FromTo(previous, current, CountSeconds));
}

void WalletDisplay::UpdateCurrency() {
    // A count still running would write over the balance on its next frame, so it is stopped
    // before anything is read.
    StopAllRoutines();
    if (!Velto::Player::Profile::Exists())
        return;
    // Stays 0 when the wallet has no entry for this currency; otherwise the first matching entry
    // decides.
    int32_t balance = 0;
    for (const CurrencyState& state : Velto::Player::Profile::Instance().State().WalletState.Currencies)
        if (state.Type == _currencyType) {
            balance = state.Amount;
            break;
        }
    WriteAmount(std::to_string(balance));
}

Engine::Routine WalletDisplay::FromTo(int32_t start, int32_t end, float time) {
    const Velto::Core::Duration duration(time, true);
    while (!duration.IsDone()) {
        const float eased = Velto::Core::Mathfx::Hermite(static_cast<float>(start), static_cast<float>(end),
                                                         duration.Progress01());
        // Rounded down, so an eased 149.7 shows as 149. The 64-bit cast leaves room for float
        // rounding: 2147483647 becomes 2147483648 as a float, one more than int32_t holds.
        WriteAmount(std::to_string(static_cast<int64_t>(std::floor(eased))));
        co_await Engine::WaitForNextFrame{};
    }
    // The loop ends without writing the last step, so the exact end amount is written here, free
    // of float rounding.
    WriteAmount(std::to_string(end));
}

} // namespace Velto::Currency
