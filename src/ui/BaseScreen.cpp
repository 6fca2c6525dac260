/*
 * Takes a screen from creation through its fades. Awake caches the canvas, the group and the
 * manager, registers through SubscribeScreen, then switches the screen off or starts a fade-in.
 * Each transition starts a coroutine that writes the alpha once per frame, with the subclass hooks
 * called before and after. The canvas and the group are looked up through their references at each
 * use, so an absent one is skipped.
 */
#include "ui/BaseScreen.hpp"

#include "core/Duration.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "ui/UIManager.hpp"

namespace Velto::UI {

void BaseScreen::Awake() {
    Engine::GameObject& object = GetGameObject();
    _canvasGroup = object.GetComponent<Engine::CanvasGroup>();
    _canvas = object.GetComponent<Engine::Canvas>();
    if (_canvasGroup.IsAbsent() || _canvas.IsAbsent())
        Engine::Log::Error("[SCREEN] Screen '" + object.GetName() +
                           "' needs a Canvas and a CanvasGroup on its own object; it cannot fade.");
    // Must be set before SubscribeScreen, because the menu and popup overrides register through
    // this reference.
    _uiManager = UIManager::Instance();
    // Screens are authored anywhere in the editor but always sit on their parent canvas's origin.
    GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    SubscribeScreen();
    OnScreenAwake();
    if (Status == UIStatus::Hide)
        SetActive(false);
    else
        TransitionIn();
}

void BaseScreen::TransitionOut() {
    StartRoutine(FadeOut());
}

void BaseScreen::TransitionIn() {
    StartRoutine(FadeIn());
}

void BaseScreen::SetActive(bool status) {
    if (Engine::Canvas* canvas = _canvas.Get())
        canvas->SetEnabled(status);
    if (Engine::CanvasGroup* group = _canvasGroup.Get())
        group->SetShown(status);
}

void BaseScreen::SetAlpha(float alpha) {
    if (Engine::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(alpha);
}

// A timer of no length would run its default one-second span, so a screen set to switch without a fade
// ends its fade in the step it starts.
bool BaseScreen::IsInstant() const {
    return _transitionTime <= 0.0f;
}

Engine::Routine BaseScreen::FadeIn() {
    SetActive(false);
    OnWillShow();
    // Only the canvas is switched on here; the group is not set to shown until the fade has ended.
    if (Engine::Canvas* canvas = _canvas.Get())
        canvas->SetEnabled(true);
    Velto::Core::Duration duration(_transitionTime, true);
    while (!IsInstant() && !duration.IsDone()) {
        SetAlpha(duration.Progress01());
        co_await Engine::WaitForNextFrame{};
    }
    OnShown();
    SetActive(true);
}

Engine::Routine BaseScreen::FadeOut() {
    SetActive(true);
    OnWillHide();
    // Comes after SetActive(true), which sets the group to shown, so the screen stops taking input
    // before it starts to fade.
    if (Engine::CanvasGroup* group = _canvasGroup.Get())
        group->Interactable = false;
    Velto::Core::Duration duration(_transitionTime, true);
    while (!IsInstant() && !duration.IsDone()) {
        // Mirrors the fade-in: a progress of 0.25 gives an alpha of 0.75.
        SetAlpha(1.0f - duration.Progress01());
        co_await Engine::WaitForNextFrame{};
    }
    SetActive(false);
    OnHidden();
}

} // namespace Velto::UI
