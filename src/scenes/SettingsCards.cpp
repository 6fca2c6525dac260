/*
 * Assembles two full-screen cards from code, each on its own canvas root with a dim backdrop and a
 * centred panel. The settings card's controls are gathered as pointers in a Setup, which a
 * SettingsScreen on the same root receives once they all exist. The pause card is shown and hidden
 * by a GamePause on a separate object, and its settings button leads to the other card through the
 * UIManager. Each builder ends by giving its finished tree click sounds, so controls added after
 * that call would be silent.
 */
#include "scenes/SettingsCards.hpp"

#include <string>
#include <vector>

#include "art/Palette.hpp"
#include "audio/GameSounds.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "scenes/UiParts.hpp"
#include "ui/GamePause.hpp"
#include "ui/SettingsScreen.hpp"
#include "ui/UIManager.hpp"

namespace Pello {

namespace {

using Engine::GameObject;

const Engine::Color Dim{0.24f, 0.17f, 0.29f, 0.55f};

// Callers pass 55 for the pause card and 60 for the settings, which keeps the two canvases in a
// fixed order while both are showing during the hand-over from one to the other.
GameObject& CardRoot(Engine::Scene& scene, const std::string& name, int sortOrder) {
    GameObject& root = scene.CreateObject(name, Engine::TransformKind::Rect);
    UiParts::ScreenCanvas(root).SortOrder = sortOrder;
    root.AddComponent<Engine::CanvasGroup>();
    // The dim behind the card also keeps every touch off the frozen game.
    UiParts::Picture(UiParts::Backdrop(root, "Dim"), "", Dim);
    return root;
}

// The panel takes no touches itself, so one that lands between the controls goes through to the
// dim behind it and stops there.
GameObject& Card(GameObject& root, Engine::Vector2 size) {
    GameObject& card = UiParts::Rect(root, "Card", UiParts::Centre, {0, 0}, size);
    UiParts::Picture(card, "", UiParts::Panel()).RaycastTarget = false;
    return card;
}

// A row with its name on the left and a pill toggle in the accent colour on the right.
Engine::Toggle& PillToggle(GameObject& card, const std::string& name, float y) {
    // Each row is 100 units tall and BuildSettings places them 110 apart (-190, -300, -410), which
    // leaves a gap of 10; a taller row needs wider steps there.
    GameObject& row = UiParts::Rect(card, name + "Row", UiParts::TopCentre, {0, y}, {480, 100});
    UiParts::Label(UiParts::Rect(row, "Label", {0.0f, 0.5f}, {150, 0}, {280, 90}), name, 44, UiParts::Ink())
        .Alignment = Engine::TextAnchor::MiddleLeft;
    GameObject& pill = UiParts::Rect(row, name + "Toggle", {1.0f, 0.5f}, {-80, 0}, {140, 72});
    // The off picture stays in place as the track and receives the touch. The on picture fills the
    // same rectangle as the checkmark and ignores touches, so the pill is pressed the same way in
    // both states.
    Engine::Image& track = UiParts::Picture(pill, "toggle_off", UiParts::White());
    Engine::Image& on = UiParts::Picture(UiParts::Fill(pill, "On"), "toggle_on", UiParts::White());
    on.RaycastTarget = false;
    Engine::Toggle& toggle = pill.AddComponent<Engine::Toggle>();
    toggle.TargetGraphic = track;
    toggle.Checkmark = on;
    return toggle;
}

Engine::Button& TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                           Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size) {
    GameObject& object = UiParts::Rect(parent, name, anchor, position, size);
    return UiParts::CaptionButton(object, caption, 44);
}

} // namespace

void SettingsCards::Build(Engine::Scene& scene) {
    BuildPauseCard(scene);
    BuildSettings(scene);
}

void SettingsCards::BuildSettings(Engine::Scene& scene) {
    GameObject& root = CardRoot(scene, "SettingsScreen", 60);
    GameObject& card = Card(root, {560, 700});
    UiParts::Label(UiParts::Rect(card, "Title", UiParts::TopCentre, {0, -70}, {480, 90}), "Settings", 56,
                   UiParts::Ink());
    Velto::UI::SettingsScreen::Setup setup;
    setup.Music = &PillToggle(card, "Music", -190);
    setup.Sound = &PillToggle(card, "Sound", -300);
    setup.Vibration = &PillToggle(card, "Vibration", -410);

    // Quieter than the buttons: ink text on the card, no fill of its own.
    GameObject& reset = UiParts::Rect(card, "ResetProgressButton", UiParts::BottomCentre, {0, 80}, {360, 80});
    // Alpha 0 hides the picture, but unlike the panels it keeps its RaycastTarget setting, so the
    // whole rectangle can still be pressed and not just the caption.
    UiParts::Picture(reset, "", Engine::Color{1, 1, 1, 0});
    UiParts::Label(UiParts::Fill(reset, "Caption"), "Reset progress", 36, UiParts::Ink());
    setup.ResetProgress = &reset.AddComponent<Engine::Button>();

    GameObject& close = UiParts::Rect(card, "SettingsCloseButton", {1.0f, 1.0f}, {-40, -40}, {80, 80});
    setup.CloseButton = &UiParts::CaptionButton(close, "X", 44);

    // The question is a child of the root rather than of the card, and is made after it, so it
    // lies over the settings with a dim of its own that covers them.
    GameObject& confirm = UiParts::Rect(root, "ResetConfirm", UiParts::Centre, {0, 0}, {560, 380});
    UiParts::Picture(UiParts::Backdrop(confirm, "Dim"), "", Dim);
    UiParts::Picture(UiParts::Fill(confirm, "Card"), "", UiParts::Panel()).RaycastTarget = false;
    UiParts::Label(UiParts::Rect(confirm, "Question", UiParts::TopCentre, {0, -90}, {500, 110}),
                   "Start again from day 1?", 40, UiParts::Ink());
    // The two answers sit 130 units either side of the middle, so their centres are 260 apart; at
    // 220 wide each, that leaves 40 between them.
    setup.ConfirmReset =
        &TextButton(confirm, "ResetButton", "Reset", UiParts::BottomCentre, {-130, 90}, {220, 100});
    setup.CancelReset =
        &TextButton(confirm, "CancelButton", "Cancel", UiParts::BottomCentre, {130, 90}, {220, 100});
    setup.Confirm = &confirm;

    // The screen takes its setup on creation, so every pointer in it has to be filled before this
    // line.
    auto& screen = root.AddComponent<Velto::UI::SettingsScreen>(setup);
    screen.MenuScreenType = Velto::UI::MenuScreenType::Settings;
    AddClickSounds(root);
}

void SettingsCards::BuildPauseCard(Engine::Scene& scene) {
    GameObject& root = CardRoot(scene, "PauseCard", 55);
    GameObject& card = Card(root, {480, 520});
    UiParts::Label(UiParts::Rect(card, "Title", UiParts::TopCentre, {0, -80}, {400, 90}), "Paused", 56,
                   UiParts::Ink());
    Engine::Button& resume = TextButton(card, "ResumeButton", "Resume", UiParts::Centre, {0, 0}, {320, 110});
    Engine::Button& settings =
        TextButton(card, "SettingsButton", "Settings", UiParts::BottomCentre, {0, 110}, {320, 110});
    root.SetActive(false);

    // The keeper gets its own object because the card's root has just been made inactive, and a
    // component on that root would be inactive with it. It holds a pointer to the root, which it
    // needs to show the card again.
    auto& pause = scene.CreateObject("GamePause")
                      .AddComponent<Velto::UI::GamePause>(Velto::UI::GamePause::Setup{&root});
    // The lambda captures pause by reference, so the listener is registered together with pause
    // and must not be called after it is gone.
    resume.OnClick.AddListener(pause, [&pause] { pause.ShowCard(false); });
    // The settings hold the game themselves, so it stays stopped from one card to the other.
    settings.OnClick.AddListener(pause, [&pause] {
        Velto::UI::UIManager::Instance().ShowMenu(Velto::UI::MenuScreenType::Settings);
        pause.ShowCard(false);
    });
    AddClickSounds(root);
}

// Finds the controls that exist under root at the time of the call. Passing true includes inactive
// objects, which the pause card needs because its root is already switched off by then. Listeners
// add up, so a second call on the same root would play the click twice for each press.
void SettingsCards::AddClickSounds(GameObject& root) {
    std::vector<Engine::Button*> buttons;
    root.GetComponentsInChildren<Engine::Button>(buttons, true);
    for (Engine::Button* button : buttons)
        button->OnClick.AddListener(
            [] { Velto::Audio::GameSounds::PlayInUI(Velto::Audio::GameSounds::Click, 0.7f); });
    std::vector<Engine::Toggle*> toggles;
    root.GetComponentsInChildren<Engine::Toggle>(toggles, true);
    // The new value is ignored, so switching on and switching off sound the same.
    for (Engine::Toggle* toggle : toggles)
        toggle->OnValueChanged.AddListener(
            [](bool) { Velto::Audio::GameSounds::PlayInUI(Velto::Audio::GameSounds::Click, 0.7f); });
}

} // namespace Pello
