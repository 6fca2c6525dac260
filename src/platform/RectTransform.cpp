/*
 * Resolves an anchored rectangle by finding its pivot point, then stepping back to the low corner.
 */
#include "platform/RectTransform.hpp"

namespace Engine {

Rect RectTransform::ComputeRect(const Rect& parent) const {
    Vector2 anchorLow{parent.X + parent.Width * AnchorMin.x, parent.Y + parent.Height * AnchorMin.y};
    Vector2 anchorHigh{parent.X + parent.Width * AnchorMax.x, parent.Y + parent.Height * AnchorMax.y};
    // When both anchors coincide the span is zero and the size is SizeDelta alone.
    Vector2 size = anchorHigh - anchorLow + SizeDelta;
    Vector2 reference = anchorLow + (anchorHigh - anchorLow) * Pivot;
    Vector2 pivotPoint = reference + AnchoredPosition;
    Vector2 low = pivotPoint - size * Pivot;
    return {low.x, low.y, size.x, size.y};
}

} // namespace Engine
