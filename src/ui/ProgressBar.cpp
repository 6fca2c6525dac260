/*
 * Shows one number as an image's fill, a horizontal or vertical scale, or a slider's value, as
 * _type selects. Changes are drawn at once by Draw or over time by the SetValueCr coroutine. Those
 * coroutines share the Animating flag: one holds it while it draws and the others wait for it to
 * clear. No separate copy of the value is kept; GetCurrentValue reads it back from what is
 * displayed.
 */
#include "ui/ProgressBar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Duration.hpp"
#include "core/Mathfx.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

namespace Velto::UI {

void ProgressBar::Awake() {
    if (_image.IsAbsent())
        _image = GetGameObject().GetComponent<Engine::Image>();
}

void ProgressBar::SetImage(Engine::Image* image) {
    _image = image;
}

void ProgressBar::SetSlider(Engine::Slider* slider) {
    _slider = slider;
}

// With animate, value01 is added to what the bar shows; without it, value01 is what gets drawn.
// From 0.5, a value01 of 0.25 ends at 0.75 or at 0.25.
void ProgressBar::SetValue01(float value01, bool animate, float time, bool useRealTime) {
    float clamped = std::clamp(value01, 0.0f, 1.0f);
    if (animate)
        StartRoutine(SetValueCr(clamped, time, useRealTime));
    else
        Draw(clamped);
}

void ProgressBar::SetDirectValue(float value) {
    Draw(value);
}

void ProgressBar::StopAndReset(float value01) {
    // Stops the running change and those still waiting. A stopped coroutine cannot clear Animating
    // itself, so it is cleared next; left true, it would keep later animated changes waiting for
    // good.
    StopAllRoutines();
    Animating = false;
    Draw(std::clamp(value01, 0.0f, 1.0f));
}

float ProgressBar::GetCurrentValue() const {
    switch (_type) {
    case Type::Filled:
        return _image ? _image->GetFillAmount() : 0.0f;
    case Type::ScaleH:
        return GetTransform().GetLocalScale().x;
    case Type::ScaleV:
        return GetTransform().GetLocalScale().y;
    case Type::Slider:
        return _slider ? _slider->GetValue() : 0.0f;
    }
    // Reached only when _type holds a number outside the enum, since each case returns.
    ReportBadType(_type);
    return 0.0f;
}

void ProgressBar::SetColor(const Engine::Color& color) {
    if (Engine::Image* image = _image.Get())
        image->SetColor(color);
}

Engine::Color ProgressBar::GetColor() const {
    const Engine::Image* image = _image.Get();
    return image != nullptr ? image->GetColor() : Engine::Color{};
}

Engine::Routine ProgressBar::SetValueCr(float amount, float time, bool useRealTime) {
    // Waiting changes poll rather than queue, so each starts from what the bar shows when its turn comes.
    while (Animating)
        co_await Engine::WaitForNextFrame{};
    Animating = true;
    float from = GetCurrentValue();
    float to = from + amount;
    // time is seconds per whole unit, so larger changes take longer: with time 1, going from 0.2
    // to 0.7 takes 0.5 s.
    float seconds = time * std::fabs(to - from);
    // A timer of no length would run its default one-second span, so a change that takes no time is
    // drawn at once.
    if (seconds > 0.0f) {
        Velto::Core::Duration duration(seconds, useRealTime);
        while (!duration.IsDone()) {
            // Animating may have been cleared during the wait; the change then ends and leaves the
            // bar as it is.
            if (!Animating)
                co_return;
            Draw(Velto::Core::Mathfx::Hermite(from, to, duration.Progress01()));
            co_await Engine::WaitForNextFrame{};
        }
    }
    if (!Animating)
        co_return;
    // The loop ends without drawing the finished step, so the exact end value is drawn here.
    // Clearing Animating comes last, so that the next waiting change starts from this value.
    Draw(to);
    Animating = false;
}

void ProgressBar::Draw(float value) {
    Engine::Transform& transform = GetTransform();
    switch (_type) {
    case Type::Filled:
        if (Engine::Image* image = _image.Get())
            image->SetFillAmount(value);
        return;
    case Type::ScaleH:
        // Replaces the whole scale, so anything authored on the other two axes becomes 1.
        transform.SetLocalScale({value, 1.0f, 1.0f});
        return;
    case Type::ScaleV:
        transform.SetLocalScale({1.0f, value, 1.0f});
        return;
    case Type::Slider:
        if (Engine::Slider* slider = _slider.Get())
            slider->SetValue(value);
        return;
    }
    ReportBadType(_type);
}

void ProgressBar::ReportBadType(Type type) {
    Engine::Log::Error("[PROGRESS BAR] Argument out of range: Type " +
                       std::to_string(static_cast<int32_t>(type)) +
                       " is not one of Filled, ScaleH, ScaleV, Slider.");
}

} // namespace Velto::UI
