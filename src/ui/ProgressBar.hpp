// Draws a value from 0 to 1 as an image fill, a horizontal or vertical scale, or a slider, and animates it
// to a new value with a smooth ease. Animated changes on one bar run one after another.
#pragma once

#include <cstdint>

#include "platform/Math.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Image;
class Slider;
} // namespace Engine

namespace Velto::UI {

class ProgressBar : public Engine::MonoBehaviour {
public:
    enum class Type : int32_t { Filled = 0, ScaleH = 1, ScaleV = 2, Slider = 3 };

    // value01 is clamped to 0..1. Without animate it is drawn at once; with animate it is an amount added
    // to whatever the bar shows when the change gets its turn, over time seconds per whole unit of change,
    // on real time or on scaled game time. The sum is not clamped.
    void SetValue01(float value01, bool animate, float time, bool useRealTime);
    // Draws value at once, unclamped.
    void SetDirectValue(float value);
    // Ends the running change and every waiting one, then draws value01 clamped to 0..1.
    void StopAndReset(float value01);
    float GetCurrentValue() const;
    void SetColor(const Engine::Color& color);
    Engine::Color GetColor() const;

    // Scene data.
    void SetType(Type type) { _type = type; }
    Type GetType() const { return _type; }
    void SetImage(Engine::Image* image);
    void SetSlider(Engine::Slider* slider);

    // Takes the image on the bar's own object when none was set.
    void Awake() override;

    // An animated change is running. Clearing it stops that change at its next frame.
    bool Animating = false;

private:
    Engine::Routine SetValueCr(float amount, float time, bool useRealTime);
    void Draw(float value);
    static void ReportBadType(Type type);

    Type _type = Type::Filled;
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Slider> _slider;
};

} // namespace Velto::UI
