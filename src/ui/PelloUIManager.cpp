#include "ui/PelloUIManager.hpp"

#include <algorithm>
#include <string>

#include "platform/input/Input.hpp"
#include "player/Profile.hpp"

namespace {

// The choice change steps away from current, stopping at the first and the last real choice (never at
// Count). Wide arithmetic, so no change can wrap round.
template <class E> E Stepped(E current, int change) {
    const int64_t last = static_cast<int64_t>(E::Count) - 1;
    return static_cast<E>(std::clamp<int64_t>(static_cast<int64_t>(current) + change, 0, last));
}

template <class E> void ShowName(const Engine::Ref<Engine::Text>& label, E value) {
    Engine::SetTextIfLive(label, PelloUIManager::DisplayName(value));
}

// "None" for nothing, else the piece's word and its letter: ShirtB reads "Shirt B".
template <class E> std::string PieceName(E value, const char* piece) {
    const int32_t index = static_cast<int32_t>(value);
    if (index <= 0 || index >= static_cast<int32_t>(E::Count))
        return "None";
    return std::string(piece) + " " + static_cast<char>('A' + index - 1);
}

// A saved number outside the choices (a save from a later build, or a hand-edited one) reads as none.
template <class E> E SavedChoice(int32_t saved) {
    return saved > 0 && saved < static_cast<int32_t>(E::Count) ? static_cast<E>(saved) : E::None;
}

void SetToggle(const Engine::Ref<Engine::Toggle>& toggle, bool on) {
    if (Engine::Toggle* control = toggle.Get())
        control->SetIsOnWithoutNotify(on);
}

bool ToggleOn(const Engine::Ref<Engine::Toggle>& toggle) {
    const Engine::Toggle* control = toggle.Get();
    return control != nullptr && control->GetIsOn();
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
    RestoreOutfit();
    UpdateDressState();
    UpdatePelloHatState();
    UpdatePelloWatchState();
    UpdatePelloShoesState();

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
        control->OnValueChanged.AddListener(*this, [this, update](bool) {
            (this->*update)();
            KeepOutfit();
        });
}

std::string PelloUIManager::DisplayName(DressType dress) {
    if (dress == DressType::Custom)
        return "Custom";
    return PieceName(dress, "Dress");
}

std::string PelloUIManager::DisplayName(ShirtType shirt) {
    return PieceName(shirt, "Shirt");
}

std::string PelloUIManager::DisplayName(PantType pant) {
    return PieceName(pant, "Pants");
}

void PelloUIManager::RestoreOutfit() {
    if (!Velto::Player::Profile::Exists())
        return;
    const Velto::Player::OutfitState& outfit = Velto::Player::Profile::Instance().State().Outfit;
    CurDressType = SavedChoice<DressType>(outfit.Dress);
    CurShirtType = SavedChoice<ShirtType>(outfit.Shirt);
    CurPantType = SavedChoice<PantType>(outfit.Pant);
    SetToggle(HatToggle, outfit.Hat);
    SetToggle(WatchToggle, outfit.Watch);
    SetToggle(ShoesToggle, outfit.Shoes);
}

// The profile saves it with everything else at the next save (a pause, a level's end, quitting).
void PelloUIManager::KeepOutfit() const {
    if (!Velto::Player::Profile::Exists())
        return;
    Velto::Player::OutfitState& outfit = Velto::Player::Profile::Instance().State().Outfit;
    outfit.Dress = static_cast<int32_t>(CurDressType);
    outfit.Shirt = static_cast<int32_t>(CurShirtType);
    outfit.Pant = static_cast<int32_t>(CurPantType);
    outfit.Hat = ToggleOn(HatToggle);
    outfit.Watch = ToggleOn(WatchToggle);
    outfit.Shoes = ToggleOn(ShoesToggle);
}

void PelloUIManager::ApplyDressTypeChange(int change) {
    CurDressType = Stepped(CurDressType, change);
    UpdateDressState();
    KeepOutfit();
}

void PelloUIManager::ApplyShirtTypeChange(int change) {
    CurShirtType = Stepped(CurShirtType, change);
    UpdateDressState();
    KeepOutfit();
}

void PelloUIManager::ApplyPantTypeChange(int change) {
    CurPantType = Stepped(CurPantType, change);
    UpdateDressState();
    KeepOutfit();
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
