#include "ui/PelloUIManager.hpp"

#include <algorithm>
#include <string>

#include "platform/input/Input.hpp"

namespace {

// The choice change steps away from current, stopping at the first and the last real choice (never at
// Count). Wide arithmetic, so no change can wrap round.
template <class E> E Stepped(E current, int change) {
    const int64_t last = static_cast<int64_t>(E::Count) - 1;
    return static_cast<E>(std::clamp<int64_t>(static_cast<int64_t>(current) + change, 0, last));
}

template <class E> void ShowName(const Engine::Ref<Engine::Text>& label, E value) {
    Engine::SetTextIfLive(label, std::string(Velto::Core::EnumName(value).value_or("")));
}

void FollowToggle(const Engine::Ref<Engine::GameObject>& piece, const Engine::Ref<Engine::Toggle>& toggle) {
    if (const Engine::Toggle* control = toggle.Get())
        Engine::SetActiveIfLive(piece, control->GetIsOn());
}

} // namespace

void PelloUIManager::Start() {
    // The wardrobe is played with the pointer, even on a desktop build that hid or captured it.
    Engine::Input::SetCursorVisible(true);
    Engine::Input::SetCursorLocked(false);
    UpdateDressState();

    BindStepper(DressLeftBtn, &PelloUIManager::ApplyDressTypeChange, -1);
    BindStepper(DressRightBtn, &PelloUIManager::ApplyDressTypeChange, +1);
    BindStepper(ShirtLeftBtn, &PelloUIManager::ApplyShirtTypeChange, -1);
    BindStepper(ShirtRightBtn, &PelloUIManager::ApplyShirtTypeChange, +1);
    BindStepper(PantLeftBtn, &PelloUIManager::ApplyPantTypeChange, -1);
    BindStepper(PantRightBtn, &PelloUIManager::ApplyPantTypeChange, +1);

    BindToggle(HatToggle, &PelloUIManager::UpdatePelloHatState);
    BindToggle(WatchToggle, &PelloUIManager::UpdatePelloWatchState);
    BindToggle(ShoesToggle, &PelloUIManager::UpdatePelloShoesState);
}

void PelloUIManager::BindStepper(const Engine::Ref<Engine::Button>& button,
                                 void (PelloUIManager::*apply)(int), int change) {
    if (Engine::Button* control = button.Get())
        control->OnClick.AddListener(*this, [this, apply, change] { (this->*apply)(change); });
}

void PelloUIManager::BindToggle(const Engine::Ref<Engine::Toggle>& toggle, void (PelloUIManager::*update)()) {
    // The new value the toggle passes is not needed: the state is read from the toggle itself.
    if (Engine::Toggle* control = toggle.Get())
        control->OnValueChanged.AddListener(*this, [this, update](bool) { (this->*update)(); });
}

void PelloUIManager::ApplyDressTypeChange(int change) {
    CurDressType = Stepped(CurDressType, change);
    UpdateDressState();
}

void PelloUIManager::ApplyShirtTypeChange(int change) {
    CurShirtType = Stepped(CurShirtType, change);
    UpdateDressState();
}

void PelloUIManager::ApplyPantTypeChange(int change) {
    CurPantType = Stepped(CurPantType, change);
    UpdateDressState();
}

void PelloUIManager::UpdateDressState() {
    const bool custom = CurDressType == DressType::Custom;
    Engine::SetActiveIfLive(ShirtPanelGO, custom);
    Engine::SetActiveIfLive(PantPanelGO, custom);

    ShowName(DressText, CurDressType);
    ShowName(ShirtText, CurShirtType);
    ShowName(PantText, CurPantType);

    Engine::SetActiveIfLive(PelloDressA, CurDressType == DressType::DressA);
    Engine::SetActiveIfLive(PelloDressB, CurDressType == DressType::DressB);

    // The shirt and pants choices stay stored under another dress and come back with the custom outfit.
    Engine::SetActiveIfLive(PelloShirtA, custom && CurShirtType == ShirtType::ShirtA);
    Engine::SetActiveIfLive(PelloShirtB, custom && CurShirtType == ShirtType::ShirtB);
    Engine::SetActiveIfLive(PelloShirtC, custom && CurShirtType == ShirtType::ShirtC);

    Engine::SetActiveIfLive(PelloPantA, custom && CurPantType == PantType::PantA);
    Engine::SetActiveIfLive(PelloPantB, custom && CurPantType == PantType::PantB);
    Engine::SetActiveIfLive(PelloPantC, custom && CurPantType == PantType::PantC);
    Engine::SetActiveIfLive(PelloPantD, custom && CurPantType == PantType::PantD);
}

void PelloUIManager::UpdatePelloHatState() {
    FollowToggle(PelloHatGO, HatToggle);
}

void PelloUIManager::UpdatePelloWatchState() {
    FollowToggle(PelloWatchGO, WatchToggle);
}

void PelloUIManager::UpdatePelloShoesState() {
    FollowToggle(PelloShoesGO, ShoesToggle);
}
