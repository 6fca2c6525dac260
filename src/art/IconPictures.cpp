/*
 * Draws each icon from simple shapes in code and finds the drawing for a generator id through one
 * table. Positions are picture units with the origin in the middle and y up. A drawing function
 * gets a fresh canvas and paints back to front, so the order of its calls decides what covers
 * what; a soft shadow, where there is one, goes down before the shape that casts it. The table
 * supplies both the lookup and the list of ids, and the functions share nothing but constants and
 * small helpers, so no drawing depends on an earlier one.
 */
#include "art/IconPictures.hpp"

#include <array>
#include <cmath>

#include "art/DrawingTable.hpp"
#include "art/PictureCanvas.hpp"

namespace Velto::Art {

namespace {

// Outline width in picture units. Small details pass a fraction of it, such as Line * 0.6f =
// 0.036, so that their outline does not swamp them.
constexpr float Line = 0.06f;

// A soft shadow under an icon, a little down and to the right.
void DropShadow(PictureCanvas& canvas, const Shape& shape) {
    // Call this before filling the shape, or the shadow lands on top of it. An icon of several
    // parts passes their union, which gives one even shadow instead of darker patches where
    // separate ones would overlap.
    canvas.Shadow(shape.Moved({0.03f, -0.06f}), 0.08f, WithAlpha(Palette::Outline, 0.22f));
}

// The face is 0.06 smaller than the coin and sits 0.04 higher, so the darker rim shows 0.10 wide
// at the bottom and 0.02 at the top, which makes the coin look thick.
void Coin(PictureCanvas& canvas) {
    const Shape coin = Shape::Circle({0, 0}, 0.82f);
    DropShadow(canvas, coin);
    canvas.FillOutlined(coin, Shade(Palette::Coin, 0.12f), Line);
    canvas.Fill(Shape::Circle({0, 0.04f}, 0.76f), Palette::Coin);
    canvas.Fill(Shape::Circle({0, 0.04f}, 0.56f), Shade(Palette::Coin, 0.08f));
    // A star stamped in the middle.
    std::vector<Vector2> star;
    // Ten corners 36 degrees apart, starting straight up, alternate between radius 0.4 and 0.18
    // and so give five points.
    for (int i = 0; i < 10; ++i) {
        const float angle = glm::radians(90.0f + 36.0f * static_cast<float>(i));
        const float radius = i % 2 == 0 ? 0.4f : 0.18f;
        // The 0.1 is added before the multiplication, so the upward shift grows with the radius:
        // 0.04 for an outer point, matching the centre of the face, but 0.018 for an inner corner.
        // The top point lands at (0, 0.44).
        star.push_back(Vector2(std::cos(angle), std::sin(angle) + 0.1f) * radius);
    }
    canvas.Fill(Shape::Polygon(star, 0.03f), Shade(Palette::Coin, -0.45f));
    // Radius 0.66 is midway between the inner disc's 0.56 and the face's 0.76, so the shine runs
    // along the raised ring at the upper left.
    canvas.Fill(Shape::Arc({0, 0.04f}, 0.66f, 0.07f, 100.0f, 160.0f), WithAlpha(Palette::White, 0.7f));
}

void Gem(PictureCanvas& canvas) {
    const Color pink = Color::FromHex("#FF7FB0");
    // The facets below repeat these corners as plain numbers. Moving one here means moving it
    // there too, or a facet will stick out of the gem or leave a gap.
    const std::vector<Vector2> outline{
        {-0.75f, 0.25f}, {-0.4f, 0.68f}, {0.4f, 0.68f}, {0.75f, 0.25f}, {0.0f, -0.8f}};
    const Shape gem = Shape::Polygon(outline, 0.04f);
    DropShadow(canvas, gem);
    canvas.FillOutlined(gem, pink, Line);
    // Facets: a light crown and darker pavilion sides.
    canvas.Fill(Shape::Polygon({{-0.75f, 0.25f}, {-0.4f, 0.68f}, {0.4f, 0.68f}, {0.75f, 0.25f}}),
                Shade(pink, -0.35f));
    // Only the middle and right of the lower part are painted. The left side keeps the base pink
    // from the outlined fill, which makes three tones from two polygons.
    canvas.Fill(Shape::Polygon({{-0.3f, 0.25f}, {0.3f, 0.25f}, {0.0f, -0.8f}}), Shade(pink, -0.15f));
    canvas.Fill(Shape::Polygon({{0.3f, 0.25f}, {0.75f, 0.25f}, {0.0f, -0.8f}}), Shade(pink, 0.12f));
    // A still paler facet lying on the crown, so it has to come after the crown's fill.
    canvas.Fill(Shape::Polygon({{-0.4f, 0.68f}, {-0.1f, 0.68f}, {-0.3f, 0.25f}, {-0.6f, 0.25f}}),
                Shade(pink, -0.6f));
    canvas.Fill(Shape::Circle({-0.35f, 0.45f}, 0.07f), Palette::White);
}

// Every offset, radius and rounding is multiplied by `size` while `centre` is not, so a small
// heart keeps the proportions of a big one. The lobes reach 0.06 * size past the middle line and
// therefore overlap, leaving no slit between them.
Shape Heart(Vector2 centre, float size) {
    const Shape lobes = Shape::Circle(centre + Vector2(-0.36f, 0.22f) * size, 0.42f * size)
                            .Union(Shape::Circle(centre + Vector2(0.36f, 0.22f) * size, 0.42f * size));
    const Shape point =
        Shape::Polygon({centre + Vector2(-0.76f, 0.1f) * size, centre + Vector2(0.76f, 0.1f) * size,
                        centre + Vector2(0.0f, -0.78f) * size},
                       0.04f * size);
    // The smooth union rounds off the creases that a plain union would leave where the round lobes
    // meet the straight sides of the point.
    return lobes.SmoothUnion(point, 0.12f * size);
}

void Like(PictureCanvas& canvas) {
    const Shape heart = Heart({0, 0}, 1.0f);
    DropShadow(canvas, heart);
    canvas.FillOutlined(heart, Palette::Like, Line);
    canvas.Fill(Shape::Ellipse({-0.4f, 0.32f}, {0.16f, 0.1f}, 35.0f), WithAlpha(Palette::White, 0.75f));
}

void Retry(PictureCanvas& canvas) {
    // A ring open at the upper right, its end carrying the arrow head round clockwise.
    const Shape ring = Shape::Arc({0, 0}, 0.52f, 0.2f, 70.0f, 370.0f);
    // Must equal the start angle of the ring's arc, or the head comes away from the ring's end.
    const float end = glm::radians(70.0f);
    // The middle of the ring's end, about (0.18, 0.49). It is the centre of the head's base, not
    // its sharp point.
    const Vector2 tip = 0.52f * Vector2(std::cos(end), std::sin(end));
    // The clockwise direction along the ring at that angle. The head's point goes 0.3 this way to
    // about (0.46, 0.39), which is 40 degrees round and so in the middle of the gap between 10 and
    // 70 degrees.
    const Vector2 tangent(std::sin(end), -std::cos(end));
    const Vector2 outward(std::cos(end), std::sin(end));
    const Shape head =
        Shape::Polygon({tip + outward * 0.26f, tip + tangent * 0.3f, tip - outward * 0.26f}, 0.04f);
    // Joined before outlining, so that no line is drawn where the head meets the ring.
    const Shape arrow = ring.Union(head);
    DropShadow(canvas, arrow);
    canvas.FillOutlined(arrow, Palette::White, Line);
}

void Wardrobe(PictureCanvas& canvas) {
    const Color shirt = Color::FromHex("#7FC8F8");
    const Shape body = Shape::RoundedBox({0, -0.2f}, {0.45f, 0.55f}, 0.12f);
    const Shape sleeves =
        Shape::Polygon({{-0.45f, 0.35f}, {-0.9f, 0.05f}, {-0.68f, -0.22f}, {-0.4f, -0.05f}}, 0.06f)
            .Union(Shape::Polygon({{0.45f, 0.35f}, {0.9f, 0.05f}, {0.68f, -0.22f}, {0.4f, -0.05f}}, 0.06f));
    // The neck is cut last because it has to go through both the shoulder bar and the top of the
    // body; a part added afterwards could fill it in again.
    const Shape tee = body.Union(sleeves)
                          .Union(Shape::RoundedBox({0, 0.32f}, {0.5f, 0.12f}, 0.1f))
                          .Subtract(Shape::Circle({0, 0.5f}, 0.2f));
    DropShadow(canvas, tee);
    canvas.FillOutlined(tee, shirt, Line);
    // The collar follows the lower edge of the neck cut: same centre, radius 0.21 against 0.2.
    // Change the two together.
    canvas.Fill(Shape::Arc({0, 0.5f}, 0.21f, 0.07f, 190.0f, 350.0f), Shade(shirt, 0.2f));
    // A little heart print on the chest.
    canvas.Fill(Heart({0.0f, -0.2f}, 0.28f), Palette::Accent);
}

void Arrow(PictureCanvas& canvas) {
    const Shape arrow = Shape::Polygon({{-0.7f, 0.2f},
                                        {0.05f, 0.2f},
                                        {0.05f, 0.55f},
                                        {0.75f, 0.0f},
                                        {0.05f, -0.55f},
                                        {0.05f, -0.2f},
                                        {-0.7f, -0.2f}},
                                       0.08f);
    DropShadow(canvas, arrow);
    canvas.FillOutlined(arrow, Palette::White, Line);
}

void Gear(PictureCanvas& canvas) {
    // A wheel of eight rounded teeth round a hole.
    Shape gear = Shape::Circle({0, 0}, 0.5f);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // The position needs radians for the cosine and sine, while the box takes its turn in
        // degrees; both describe the same angle, so each tooth points outwards. A tooth reaches
        // from 0.46 to 0.78 from the centre, and its inner end is buried in the wheel of radius
        // 0.5.
        const float angle = glm::radians(45.0f * static_cast<float>(tooth));
        gear = gear.Union(Shape::RoundedBox(0.62f * Vector2(std::cos(angle), std::sin(angle)), {0.16f, 0.13f},
                                            0.05f, 45.0f * static_cast<float>(tooth)));
    }
    // The hole is part of the shape and not a disc painted on top, so the background shows through
    // it.
    gear = gear.Subtract(Shape::Circle({0, 0}, 0.2f));
    DropShadow(canvas, gear);
    canvas.FillOutlined(gear, Palette::White, Line);
}

void PauseBars(PictureCanvas& canvas) {
    const Shape bars = Shape::RoundedBox({-0.25f, 0}, {0.14f, 0.55f}, 0.08f)
                           .Union(Shape::RoundedBox({0.25f, 0}, {0.14f, 0.55f}, 0.08f));
    DropShadow(canvas, bars);
    canvas.FillOutlined(bars, Palette::White, Line);
}

// The pill toggles of the settings card: the knob left on a soft track, or right on the accent.
void Pill(PictureCanvas& canvas, const Color& track, float knobX) {
    const Shape pill = Shape::RoundedBox({0, 0}, {0.9f, 0.46f}, 0.44f);
    canvas.Fill(pill, track);
    // With knobX at 0.44 or -0.44 the knob reaches 0.80 of the track's 0.9, leaving a margin of
    // 0.1 at the end, the same as above and below (0.46 - 0.36).
    const Shape knob = Shape::Circle({knobX, 0}, 0.36f);
    DropShadow(canvas, knob);
    canvas.Fill(knob, Palette::White);
}

void ToggleOff(PictureCanvas& canvas) {
    Pill(canvas, Color::FromHex("#DDD3E4"), -0.44f);
}

// Differs from the off state only in track colour and the sign of the knob's position, so the pill
// stays put when one picture replaces the other.
void ToggleOn(PictureCanvas& canvas) {
    Pill(canvas, Palette::Accent, 0.44f);
}

void Ad(PictureCanvas& canvas) {
    // A little screen with a play button: watching a clip multiplies the reward.
    const Shape screen = Shape::RoundedBox({0, -0.05f}, {0.8f, 0.58f}, 0.16f);
    DropShadow(canvas, screen);
    canvas.FillOutlined(screen, Palette::Accent, Line);
    // Shares the screen's centre, so what remains around it reads as an even frame.
    canvas.Fill(Shape::RoundedBox({0, -0.05f}, {0.66f, 0.45f}, 0.1f), Shade(Palette::Accent, -0.25f));
    canvas.FillOutlined(Shape::Polygon({{-0.2f, 0.25f}, {0.32f, -0.05f}, {-0.2f, -0.35f}}, 0.06f),
                        Palette::White, Line * 0.6f);
    canvas.Fill(Shape::Capsule({-0.25f, 0.62f}, {-0.42f, 0.85f}, 0.05f), Palette::Outline);
    canvas.Fill(Shape::Capsule({0.25f, 0.62f}, {0.42f, 0.85f}, 0.05f), Palette::Outline);
}

void Free(PictureCanvas& canvas) {
    // A gift box: the free multiply.
    const Color box = Color::FromHex("#7ED9A6");
    const Shape body = Shape::RoundedBox({0, -0.3f}, {0.62f, 0.45f}, 0.08f);
    const Shape lid = Shape::RoundedBox({0, 0.22f}, {0.74f, 0.16f}, 0.08f);
    DropShadow(canvas, body.Union(lid));
    // The bow's loops come before the lid, which hides their inner ends: these dip to about y =
    // 0.375, just under the lid's top edge at 0.38. `side` mirrors both the position and the tilt.
    for (float side : {-1.0f, 1.0f})
        canvas.FillOutlined(Shape::Ellipse({side * 0.22f, 0.5f}, {0.25f, 0.14f}, side * 30.0f),
                            Palette::Accent, Line);
    canvas.FillOutlined(body, box, Line);
    canvas.FillOutlined(lid, Shade(box, -0.15f), Line);
    // One ribbon crosses body and lid, so it follows both fills. It runs up to 0.52, past the
    // lid's top, and the knot drawn next covers the place where it meets the loops.
    canvas.Fill(Shape::RoundedBox({0, -0.1f}, {0.12f, 0.62f}, 0.02f), Palette::Accent);
    canvas.FillOutlined(Shape::Circle({0, 0.42f}, 0.1f), Palette::Accent, Line * 0.6f);
}

void DragHint(PictureCanvas& canvas) {
    // A pointing hand: the index finger up out of a loose fist, a sleeve cuff at the wrist.
    const Color skin = Palette::Skin;
    const Color crease = Shade(skin, 0.12f);
    const Shape fist = Shape::RoundedBox({0.05f, -0.3f}, {0.33f, 0.3f}, 0.2f);
    const Shape index = Shape::Capsule({-0.14f, -0.15f}, {-0.14f, 0.66f}, 0.115f);
    // The finger starts at y = -0.15, inside the fist, so the blend gives one continuous hand
    // without a seam at the knuckle.
    const Shape hand = fist.SmoothUnion(index, 0.08f);
    const Shape cuff = Shape::RoundedBox({0.07f, -0.72f}, {0.3f, 0.13f}, 0.06f);
    DropShadow(canvas, hand.Union(cuff));
    canvas.FillOutlined(cuff, Palette::Accent, Line * 0.7f);
    canvas.FillOutlined(hand, skin, Line * 0.7f);
    // The curled fingers: three rounded knuckles stacked down the fist's right side.
    for (int i = 0; i < 3; ++i) {
        // The outermost point of the knuckle's curve. The arc's centre is one radius (0.12) to the
        // left, so the curve bulges right and touches this point; the three lie at y = -0.1, -0.25
        // and -0.4.
        const Vector2 at(0.24f, -0.1f - 0.15f * static_cast<float>(i));
        canvas.Fill(Shape::Arc(at - Vector2(0.12f, 0.0f), 0.12f, 0.035f, -80.0f, 80.0f), crease);
    }
    // The thumb folded across the front.
    canvas.FillOutlined(Shape::Capsule({-0.28f, -0.42f}, {0.1f, -0.3f}, 0.085f), skin, Line * 0.5f);
    canvas.Fill(Shape::Ellipse({-0.14f, 0.58f}, {0.06f, 0.05f}), Color::FromHex("#FFE6E0"));
    // Motion marks either side of the fingertip: the hint slides left and right.
    for (float side : {-1.0f, 1.0f})
        canvas.Fill(
            Shape::Arc({-0.14f, 0.5f}, 0.3f, 0.06f, side < 0 ? 135.0f : 10.0f, side < 0 ? 170.0f : 45.0f),
            WithAlpha(Palette::White, 0.95f));
}

// Both strokes share the end (-0.18, -0.38) and the radius 0.15, so their round caps coincide and
// the bend has no notch.
void TickIcon(PictureCanvas& canvas) {
    // A chunky rounded check mark: a short stroke down into a long one up to the right.
    const Shape tick = Shape::Capsule({-0.55f, 0.05f}, {-0.18f, -0.38f}, 0.15f)
                           .Union(Shape::Capsule({-0.18f, -0.38f}, {0.6f, 0.5f}, 0.15f));
    DropShadow(canvas, tick);
    canvas.FillOutlined(tick, Palette::Accent, Line);
    canvas.Fill(Shape::Capsule({0.05f, -0.06f}, {0.42f, 0.36f}, 0.035f), WithAlpha(Palette::White, 0.6f));
}

void HatIcon(PictureCanvas& canvas) {
    // A soft bobble beanie: a rounded crown over a ribbed cuff.
    const Color wool = Color::FromHex("#FFB347");
    // The box cuts the ellipse off at y = -0.38, behind the cuff, which spans -0.53 to -0.19.
    // Uncut, the ellipse would reach -0.6 and show below the cuff.
    const Shape crown = Shape::Ellipse({0, -0.02f}, {0.62f, 0.58f})
                            .Intersect(Shape::RoundedBox({0, 0.2f}, {0.7f, 0.58f}, 0.02f));
    const Shape cuff = Shape::RoundedBox({0, -0.36f}, {0.72f, 0.17f}, 0.1f);
    const Shape bobble = Shape::Circle({0, 0.66f}, 0.17f);
    DropShadow(canvas, crown.Union(cuff).Union(bobble));
    // Bobble, crown, cuff: each later part overlaps the one before and hides its lower edge.
    canvas.FillOutlined(bobble, Palette::White, Line);
    canvas.FillOutlined(crown, wool, Line);
    canvas.FillOutlined(cuff, Shade(wool, 0.15f), Line);
    // Five ribs at x = -0.5 to 0.5 in steps of 0.25, short enough to stay within the cuff.
    for (int i = -2; i <= 2; ++i) {
        const float x = static_cast<float>(i) * 0.25f;
        canvas.Fill(Shape::Capsule({x, -0.45f}, {x, -0.27f}, 0.03f), Shade(wool, 0.3f));
    }
    canvas.Fill(Shape::Ellipse({-0.28f, 0.22f}, {0.12f, 0.07f}, 35.0f), WithAlpha(Palette::White, 0.6f));
}

void WatchIcon(PictureCanvas& canvas) {
    // A round face on a strap, the hands at ten past ten.
    const Color strap = Color::FromHex("#7FC8F8");
    const Shape band = Shape::RoundedBox({0, 0}, {0.26f, 0.86f}, 0.14f);
    const Shape face = Shape::Circle({0, 0}, 0.5f);
    DropShadow(canvas, band.Union(face));
    // The strap is one long box; the face painted over its middle leaves the two visible halves.
    canvas.FillOutlined(band, strap, Line);
    for (float y : {-0.66f, 0.66f})
        canvas.Fill(Shape::Capsule({-0.14f, y}, {0.14f, y}, 0.03f), Shade(strap, 0.25f));
    canvas.FillOutlined(face, Palette::Coin, Line);
    canvas.Fill(Shape::Circle({0, 0}, 0.38f), Palette::White);
    // The hour hand is the shorter and thicker, about 0.21 long against 0.27, so the two can be
    // told apart. The pin goes on last to cover the point where they meet.
    canvas.Fill(Shape::Capsule({0, 0}, {-0.17f, 0.12f}, 0.045f), Palette::Outline);
    canvas.Fill(Shape::Capsule({0, 0}, {0.22f, 0.16f}, 0.035f), Palette::Outline);
    canvas.Fill(Shape::Circle({0, 0}, 0.06f), Palette::Accent);
}

void ShoesIcon(PictureCanvas& canvas) {
    // A pair of sneakers side by side, the back one a little higher.
    const Color canvasShoe = Palette::Accent;
    // The higher shoe is drawn first, so the nearer one overlaps it. The shadow belongs inside the
    // loop for the same reason: the front shoe's then falls on the back shoe.
    for (const Vector2 at : {Vector2(0.12f, 0.2f), Vector2(-0.1f, -0.22f)}) {
        const Shape upper =
            Shape::RoundedBox(at + Vector2(-0.18f, 0.1f), {0.34f, 0.22f}, 0.18f)
                .SmoothUnion(Shape::Ellipse(at + Vector2(0.3f, -0.02f), {0.36f, 0.16f}), 0.1f);
        const Shape sole = Shape::RoundedBox(at + Vector2(0.06f, -0.17f), {0.66f, 0.07f}, 0.06f);
        DropShadow(canvas, upper.Union(sole));
        canvas.FillOutlined(upper, canvasShoe, Line);
        canvas.FillOutlined(sole, Palette::White, Line);
        // Laces across the instep.
        for (int i = 0; i < 3; ++i) {
            // Each lace moves 0.11 right and 0.05 down, following the instep as it slopes to the
            // toe: offsets (0.02, 0.12), (0.13, 0.07) and (0.24, 0.02).
            const Vector2 lace =
                at + Vector2(0.02f + 0.11f * static_cast<float>(i), 0.12f - 0.05f * static_cast<float>(i));
            canvas.Fill(Shape::Capsule(lace, lace + Vector2(0.06f, 0.08f), 0.022f), Palette::White);
        }
    }
}

void Confetti(PictureCanvas& canvas) {
    // A white paper strip with a crease, tinted per particle with the confetti colours.
    const Shape strip = Shape::RoundedBox({0, 0}, {0.42f, 0.8f}, 0.12f, 12.0f);
    // The colour is worked out per point: white up to x = -0.4, then greyer to the right, with a
    // mix of 0.2 at x = 0 and 0.4 at x = 0.4. It stays pale so that a tint keeps its colour.
    canvas.Fill(strip, [](Vector2 p) {
        return Mix(Palette::White, Color::FromHex("#E6E0EC"), std::clamp(p.x + 0.4f, 0.0f, 1.0f) * 0.5f);
    });
    canvas.Fill(Shape::Capsule({-0.05f, -0.7f}, {0.12f, 0.7f}, 0.025f), Color::FromHex("#EDE8F2"));
}

// To add an icon, write its function above, add a row and raise the count. Too many rows fail to
// compile, but too few compile and leave an entry with an empty key and a null function.
constexpr std::array<Drawing, 18> Icons{{
    {"icon_coin", Coin},
    {"icon_gem", Gem},
    {"icon_like", Like},
    {"icon_retry", Retry},
    {"icon_wardrobe", Wardrobe},
    {"icon_arrow", Arrow},
    {"icon_gear", Gear},
    {"icon_pause", PauseBars},
    {"toggle_off", ToggleOff},
    {"toggle_on", ToggleOn},
    {"icon_ad", Ad},
    {"icon_free", Free},
    {"hint_drag_hand", DragHint},
    {"confetti_piece", Confetti},
    {"icon_tick", TickIcon},
    {"icon_hat", HatIcon},
    {"icon_watch", WatchIcon},
    {"icon_shoes", ShoesIcon},
}};

// Built from the table at compile time, in the same order, so the listed ids cannot drift from the
// ones that can be drawn.
constexpr auto IconIds = KeysOf(Icons);

} // namespace

std::optional<DrawnPicture> IconPictures::Draw(std::string_view generator, int width, int height) {
    return DrawByKey(Icons, generator, width, height);
}

// The span looks into a constant with static lifetime and its ids are string literals, so callers
// may keep it without copying.
std::span<const std::string_view> IconPictures::Generators() {
    return IconIds;
}

} // namespace Velto::Art
