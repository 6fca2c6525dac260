// Base of every screen: registers the screen when it is created, shows or hides it at once by its initial
// status, and fades it in or out on real time through a fixed sequence of hooks for subclasses.
#pragma once

#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"
#include "ui/UIStatus.hpp"

namespace Engine {
class Canvas;
class CanvasGroup;
} // namespace Engine

namespace Velto::UI {

class UIManager;

class BaseScreen : public Engine::MonoBehaviour {
public:
    virtual void Refresh() {}
    virtual void Close() {}
    // At the start of each fade-in, before the canvas is switched on.
    virtual void OnWillShow() {}
    // Each call starts a fade of its own and returns at once; a running fade is not stopped, so two
    // fades write the alpha until each has ended.
    virtual void TransitionOut();
    virtual void TransitionIn();

    // Scene data: the seconds each fade lasts.
    void SetTransitionTime(float seconds) { _transitionTime = seconds; }
    float GetTransitionTime() const { return _transitionTime; }

    // The creation step: finds the canvas and group, registers, then shows or hides by Status.
    void Awake() override;

    // Scene data: the state at creation; never updated afterwards.
    UIStatus Status = UIStatus::Hide;

protected:
    BaseScreen() = default;

    // Once, during creation, after the screen has registered.
    virtual void OnScreenAwake() {}
    // At the end of a fade-in, before the screen becomes interactable.
    virtual void OnShown() {}
    virtual void OnWillHide() {}
    // At the end of a fade-out, after the canvas is switched off.
    virtual void OnHidden() {}
    virtual void SubscribeScreen() {}
    virtual void UnsubscribeScreen() {}

    Engine::Ref<UIManager> _uiManager;

private:
    void SetActive(bool status);
    void SetAlpha(float alpha);
    bool IsInstant() const;
    Engine::Routine FadeIn();
    Engine::Routine FadeOut();

    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::Canvas> _canvas;
    // Seconds of real time, so fades keep their speed whatever the game's time scale.
    float _transitionTime = 0.15f;
};

} // namespace Velto::UI
