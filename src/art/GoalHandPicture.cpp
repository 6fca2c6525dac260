#include "art/GoalHandPicture.hpp"

#include <algorithm>
#include <mutex>

#include "art/SeededRandom.hpp"

namespace Velto::Art {

namespace {

Shape Scaled(const Shape& shape, float scale, Vector2 offset) {
    const Box2& box = shape.Bounds();
    return Shape([shape, scale, offset](Vector2 p) { return shape.Distance((p - offset) / scale) * scale; },
                 {box.Min * scale + offset, box.Max * scale + offset});
}

// The middle of the print's box, so a card can centre the hand.
const Vector2 PrintMiddle{-0.09f, 0.06f};

// The hand's base colour inside an outline `outline` wide (none at 0), before any paint.
void FillGoalHand(PictureCanvas& canvas, const PictureCanvas::SampledShape& hand, const Color& base,
                  float outline) {
    if (outline > 0.0f)
        canvas.Fill(hand, outline, Palette::Outline);
    canvas.Fill(hand, 0.0f, base);
}

struct CardBlank {
    PictureCanvas Canvas;
    PictureCanvas::SampledShape Hand;
};

} // namespace

void GoalHandPicture::PaintHand(PictureCanvas& canvas, std::span<const Color> colors, const Color& base,
                                float scale, float outline, Vector2 offset) {
    // The hand's outline is costly to evaluate and every blotch is clipped to it: evaluated once.
    const PictureCanvas::SampledShape hand =
        canvas.Sample(Scaled(HandLayout::Print().Silhouette(), scale, offset));
    FillGoalHand(canvas, hand, base, outline);
    PaintColours(canvas, hand, colors, scale, offset);
}

void GoalHandPicture::PaintColours(PictureCanvas& canvas, const PictureCanvas::SampledShape& hand,
                                   std::span<const Color> colors, float scale, Vector2 offset) {
    if (colors.empty())
        return;
    // The hand is dragged across the buckets in a row, so each colour takes a band from the thumb side
    // to the little finger, with blotches that spill a little into their neighbours.
    const float left = -0.55f;
    const float right = 0.38f;
    const float band = (right - left) / static_cast<float>(colors.size());
    Engine::RandomSource random = SeededRandom(Engine::RandomSource::SeedOf("goal_hand") + colors.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        const float x0 = left + band * static_cast<float>(i);
        for (int blot = 0; blot < 9; ++blot) {
            // One draw per statement: the order of a call's arguments is the compiler's to choose, and the
            // page's compiler takes them the other way round. This is the order the pictures were made in.
            const float y = random.RangeExclusive(-0.5f, 0.6f);
            const float x = random.RangeExclusive(x0, x0 + band);
            const float radius = random.RangeExclusive(0.08f, 0.15f);
            const float degrees = random.RangeExclusive(0.0f, 180.0f);
            const float squash = random.RangeExclusive(0.7f, 1.0f);
            const Shape blotch =
                Shape::Ellipse(Vector2(x, y) * scale, Vector2(radius, radius * squash) * scale, degrees);
            canvas.Shadow(blotch, hand, 0.02f * scale, colors[i]);
        }
        // A solid core so every colour shows clearly even where blotches are few.
        const Shape core = Shape::RoundedBox(Vector2((x0 + band * 0.5f) * scale, 0.0f) + offset,
                                             Vector2(band * 0.32f, 0.4f) * scale, band * 0.3f * scale);
        canvas.Shadow(core, hand, 0.03f * scale, colors[i]);
    }
    // A soft shine across the palm keeps it from reading flat.
    canvas.Shadow(Scaled(Shape::Ellipse({-0.08f, -0.1f}, {0.12f, 0.2f}, -20.0f), scale, offset), hand,
                  0.08f * scale, WithAlpha(Palette::White, 0.25f));
}

DrawnPicture GoalHandPicture::Draw(std::span<const Color> colors, int width, int height) {
    const float scale = 1.45f;
    const Vector2 offset = -PrintMiddle * scale + Vector2(0.0f, 0.03f);
    // The card before its colours is the same at every level: drawn once for the card size. Only the
    // last size is kept, since the game's cards share one.
    static std::mutex blankLock;
    static std::unique_ptr<CardBlank> blank;
    const std::lock_guard<std::mutex> lock(blankLock);
    if (blank == nullptr || blank->Canvas.Width() != std::max(width, 1) ||
        blank->Canvas.Height() != std::max(height, 1)) {
        PictureCanvas canvas(width, height);
        const Shape hand = Scaled(HandLayout::Print().Silhouette(), scale, offset);
        canvas.Shadow(hand.Moved({0.03f, -0.05f}), 0.06f, WithAlpha(Palette::Outline, 0.25f));
        PictureCanvas::SampledShape sampled = canvas.Sample(hand);
        FillGoalHand(canvas, sampled, Palette::Skin, 0.03f);
        blank = std::make_unique<CardBlank>(CardBlank{std::move(canvas), std::move(sampled)});
    }
    PictureCanvas canvas = blank->Canvas;
    PaintColours(canvas, blank->Hand, colors, scale, offset);
    return canvas.ToPicture();
}

} // namespace Velto::Art
