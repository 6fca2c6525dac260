/*
 * Turns the fill amount into what is shown, a cut-down rectangle for the linear methods and a
 * sweep angle for the radial ones.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>

#include "platform/RectTransform.hpp"

namespace Engine {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::VisibleRect(const Rect& elementRect) const {
    if (Type != ImageType::Filled)
        return elementRect;
    Rect visible = elementRect;
    if (Method == FillMethod::Horizontal) {
        visible.Width = elementRect.Width * _fillAmount;
        // Keeps the right edge fixed: with X 100, width 200 and amount 0.25, the width becomes 50
        // and X 250, so the edge stays at 300.
        if (Origin == static_cast<int>(FillOrigin::Right))
            visible.X = elementRect.X + elementRect.Width - visible.Width;
    } else if (Method == FillMethod::Vertical) {
        visible.Height = elementRect.Height * _fillAmount;
        if (Origin == static_cast<int>(FillOrigin::Top))
            visible.Y = elementRect.Y + elementRect.Height - visible.Height;
    }
    return visible;
}

float Image::FillSweepDegrees() const {
    switch (Method) {
    case FillMethod::Radial90:
        return 90.0f * _fillAmount;
    case FillMethod::Radial180:
        return 180.0f * _fillAmount;
    case FillMethod::Radial360:
        return 360.0f * _fillAmount;
    default:
        // Linear methods have no sweep, whatever their amount.
        return 0.0f;
    }
}

} // namespace Engine
