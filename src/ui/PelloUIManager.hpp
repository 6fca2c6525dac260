// The wardrobe screen: steppers choose the mascot's dress and, for the custom outfit, its shirt and pants;
// toggles put the hat, the watch and the shoes on or off. Every choice shows as a label and as the matching
// outfit pieces switched on. The outfit is kept in the saved profile and put back on at start.
#pragma once

#include <cstdint>
#include <string>

#include "core/EnumMembers.hpp"
#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"

class PelloUIManager : public Engine::MonoBehaviour {
public:
    // Count is the number of choices of each; the steppers never reach it.
    enum class DressType : int32_t { None = 0, DressA = 1, DressB = 2, Custom = 3, Count = 4 };
    enum class ShirtType : int32_t { None = 0, ShirtA = 1, ShirtB = 2, ShirtC = 3, Count = 4 };
    enum class PantType : int32_t { None = 0, PantA = 1, PantB = 2, PantC = 3, PantD = 4, Count = 5 };

    // Shows the pointer, puts the saved outfit back on, wires the controls and shows the current choices.
    void Start() override;

    // The names the player reads for a choice ("Dress A", "Custom"), never the code's own.
    static std::string DisplayName(DressType dress);
    static std::string DisplayName(ShirtType shirt);
    static std::string DisplayName(PantType pant);

    // Scene data: the mascot's outfit pieces.
    Engine::Ref<Engine::GameObject> PelloHatGO, PelloShoesGO, PelloWatchGO;
    Engine::Ref<Engine::GameObject> PelloDressA, PelloDressB;
    Engine::Ref<Engine::GameObject> PelloPantA, PelloPantB, PelloPantC, PelloPantD;
    Engine::Ref<Engine::GameObject> PelloShirtA, PelloShirtB, PelloShirtC;
    // Scene data: the shirt and pants choosers, shown only for the custom outfit.
    Engine::Ref<Engine::GameObject> ShirtPanelGO, PantPanelGO;
    // Scene data: the controls.
    Engine::Ref<Engine::Text> DressText, ShirtText, PantText;
    Engine::Ref<Engine::Button> DressLeftBtn, DressRightBtn, ShirtLeftBtn, ShirtRightBtn, PantLeftBtn,
        PantRightBtn;
    Engine::Ref<Engine::Toggle> HatToggle, WatchToggle, ShoesToggle;

    ::PelloUIManager::DressType CurDressType = DressType::None;
    ::PelloUIManager::ShirtType CurShirtType = ShirtType::None;
    ::PelloUIManager::PantType CurPantType = PantType::None;

private:
    // change: choices to move by; the result stops at the first and the last choice.
    void ApplyDressTypeChange(int change);
    void ApplyShirtTypeChange(int change);
    void ApplyPantTypeChange(int change);
    void UpdateDressState();
    // The accessories follow their toggles only when a toggle changes.
    void UpdatePelloHatState();
    void UpdatePelloWatchState();
    void UpdatePelloShoesState();
    // The outfit as the saved profile keeps it, and back.
    void RestoreOutfit();
    void KeepOutfit() const;

    void BindStepper(const Engine::Ref<Engine::Button>& button, void (PelloUIManager::*apply)(int),
                     int change);
    void BindToggle(const Engine::Ref<Engine::Toggle>& toggle, void (PelloUIManager::*update)());
};

template <> struct Velto::Core::EnumMembers<PelloUIManager::DressType> {
    using E = PelloUIManager::DressType;
    static constexpr EnumMember<E> Members[] = {{E::None, "None"},
                                                {E::DressA, "DressA"},
                                                {E::DressB, "DressB"},
                                                {E::Custom, "Custom"},
                                                {E::Count, "Count"}};
};

template <> struct Velto::Core::EnumMembers<PelloUIManager::ShirtType> {
    using E = PelloUIManager::ShirtType;
    static constexpr EnumMember<E> Members[] = {{E::None, "None"},
                                                {E::ShirtA, "ShirtA"},
                                                {E::ShirtB, "ShirtB"},
                                                {E::ShirtC, "ShirtC"},
                                                {E::Count, "Count"}};
};

template <> struct Velto::Core::EnumMembers<PelloUIManager::PantType> {
    using E = PelloUIManager::PantType;
    static constexpr EnumMember<E> Members[] = {{E::None, "None"},   {E::PantA, "PantA"},
                                                {E::PantB, "PantB"}, {E::PantC, "PantC"},
                                                {E::PantD, "PantD"}, {E::Count, "Count"}};
};
