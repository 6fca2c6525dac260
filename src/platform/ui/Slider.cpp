/*
 * Changes from code, the pointer or a new range all end in Set, which constrains the value, stores
 * it, moves the fill and handle, and only then tells the listeners. Pointer input first becomes a
 * fraction of the track, then a value. The visuals are derived from the stored value and are
 * refreshed on enable too.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/ui/UILayout.hpp"

namespace Engine {

float Slider::Constrain(float value) const {
    // Either bound may be the larger one, and std::clamp needs its low bound not to exceed its
    // high bound.
    float low = std::min(_minValue, _maxValue);
    float high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    // Rounding can step outside the range, so the result is clamped again to the whole numbers
    // inside it: with 0.5 to 3.5, a value of 3.5 rounds to 4 and comes back as 3.
    if (_wholeNumbers)
        value = std::clamp(std::round(value), std::ceil(low), std::floor(high));
    return value;
}

void Slider::Set(float value, bool notify) {
    float constrained = Constrain(value);
    bool changed = constrained != _value;
    _value = constrained;
    // Runs even when the value stays the same, because a new minimum or maximum moves that value
    // to another place on the track.
    UpdateVisuals();
    if (changed && notify)
        OnValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::GetNormalizedValue() const {
    if (_maxValue == _minValue)
        return 0.0f;
    // A descending range works too, as both differences turn negative: from 10 to 0, a value of
    // 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetMinValue(float minValue) {
    _minValue = minValue;
    Set(_value, true);
}

void Slider::SetMaxValue(float maxValue) {
    _maxValue = maxValue;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    Set(_value, true);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable())
        SetFromPointer(data);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::SetFromPointer(const PointerEventData& data) {
    // The track is the fill's parent when there is one (the usual fill area), else the slider itself.
    const GameObject* track = &GetGameObject();
    // The fill itself can't serve as the track, since its rectangle changes with the value.
    if (RectTransform* fill = FillRect.Get())
        if (GameObject* area = fill->GetGameObject().GetParent())
            track = area;
    std::optional<Vector2> point = UILayout::ScreenToNormalized(*track, data.Position);
    if (!point)
        return;
    float along = 0.0f;
    switch (Direction) {
    case SliderDirection::LeftToRight:
        along = point->x;
        break;
    case SliderDirection::RightToLeft:
        along = 1.0f - point->x;
        break;
    case SliderDirection::BottomToTop:
        along = point->y;
        break;
    case SliderDirection::TopToBottom:
        along = 1.0f - point->y;
        break;
    }
    // A drag beyond the track gives a fraction below 0 or above 1, which is clamped here to the
    // nearer end.
    SetNormalizedValue(along);
}

void Slider::UpdateVisuals() {
    float normalized = GetNormalizedValue();
    bool horizontal = Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft;
    bool reversed = Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = FillRect.Get()) {
        Vector2 anchorMin{0.0f, 0.0f};
        Vector2 anchorMax{1.0f, 1.0f};
        // At 0.25 a reversed fill spans 0.75 to 1, an ordinary one 0 to 0.25.
        if (reversed)
            anchorMin[axis] = 1.0f - normalized;
        else
            anchorMax[axis] = normalized;
        fill->AnchorMin = anchorMin;
        fill->AnchorMax = anchorMax;
    }
    if (RectTransform* handle = HandleRect.Get()) {
        float at = reversed ? 1.0f - normalized : normalized;
        Vector2 anchorMin{0.0f, 0.0f};
        Vector2 anchorMax{1.0f, 1.0f};
        anchorMin[axis] = at;
        anchorMax[axis] = at;
        handle->AnchorMin = anchorMin;
        handle->AnchorMax = anchorMax;
    }
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    FillRect = map.Remap(FillRect);
    HandleRect = map.Remap(HandleRect);
}

} // namespace Engine
