/*
 * Works out how a canvas sorts and scales, and converts between screen and canvas units. Nested
 * canvases defer to their ancestors, looked up afresh on each call, so reparenting needs no update
 * step.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/InputService.hpp"

namespace Engine {

Canvas* Canvas::ParentCanvas() const {
    // Starting at the parent object keeps a canvas from finding itself, which would make the walks
    // below endless.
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

// A nested canvas without OverrideSorting ignores its own SortOrder: under a root of order 5 it
// reports 5.
int Canvas::EffectiveSortOrder() const {
    Canvas* parent = ParentCanvas();
    if (parent == nullptr || OverrideSorting)
        return SortOrder;
    return parent->EffectiveSortOrder();
}

float Canvas::ScaleFactor() const {
    if (Canvas* parent = ParentCanvas())
        return parent->ScaleFactor();
    // A non-positive reference size would break the divisions and logarithms below.
    if (!ScaleWithScreenSize || ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f)
        return 1.0f;
    const InputService& input = Runtime::Current().Service<InputService>();
    float widthRatio = static_cast<float>(input.ScreenWidth()) / ReferenceResolution.x;
    float heightRatio = static_cast<float>(input.ScreenHeight()) / ReferenceResolution.y;
    float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving cancel out. Ratios 2 and 1 at match 0.5 give
    // 2^0.5, about 1.41, not 1.5.
    float logScale = std::log2(widthRatio) * (1.0f - match) + std::log2(heightRatio) * match;
    return std::exp2(logScale);
}

Rect Canvas::ScreenRect() const {
    const InputService& input = Runtime::Current().Service<InputService>();
    float scale = ScaleFactor();
    return {0.0f, 0.0f, static_cast<float>(input.ScreenWidth()) / scale,
            static_cast<float>(input.ScreenHeight()) / scale};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const {
    return screenPoint / ScaleFactor();
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    return canvasPoint * ScaleFactor();
}

} // namespace Engine
