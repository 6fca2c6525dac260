// A screen-space surface for UI elements. A root canvas fills the screen and scales its content from a
// 720x1280 portrait reference, matching the screen's width, its height or a blend of both, or expanding
// so the whole reference fits and the canvas grows along the screen's longer side. Its elements lay out
// inside the screen's safe area; one may opt to span the whole screen.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/RectTransform.hpp"

namespace Engine {

class Canvas : public Behaviour {
public:
    PELLO_CLONEABLE(Canvas)

    // Canvas units per screen pixel is 1 / ScaleFactor. Only a root canvas scales; a nested canvas uses
    // its root's factor.
    float ScaleFactor() const;
    // The root canvas's rectangle in canvas units: origin bottom-left, the screen's size over the factor.
    Rect ScreenRect() const;
    // The part of that rectangle clear of the screen's safe-area insets, where the elements lay out.
    Rect SafeRect() const;
    // Screen pixels (origin bottom-left) to canvas units of this canvas's root, and back.
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // The sort order this canvas draws with: its own when it is a root or overrides sorting, else its
    // parent canvas's. Higher draws on top and is hit first.
    int EffectiveSortOrder() const;

    int SortOrder = 0;
    // Nested canvases only: use SortOrder instead of the parent canvas's.
    bool OverrideSorting = false;
    // Pixels the layout is authored for.
    Vector2 ReferenceResolution{720.0f, 1280.0f};
    enum class ScreenMatchMode {
        // Blends the width and height ratios by MatchWidthOrHeight.
        MatchWidthOrHeight,
        // The smaller ratio: the reference fits whole, and the canvas is longer than it along one side.
        Expand,
    };
    ScreenMatchMode ScreenMatch = ScreenMatchMode::MatchWidthOrHeight;
    // 0 keeps the reference width across the screen, 1 the reference height; in between blends the two
    // in log space so that doubling either side counts the same.
    float MatchWidthOrHeight = 0.0f;

    // Screen-size scaling can be switched off for canvases laid out in pixels.
    bool ScaleWithScreenSize = true;

private:
    Canvas* ParentCanvas() const;
};

} // namespace Engine
