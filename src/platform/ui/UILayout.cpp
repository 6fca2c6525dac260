/*
 * Finds where an element lies by climbing to its root canvas and composing positions and scales on
 * the way back down. Place does that walk and yields a Placement; the public methods turn it into
 * rectangles or points, or invert it to bring a screen point back into element units. Nothing is
 * cached, so each call walks the parents again and sees the current transforms.
 */
#include "platform/ui/UILayout.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/ui/Canvas.hpp"

namespace Engine {

namespace {

// Maps a level's layout coordinates to root canvas units: canvas = layout * Scale + Offset, per axis.
struct Placement {
    // The rectangle before scaling. Children anchor to this one, so a level's scale reaches them
    // through Scale and Offset alone and is not applied twice.
    Rect Layout;
    Vector2 Scale{1.0f, 1.0f};
    Vector2 Offset{0.0f, 0.0f};
    // The pivot in layout coordinates and the scale of the level above, for moving the element.
    Vector2 Pivot{0.0f, 0.0f};
    Vector2 ParentScale{1.0f, 1.0f};
    Vector2 ToCanvas(Vector2 layoutPoint) const { return layoutPoint * Scale + Offset; }
};

// What an element anchors to: its parent's rectangle, except right under a root canvas, whose elements
// keep clear of the screen's safe-area insets unless they span the whole screen.
Rect AnchorArea(const GameObject& parent, const RectTransform& rect, const Rect& parentLayout) {
    const Canvas* canvas = parent.GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->IsRootCanvas() || rect.SpansWholeScreen)
        return parentLayout;
    return canvas->SafeRect();
}

std::optional<Placement> Place(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    GameObject* parent = object.GetParent();
    // Tested before the parent, so the walk ends at a root canvas even if that object has a
    // parent. Running out of parents first means there is no canvas to measure against.
    if (canvas != nullptr && canvas->IsRootCanvas()) {
        Placement root{canvas->ScreenRect()};
        root.Pivot = root.Layout.Center();
        return root;
    }
    if (parent == nullptr)
        return std::nullopt;
    std::optional<Placement> above = Place(*parent);
    if (!above)
        return std::nullopt;
    const RectTransform* rect = object.GetRectTransform();
    // The whole placement is passed on, so such an object also reports its parent's pivot and
    // scales.
    if (rect == nullptr)
        return above;
    Placement placed;
    placed.Layout = rect->ComputeRect(AnchorArea(*parent, *rect, above->Layout));
    // The local position moves an element on top of its anchored position (a tweened slide or shine).
    Vector3 local = rect->GetLocalPosition();
    placed.Layout.X += local.x;
    placed.Layout.Y += local.y;
    // Local scale shrinks or grows the element and everything below it around its pivot.
    Vector3 scale = rect->GetLocalScale();
    Vector2 pivot{placed.Layout.X + placed.Layout.Width * rect->Pivot.x,
                  placed.Layout.Y + placed.Layout.Height * rect->Pivot.y};
    Vector2 own{scale.x, scale.y};
    placed.Pivot = pivot;
    placed.ParentScale = above->Scale;
    placed.Scale = above->Scale * own;
    // Scaling around the pivot is pivot + (p - pivot) * own, and the level above then maps that
    // result; the terms without p form the offset. With a scale above of 2, no offset above, a
    // pivot at 50 and an own scale of 0.5, Scale is 1 and Offset 50, so the pivot still lands on
    // 100, as it would unscaled.
    placed.Offset = above->Scale * pivot * (Vector2{1.0f, 1.0f} - own) + above->Offset;
    return placed;
}

} // namespace

std::optional<Rect> UILayout::CanvasRect(const GameObject& object) {
    std::optional<Placement> placed = Place(object);
    if (!placed)
        return std::nullopt;
    const Rect& layout = placed->Layout;
    Vector2 low = Vector2{layout.X, layout.Y} * placed->Scale + placed->Offset;
    Vector2 high =
        Vector2{layout.X + layout.Width, layout.Y + layout.Height} * placed->Scale + placed->Offset;
    // A negative scale swaps the corners; sorting them keeps width and height from going negative.
    Vector2 minimum = glm::min(low, high);
    Vector2 maximum = glm::max(low, high);
    return Rect{minimum.x, minimum.y, maximum.x - minimum.x, maximum.y - minimum.y};
}

std::optional<Rect> UILayout::ScreenRect(const GameObject& object) {
    std::optional<Rect> rect = CanvasRect(object);
    Canvas* canvas = RootCanvasOf(object);
    if (!rect || canvas == nullptr)
        return std::nullopt;
    float scale = canvas->ScaleFactor();
    return Rect{rect->X * scale, rect->Y * scale, rect->Width * scale, rect->Height * scale};
}

std::optional<Vector2> UILayout::ScreenToNormalized(const GameObject& object, Vector2 screenPoint) {
    std::optional<Rect> rect = ScreenRect(object);
    if (!rect || rect->Width <= 0.0f || rect->Height <= 0.0f)
        return std::nullopt;
    // Not clamped: a point outside the rectangle gives fractions below 0 or above 1.
    return Vector2{(screenPoint.x - rect->X) / rect->Width, (screenPoint.y - rect->Y) / rect->Height};
}

std::optional<Vector2> UILayout::PivotScreenPoint(const GameObject& object) {
    std::optional<Placement> placed = Place(object);
    Canvas* canvas = RootCanvasOf(object);
    if (!placed || canvas == nullptr)
        return std::nullopt;
    return canvas->CanvasToScreen(placed->ToCanvas(placed->Pivot));
}

std::optional<Vector2> UILayout::ScreenToLocal(const GameObject& object, Vector2 screenPoint) {
    std::optional<Placement> placed = Place(object);
    Canvas* canvas = RootCanvasOf(object);
    if (!placed || canvas == nullptr || placed->Scale.x == 0.0f || placed->Scale.y == 0.0f)
        return std::nullopt;
    Vector2 canvasPoint = canvas->ScreenToCanvas(screenPoint);
    // Divides by the full scale, the element's own included, hence the zero check above. At scale
    // 2, a point 30 canvas units right of the pivot is 15 local units away.
    return (canvasPoint - placed->ToCanvas(placed->Pivot)) / placed->Scale;
}

bool UILayout::MovePivotTo(GameObject& object, Vector2 screenPoint) {
    RectTransform* rect = object.GetRectTransform();
    std::optional<Placement> placed = Place(object);
    Canvas* canvas = RootCanvasOf(object);
    if (rect == nullptr || !placed || canvas == nullptr || placed->ParentScale.x == 0.0f ||
        placed->ParentScale.y == 0.0f)
        return false;
    Vector2 shift = canvas->ScreenToCanvas(screenPoint) - placed->ToCanvas(placed->Pivot);
    // Uses the scale of the levels above only, because the element's own scale leaves its pivot in
    // place. With a parent scale of 2, a shift of 60 canvas units adds 30 to the anchored
    // position.
    rect->AnchoredPosition += shift / placed->ParentScale;
    return true;
}

Canvas* UILayout::RootCanvasOf(const GameObject& object) {
    // The nearest canvas may be a nested one, so its root is what gets returned.
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas != nullptr ? &canvas->RootCanvas() : nullptr;
}

} // namespace Engine
