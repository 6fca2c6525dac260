/*
 * Wires the card's controls once, when the screen awakes, and refreshes the switches from the
 * stored audio state on each showing. A switch change goes to the live audio player where there is
 * one, then into the stored state, and is saved at once. Showing takes the Settings hold on the
 * game pause and hiding gives it back, so the two must stay paired.
 */
#include "ui/SettingsScreen.hpp"

#include "audio/AudioManager.hpp"
#include "audio/MusicPlayer.hpp"
#include "audio/ProfileAudio.hpp"
#include "audio/SFXPlayer.hpp"
#include "game/GameManager.hpp"
#include "player/Profile.hpp"
#include "ui/GamePause.hpp"
#include "ui/UIManager.hpp"

namespace Velto::UI {

namespace {

void SaveProfile() {
    if (Velto::Player::Profile::Exists())
        Velto::Player::Profile::Instance().SaveLocal();
}

// Sets the switch without raising its change event, so refreshing the card does not run the
// handlers and save the profile again.
void Show(const Engine::Ref<Engine::Toggle>& toggle, bool on) {
    if (Engine::Toggle* control = toggle.Get())
        control->SetIsOnWithoutNotify(on);
}

template <class Handler>
void OnToggle(const Engine::Ref<Engine::Toggle>& toggle, SettingsScreen& screen, Handler handler) {
    if (Engine::Toggle* control = toggle.Get())
        control->OnValueChanged.AddListener(screen, handler);
}

template <class Handler>
void OnClick(const Engine::Ref<Engine::Button>& button, SettingsScreen& screen, Handler handler) {
    if (Engine::Button* control = button.Get())
        control->OnClick.AddListener(screen, handler);
}

} // namespace

SettingsScreen::SettingsScreen(const Setup& setup)
    : _music(setup.Music), _sound(setup.Sound), _vibration(setup.Vibration),
      _resetProgress(setup.ResetProgress), _confirmReset(setup.ConfirmReset), _cancelReset(setup.CancelReset),
      _close(setup.CloseButton), _confirm(setup.Confirm) {}

void SettingsScreen::OnScreenAwake() {
    MenuScreen::OnScreenAwake();
    // Listeners are added here and not in OnWillShow, where each showing would add another set.
    OnToggle(_music, *this, [this](bool on) { SetMusic(on); });
    OnToggle(_sound, *this, [this](bool on) { SetSound(on); });
    OnToggle(_vibration, *this, [this](bool on) { SetVibration(on); });
    OnClick(_resetProgress, *this, [this] { Engine::SetActiveIfLive(_confirm, true); });
    OnClick(_cancelReset, *this, [this] { Engine::SetActiveIfLive(_confirm, false); });
    OnClick(_confirmReset, *this, [this] { Reset(); });
    OnClick(_close, *this, [this] { Close(); });
    Engine::SetActiveIfLive(_confirm, false);
}

void SettingsScreen::OnWillShow() {
    MenuScreen::OnWillShow();
    const Velto::Audio::AudioState& audio = Velto::Audio::ProfileAudio::State();
    Show(_music, audio.UseMusic);
    Show(_sound, audio.UseSfx);
    Show(_vibration, audio.UseVibration);
    // A question left open at the last closing does not come back with the card.
    Engine::SetActiveIfLive(_confirm, false);
    if (GamePause::Exists())
        GamePause::Instance().SetHeld(GamePause::Hold::Settings, true);
}

void SettingsScreen::OnHidden() {
    MenuScreen::OnHidden();
    if (GamePause::Exists())
        GamePause::Instance().SetHeld(GamePause::Hold::Settings, false);
}

void SettingsScreen::SetMusic(bool on) {
    // Mute is the opposite of the switch: on = true calls SetMute(false). Without a player the
    // choice is still stored below.
    if (Velto::Audio::AudioManager::Exists())
        if (Velto::Audio::MusicPlayer* music = Velto::Audio::AudioManager::Instance().MusicPlayer())
            music->SetMute(!on);
    Velto::Audio::ProfileAudio::State().UseMusic = on;
    SaveProfile();
}

void SettingsScreen::SetSound(bool on) {
    if (Velto::Audio::AudioManager::Exists())
        if (Velto::Audio::SFXPlayer* sfx = Velto::Audio::AudioManager::Instance().SFXPlayer())
            sfx->SetMute(!on);
    Velto::Audio::ProfileAudio::State().UseSfx = on;
    SaveProfile();
}

void SettingsScreen::SetVibration(bool on) {
    Velto::Audio::ProfileAudio::State().UseVibration = on;
    SaveProfile();
}

void SettingsScreen::Reset() {
    Engine::SetActiveIfLive(_confirm, false);
    Velto::Player::Profile::Instance().ResetProgress();
    // A new profile takes the configured starting balances, then the level restarts from the first one;
    // the restart also takes this screen away.
    GameManager::Instance().SetCurrency(Velto::Currency::CurrencyType::Soft, 0);
    UIManager::Instance().RestartLevel();
    // Saved last, so what is written is the profile as it stands after the reset, the currency
    // call and the restart.
    SaveProfile();
}

} // namespace Velto::UI
