// A value between a minimum and a maximum, optionally whole numbers, shown by a fill rectangle and a
// handle; pressing or dragging along it sets the value while interactable.
#pragma once

#include "platform/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UIAction.hpp"

namespace Engine {

class Slider : public Selectable, public IDragHandler {
public:
    PELLO_CLONEABLE(Slider)

    enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float GetValue() const { return _value; }
    // Clamped to the range (and rounded when whole numbers); runs OnValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);

    float GetMinValue() const { return _minValue; }
    float GetMaxValue() const { return _maxValue; }
    bool GetWholeNumbers() const { return _wholeNumbers; }
    // Changing the range or the rounding re-applies it to the current value (with a notice if it moves).
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    void SetWholeNumbers(bool wholeNumbers);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEnable() override;

    UIAction<float> OnValueChanged;
    // Stretched from the start of the track to the value.
    Ref<RectTransform> FillRect;
    // Anchored at the value.
    Ref<RectTransform> HandleRect;
    SliderDirection Direction = SliderDirection::LeftToRight;

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
};

} // namespace Engine
