/*
 * Draws the pieces that animal pictures are assembled from, painting straight onto the caller's
 * canvas so that later calls cover earlier ones. Positions are in picture units with y pointing
 * up. FramePrint also erases, whatever was drawn there before, so eyes, noses and whiskers lying
 * over the palm have to follow it.
 */
#include "art/AnimalParts.hpp"

#include "art/HandLayout.hpp"

#include <cmath>

namespace Velto::Art::AnimalParts {

void Eye(PictureCanvas& canvas, Vector2 centre, float radius, Vector2 look) {
    canvas.FillOutlined(Shape::Circle(centre, radius), Palette::White, Line);
    // The pupil stays within the white while look is no longer than about 0.46: 0.9 * 0.46 + 0.58
    // is just under 1.
    const Vector2 pupil = centre + look * radius * 0.9f;
    canvas.Fill(Shape::Circle(pupil, radius * 0.58f), Palette::Outline);
    canvas.Fill(Shape::Circle(pupil + Vector2(-0.25f, 0.28f) * radius, radius * 0.2f), Palette::White);
    canvas.Fill(Shape::Circle(pupil + Vector2(0.22f, -0.22f) * radius, radius * 0.09f), Palette::White);
}

void ClosedEye(PictureCanvas& canvas, Vector2 centre, float radius) {
    canvas.Fill(Shape::Arc(centre, radius, 0.016f, 20.0f, 160.0f), Palette::Outline);
}

void Smile(PictureCanvas& canvas, Vector2 centre, float radius, float thickness) {
    // Lifting the arc by 0.6 radius keeps its ends near the given height, with the middle 0.4
    // radius below.
    canvas.Fill(Shape::Arc(centre + Vector2(0, radius * 0.6f), radius, thickness, 215.0f, 325.0f),
                Palette::Outline);
}

void Cheeks(PictureCanvas& canvas, Vector2 left, Vector2 right, float radius) {
    const Color blush = WithAlpha(Palette::Blush, 0.7f);
    canvas.Shadow(Shape::Ellipse(left, {radius, radius * 0.6f}), radius * 0.5f, blush);
    canvas.Shadow(Shape::Ellipse(right, {radius, radius * 0.6f}), radius * 0.5f, blush);
}

void Nose(PictureCanvas& canvas, Vector2 centre, float size, const Color& color) {
    const Shape nose =
        Shape::Polygon({centre + Vector2(-size, size * 0.45f), centre + Vector2(size, size * 0.45f),
                        centre + Vector2(0, -size * 0.7f)},
                       size * 0.35f);
    canvas.FillOutlined(nose, color, Line * 0.8f);
    canvas.Fill(Shape::Ellipse(centre + Vector2(-size * 0.3f, size * 0.3f), {size * 0.28f, size * 0.16f}),
                WithAlpha(Palette::White, 0.7f));
}

void PointedEar(PictureCanvas& canvas, Vector2 baseLeft, Vector2 baseRight, Vector2 tip, const Color& outer,
                const Color& inner) {
    canvas.FillOutlined(Shape::Polygon({baseLeft, baseRight, tip}, 0.03f), outer, Line);
    const Vector2 middle = (baseLeft + baseRight) * 0.5f;
    // Pulls a corner 38% of the way to a point 35% up the ear's middle line: with the base at
    // height 0 and the tip at 1, the inner tip lands at 0.753.
    const auto inward = [&](Vector2 p) { return p + (middle + (tip - middle) * 0.35f - p) * 0.38f; };
    canvas.Fill(Shape::Polygon({inward(baseLeft), inward(baseRight), inward(tip)}, 0.02f), inner);
}

void Whiskers(PictureCanvas& canvas, Vector2 root, float side, float length) {
    for (int i = -1; i <= 1; ++i) {
        const float angle = glm::radians(static_cast<float>(i) * 14.0f);
        const Vector2 direction(side * std::cos(angle), std::sin(angle));
        canvas.Fill(Shape::Capsule(root, root + direction * length, 0.008f, 0.005f), Palette::Outline);
    }
}

void FramePrint(PictureCanvas& canvas, const Shape& body, const Color& fur, const Color& rim,
                const std::function<void()>& extra) {
    canvas.FillOutlined(body, fur, Line);
    if (extra)
        extra();
    const Shape print = HandLayout::Print().Silhouette().Grown(0.015f);
    // Clearing after extra keeps the fur details off the print. The rim then fills a band Line
    // wide just outside the cleared area, and only within the body, so fingers reaching past it
    // get none.
    canvas.Erase(print);
    canvas.Fill(print.Grown(Line).Subtract(print).Intersect(body), rim);
}

void Gradient(PictureCanvas& canvas, const Shape& shape, const Color& top, const Color& bottom) {
    canvas.Fill(shape.Grown(Line), Palette::Outline);
    const Box2& box = shape.Bounds();
    canvas.Fill(shape, [&](Vector2 p) {
        // Runs from 0 at the top of the box to 1 at the bottom; the 1e-4 floor avoids dividing by
        // zero for a flat shape.
        const float t = (box.Max.y - p.y) / std::max(box.Max.y - box.Min.y, 1e-4f);
        return Mix(top, bottom, t);
    });
}

} // namespace Velto::Art::AnimalParts
