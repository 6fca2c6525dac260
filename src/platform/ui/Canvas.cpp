/*
 * Converts between screen pixels and canvas units and settles how nested canvases inherit scale
 * and draw order. Both conversions and both rectangles go through ScaleFactor, which climbs to the
 * root canvas, so a whole nest shares one factor. Nothing is cached here: each call climbs the
 * parents again, so reparenting or changed settings show in the next result.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/InputService.hpp"

namespace Engine {

Canvas* Canvas::ParentCanvas() const {
    // Searching from the parent object keeps a canvas from finding itself, which would leave the
    // climbs below without an end.
    GameObject* parent = GetGameObject().GetParent();
    return parent != nullptr ? parent->GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas())
        root = parent;
    return *root;
}

int Canvas::EffectiveSortOrder() const {
    Canvas* parent = ParentCanvas();
    // An overriding canvas also stops the climb for those nested in it, so they inherit its order
    // rather than the root's.
    if (parent == nullptr || OverrideSorting)
        return SortOrder;
    return parent->EffectiveSortOrder();
}

float Canvas::ScaleFactor() const {
    if (Canvas* parent = ParentCanvas())
        return parent->ScaleFactor();
    // Keeps a zero or negative reference side out of the divisions and logarithms below; one unit
    // is then one pixel.
    if (!ScaleWithScreenSize || ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f)
        return 1.0f;
    const InputService& input = Runtime::Current().Service<InputService>();
    float widthRatio = static_cast<float>(input.ScreenWidth()) / ReferenceResolution.x;
    float heightRatio = static_cast<float>(input.ScreenHeight()) / ReferenceResolution.y;
    // A 1080x2400 screen gives ratios 1.5 and 1.875; taking 1.5 makes the canvas 720x1600.
    if (ScreenMatch == ScreenMatchMode::Expand)
        return std::min(widthRatio, heightRatio);
    float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    // Ratios 2 and 0.5 at match 0.5 have logarithms 1 and -1, which cancel to a factor of 1; a
    // plain average would give 1.25.
    float logScale = std::log2(widthRatio) * (1.0f - match) + std::log2(heightRatio) * match;
    return std::exp2(logScale);
}

Rect Canvas::ScreenRect() const {
    const InputService& input = Runtime::Current().Service<InputService>();
    float scale = ScaleFactor();
    return {0.0f, 0.0f, static_cast<float>(input.ScreenWidth()) / scale,
            static_cast<float>(input.ScreenHeight()) / scale};
}

Rect Canvas::SafeRect() const {
    const Runtime& runtime = Runtime::Current();
    const SafeAreaInsets& insets = runtime.SafeArea();
    const float width = static_cast<float>(runtime.ScreenWidth());
    const float height = static_cast<float>(runtime.ScreenHeight());
    // Insets that would leave nothing between them keep the middle of the screen.
    const float left = std::clamp(static_cast<float>(insets.Left), 0.0f, width * 0.5f);
    const float right = std::clamp(static_cast<float>(insets.Right), 0.0f, width * 0.5f);
    const float bottom = std::clamp(static_cast<float>(insets.Bottom), 0.0f, height * 0.5f);
    const float top = std::clamp(static_cast<float>(insets.Top), 0.0f, height * 0.5f);
    const float scale = ScaleFactor();
    return {left / scale, bottom / scale, (width - left - right) / scale, (height - bottom - top) / scale};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const {
    return screenPoint / ScaleFactor();
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    return canvasPoint * ScaleFactor();
}

} // namespace Engine
