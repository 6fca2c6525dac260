// The settings card: music, sound and vibration switches, applied at once and kept in the saved profile,
// and "Reset progress", which asks before it starts the player again from day 1. The game stands still
// while the card is up.
#pragma once

#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Toggle.hpp"
#include "ui/MenuScreen.hpp"

namespace Velto::UI {

class SettingsScreen final : public MenuScreen {
public:
    struct Setup {
        Engine::Toggle* Music = nullptr;
        Engine::Toggle* Sound = nullptr;
        Engine::Toggle* Vibration = nullptr;
        Engine::Button* ResetProgress = nullptr;
        // The question "Start again from day 1?" with its two answers.
        Engine::GameObject* Confirm = nullptr;
        Engine::Button* ConfirmReset = nullptr;
        Engine::Button* CancelReset = nullptr;
        Engine::Button* CloseButton = nullptr;
    };

    SettingsScreen() = default;
    explicit SettingsScreen(const Setup& setup);

    void OnWillShow() override;

protected:
    void OnScreenAwake() override;
    void OnHidden() override;

private:
    void SetMusic(bool on);
    void SetSound(bool on);
    void SetVibration(bool on);
    void Reset();

    Engine::Ref<Engine::Toggle> _music, _sound, _vibration;
    Engine::Ref<Engine::Button> _resetProgress, _confirmReset, _cancelReset, _close;
    Engine::Ref<Engine::GameObject> _confirm;
};

} // namespace Velto::UI
