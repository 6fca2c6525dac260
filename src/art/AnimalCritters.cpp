// The animals built around the whole print: owl, frog, fish, whale, turtle and giraffe.
#include <cmath>

#include "art/AnimalParts.hpp"
#include "art/AnimalPictures.hpp"
#include "art/HandLayout.hpp"

namespace Velto::Art::Animals {

using namespace AnimalParts;

namespace {

// A leaf: a pointed ellipse with a midrib, for branches and bushes.
void Leaf(PictureCanvas& canvas, Vector2 at, float length, float degrees, const Color& color) {
    const Shape leaf = Shape::Ellipse(at, {length, length * 0.45f}, degrees);
    canvas.FillOutlined(leaf, color, Line * 0.8f);
    const float radians = glm::radians(degrees);
    const Vector2 along(std::cos(radians), std::sin(radians));
    canvas.Fill(Shape::Capsule(at - along * length * 0.7f, at + along * length * 0.7f, 0.006f),
                Shade(color, 0.25f));
}

// A ring of light bubbles.
void Bubble(PictureCanvas& canvas, Vector2 at, float radius) {
    canvas.Fill(Shape::Circle(at, radius).Subtract(Shape::Circle(at, radius - 0.014f)),
                Color::FromHex("#7CC6EE"));
    canvas.Fill(Shape::Circle(at, radius - 0.014f), WithAlpha(Palette::White, 0.45f));
    canvas.Fill(Shape::Circle(at + Vector2(-0.3f, 0.3f) * radius, radius * 0.22f), Palette::White);
}

// Rolling water across the bottom of the picture, top at `top`.
void Waves(PictureCanvas& canvas, float top, const Color& water) {
    Shape sea = Shape::RoundedBox({0.0f, (top - 1.05f) * 0.5f}, {1.05f, (top + 1.05f) * 0.5f}, 0.0f);
    for (int i = -5; i <= 5; ++i)
        sea = sea.Union(Shape::Circle({static_cast<float>(i) * 0.2f, top}, 0.1f));
    sea = sea.Subtract(Shape::RoundedBox({0.0f, top + 0.55f}, {1.1f, 0.45f}, 0.0f));
    canvas.Fill(sea.Grown(Line), Shade(water, 0.25f));
    canvas.Fill(sea, [&](Vector2 p) {
        return Mix(water, Shade(water, 0.15f), std::clamp((top - p.y) * 1.5f, 0.0f, 1.0f));
    });
    for (int i = -4; i <= 4; i += 2)
        canvas.Fill(
            Shape::Arc({static_cast<float>(i) * 0.2f + 0.1f, top - 0.14f}, 0.06f, 0.014f, 20.0f, 160.0f),
            WithAlpha(Palette::White, 0.8f));
}

} // namespace

void Owl(PictureCanvas& canvas) {
    const Color feather = Color::FromHex("#A98BD9");
    const Color wingColor = Color::FromHex("#8C6FC4");
    const Color ring = Color::FromHex("#FFE08A");
    const Color orange = Color::FromHex("#FFA94D");
    // The branch the owl sits on, with leaves.
    canvas.FillOutlined(Shape::Capsule({-0.95f, -0.62f}, {0.95f, -0.56f}, 0.045f), Color::FromHex("#B07C5A"),
                        Line);
    Leaf(canvas, {-0.75f, -0.48f}, 0.1f, 35.0f, Color::FromHex("#7FCB7A"));
    Leaf(canvas, {0.78f, -0.44f}, 0.1f, 140.0f, Color::FromHex("#7FCB7A"));
    Leaf(canvas, {0.62f, -0.7f}, 0.08f, -30.0f, Color::FromHex("#9AD98C"));
    // Ear tufts, and the round body holding the print.
    PointedEar(canvas, {-0.5f, -0.02f}, {-0.3f, 0.08f}, {-0.55f, 0.3f}, feather, wingColor);
    PointedEar(canvas, {0.3f, 0.06f}, {0.5f, -0.04f}, {0.56f, 0.27f}, feather, wingColor);
    FramePrint(canvas, Shape::Ellipse({0.0f, -0.22f}, {0.42f, 0.36f}), feather, Shade(feather, 0.12f));
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 at(side * 0.36f, -0.3f);
        canvas.FillOutlined(Shape::Ellipse(at, {0.1f, 0.22f}, side * 12.0f), wingColor, Line);
        for (float y : {-0.2f, -0.3f, -0.4f})
            canvas.Fill(Shape::Arc({side * 0.36f, y + 0.05f}, 0.05f, 0.012f, 220.0f, 320.0f),
                        Shade(wingColor, 0.2f));
    }
    // Big round eyes inside pale rings, and a little beak.
    for (float side : {-1.0f, 1.0f}) {
        canvas.FillOutlined(Shape::Circle({side * 0.115f, -0.12f}, 0.1f), ring, Line);
        Eye(canvas, {side * 0.115f, -0.12f}, 0.068f, {0.0f, -0.15f});
    }
    canvas.FillOutlined(Shape::Polygon({{-0.04f, -0.2f}, {0.04f, -0.2f}, {0.0f, -0.29f}}, 0.012f), orange,
                        Line * 0.8f);
    // Chest feathers.
    for (const Vector2 at : {Vector2(-0.08f, -0.36f), Vector2(0.08f, -0.36f), Vector2(0.0f, -0.43f)})
        canvas.Fill(Shape::Arc(at, 0.04f, 0.012f, 200.0f, 340.0f), Palette::Outline);
    // Feet gripping the branch.
    for (float side : {-1.0f, 1.0f})
        for (int toe = -1; toe <= 1; ++toe)
            canvas.FillOutlined(Shape::Capsule({side * 0.12f, -0.52f},
                                               {side * 0.12f + static_cast<float>(toe) * 0.035f, -0.6f},
                                               0.02f),
                                orange, Line * 0.7f);
}

void Frog(PictureCanvas& canvas) {
    const Color green = Color::FromHex("#7ED36F");
    const Color darkGreen = Color::FromHex("#58B05A");
    const Color belly = Color::FromHex("#DFF5C8");
    // A lily pad with its notch, and a pink flower.
    const Shape pad = Shape::Ellipse({0.0f, -0.74f}, {0.7f, 0.2f})
                          .Subtract(Shape::Polygon({{0.1f, -0.74f}, {0.5f, -0.5f}, {0.6f, -0.64f}}, 0.01f));
    canvas.FillOutlined(pad, Color::FromHex("#6CC38A"), Line);
    canvas.Fill(pad.Grown(-0.05f).Moved({0.0f, 0.02f}), Color::FromHex("#8AD6A0"));
    for (int i = 0; i < 5; ++i) {
        const float angle = static_cast<float>(i) * 72.0f + 90.0f;
        canvas.FillOutlined(Shape::Ellipse({-0.6f + 0.05f * std::cos(glm::radians(angle)),
                                            -0.7f + 0.05f * std::sin(glm::radians(angle))},
                                           {0.06f, 0.035f}, angle),
                            Color::FromHex("#FFB7D0"), Line * 0.7f);
    }
    canvas.Fill(Shape::Circle({-0.6f, -0.7f}, 0.025f), Palette::Coin);
    // Webbed feet on the pad.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 heel(side * 0.22f, -0.56f);
        for (int toe = -1; toe <= 1; ++toe) {
            const Vector2 tip = heel + Vector2(side * 0.06f + static_cast<float>(toe) * 0.06f, -0.09f);
            canvas.FillOutlined(Shape::Capsule(heel, tip, 0.022f).Union(Shape::Circle(tip, 0.03f)), green,
                                Line * 0.7f);
        }
    }
    // A wide green head round the palm, the print showing through it.
    const Shape head = Shape::Ellipse({0.0f, -0.22f}, {0.5f, 0.32f});
    FramePrint(canvas, head, green, darkGreen, [&] {
        canvas.Fill(head.Intersect(Shape::Ellipse({0.0f, -0.5f}, {0.4f, 0.14f})), belly);
    });
    // Bulging eyes on top of the head, either side of the fingers.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 at(side * 0.4f, 0.04f);
        canvas.FillOutlined(Shape::Circle(at, 0.14f), green, Line);
        Eye(canvas, at + Vector2(0.0f, 0.01f), 0.095f, {side * -0.2f, -0.1f});
    }
    // A wide, happy mouth and round cheeks.
    Cheeks(canvas, {-0.2f, -0.25f}, {0.2f, -0.25f}, 0.06f);
    canvas.Fill(Shape::Arc({0.0f, -0.16f}, 0.17f, 0.016f, 215.0f, 325.0f), Palette::Outline);
    canvas.Fill(Shape::Circle({-0.04f, -0.08f}, 0.012f), darkGreen);
    canvas.Fill(Shape::Circle({0.04f, -0.08f}, 0.012f), darkGreen);
}

void Fish(PictureCanvas& canvas) {
    const Color body = Color::FromHex("#FFA85C");
    const Color fin = Color::FromHex("#FFC98A");
    const Color finLine = Color::FromHex("#F08A3E");
    // Sea grass swaying at the bottom.
    for (float x : {-0.75f, -0.62f, 0.7f})
        canvas.FillOutlined(Shape::Arc({x + 0.15f, -1.0f}, 0.2f, 0.05f, 100.0f, 175.0f),
                            Color::FromHex("#7CCF9A"), Line);
    // A fin membrane spread between the fingers, which become its rays, and the tail fan on the right.
    const Shape dorsal = Shape::Polygon(
        {{-0.36f, 0.0f}, {-0.32f, 0.42f}, {-0.08f, 0.56f}, {0.16f, 0.5f}, {0.34f, 0.3f}, {0.3f, 0.0f}},
        0.04f);
    canvas.FillOutlined(dorsal, WithAlpha(fin, 0.9f), Line);
    const Shape tail =
        Shape::Polygon({{0.3f, -0.24f}, {0.72f, 0.06f}, {0.62f, -0.24f}, {0.72f, -0.56f}}, 0.04f);
    canvas.FillOutlined(tail, fin, Line);
    for (float y : {0.0f, -0.24f, -0.48f})
        canvas.Fill(Shape::Capsule({0.36f, -0.24f}, {0.62f, y}, 0.009f), finLine);
    // The body round the palm, the print showing through it.
    const Shape fish = Shape::Ellipse({-0.02f, -0.22f}, {0.42f, 0.31f})
                           .SmoothUnion(Shape::Ellipse({-0.4f, -0.24f}, {0.1f, 0.12f}), 0.1f);
    FramePrint(canvas, fish, body, Shade(body, 0.15f), [&] {
        canvas.Fill(Shape::Ellipse({0.0f, -0.42f}, {0.34f, 0.12f}).Intersect(fish), Shade(body, -0.3f));
    });
    // A belly fin, a side fin, the gill, eye and puckered lips.
    canvas.FillOutlined(Shape::Ellipse({0.08f, -0.58f}, {0.13f, 0.06f}, -20.0f), fin, Line);
    canvas.FillOutlined(Shape::Ellipse({0.06f, -0.33f}, {0.09f, 0.045f}, -30.0f), fin, Line);
    canvas.Fill(Shape::Arc({-0.3f, -0.22f}, 0.14f, 0.014f, -50.0f, 50.0f), Palette::Outline);
    Eye(canvas, {-0.2f, -0.13f}, 0.075f, {-0.3f, 0.0f});
    canvas.FillOutlined(Shape::Ellipse({-0.48f, -0.26f}, {0.045f, 0.055f}), Color::FromHex("#FF8FAB"),
                        Line * 0.8f);
    canvas.Fill(Shape::Ellipse({-0.485f, -0.26f}, {0.016f, 0.028f}), Palette::Outline);
    // Scales on the body.
    for (const Vector2 at :
         {Vector2(0.12f, -0.1f), Vector2(0.2f, -0.2f), Vector2(0.12f, -0.22f), Vector2(0.2f, -0.32f)})
        canvas.Fill(Shape::Arc(at, 0.04f, 0.01f, 100.0f, 260.0f), WithAlpha(Palette::White, 0.8f));
    // Bubbles rising from the mouth.
    Bubble(canvas, {-0.62f, -0.16f}, 0.04f);
    Bubble(canvas, {-0.7f, 0.04f}, 0.055f);
    Bubble(canvas, {-0.62f, 0.3f}, 0.07f);
    Bubble(canvas, {-0.76f, 0.54f}, 0.05f);
}

void Whale(PictureCanvas& canvas) {
    const Color body = Color::FromHex("#7FA9F0");
    const Color belly = Color::FromHex("#D6E4FF");
    const Color water = Color::FromHex("#9ED8F5");
    // The spout: a fan of drops above the fingers.
    for (int i = -3; i <= 3; ++i) {
        const float angle = glm::radians(90.0f + static_cast<float>(i) * 22.0f);
        const Vector2 at = Vector2(-0.06f, 0.64f) + Vector2(std::cos(angle), std::sin(angle)) * 0.22f;
        canvas.FillOutlined(Shape::Circle(at, 0.05f - 0.004f * std::abs(static_cast<float>(i))), water,
                            Line * 0.8f);
    }
    canvas.FillOutlined(Shape::Capsule({-0.06f, 0.64f}, {-0.06f, 0.82f}, 0.035f, 0.06f), water, Line * 0.8f);
    // A big round body holding the print, narrowing into the tail and flukes on the right.
    const Shape whale = Shape::Ellipse({-0.04f, -0.24f}, {0.46f, 0.34f})
                            .SmoothUnion(Shape::Capsule({0.3f, -0.36f}, {0.66f, -0.14f}, 0.13f, 0.05f), 0.12f)
                            .Union(Shape::Ellipse({0.64f, 0.0f}, {0.08f, 0.16f}, -35.0f))
                            .Union(Shape::Ellipse({0.8f, -0.18f}, {0.08f, 0.16f}, -70.0f));
    FramePrint(canvas, whale, body, Shade(body, 0.12f), [&] {
        canvas.Fill(whale.Intersect(Shape::Ellipse({-0.06f, -0.58f}, {0.5f, 0.2f})), belly);
    });
    Waves(canvas, -0.6f, water);
    // Face on the palm: eye, smile and cheeks.
    Cheeks(canvas, {-0.21f, -0.26f}, {0.06f, -0.26f}, 0.05f);
    Eye(canvas, {-0.13f, -0.14f}, 0.06f, {-0.2f, -0.1f});
    Smile(canvas, {-0.1f, -0.28f}, 0.1f);
}

void Turtle(PictureCanvas& canvas) {
    const Color skin = Color::FromHex("#8FD17F");
    const Color rim = Color::FromHex("#6BAE5E");
    const HandLayout& hand = HandLayout::Print();
    // Seen from above: the middle finger is the neck and the head sits at its tip.
    const Vector2 head = hand.Fingers[2].Tip + Vector2(0.0f, 0.1f);
    canvas.FillOutlined(Shape::Ellipse(head, {0.11f, 0.12f}), skin, Line);
    Eye(canvas, head + Vector2(-0.045f, 0.035f), 0.03f, {0.0f, 0.3f});
    Eye(canvas, head + Vector2(0.045f, 0.035f), 0.03f, {0.0f, 0.3f});
    Smile(canvas, head + Vector2(0.0f, -0.04f), 0.04f, 0.011f);
    // Flippers at the index and ring finger tips, feet and tail below the palm.
    canvas.FillOutlined(Shape::Ellipse(hand.Fingers[1].Tip + Vector2(-0.1f, 0.02f), {0.15f, 0.07f}, 30.0f),
                        skin, Line);
    canvas.FillOutlined(Shape::Ellipse(hand.Fingers[3].Tip + Vector2(0.12f, 0.0f), {0.15f, 0.07f}, -30.0f),
                        skin, Line);
    canvas.FillOutlined(Shape::Ellipse({-0.3f, -0.52f}, {0.1f, 0.07f}, -35.0f), skin, Line);
    canvas.FillOutlined(Shape::Ellipse({0.3f, -0.52f}, {0.1f, 0.07f}, 35.0f), skin, Line);
    canvas.FillOutlined(Shape::Polygon({{-0.05f, -0.5f}, {0.05f, -0.5f}, {0.0f, -0.62f}}, 0.015f), skin,
                        Line);
    // The shell's rim round the palm and its plates drawn over the print.
    const Shape palm = hand.Palm();
    canvas.Fill(palm.Grown(0.04f).Subtract(palm.Grown(0.005f)), rim);
    canvas.Fill(palm.Grown(0.04f).Subtract(palm.Grown(0.025f)), Palette::Outline);
    const Vector2 middle = hand.PalmCentre;
    std::vector<Vector2> plate;
    for (int i = 0; i < 6; ++i) {
        const float angle = glm::radians(30.0f + 60.0f * static_cast<float>(i));
        plate.push_back(middle + Vector2(std::cos(angle), std::sin(angle)) * 0.12f);
    }
    const Shape centrePlate = Shape::Polygon(plate, 0.01f);
    canvas.Fill(centrePlate.Grown(0.007f).Subtract(centrePlate.Grown(-0.007f)),
                WithAlpha(Palette::Outline, 0.75f));
    for (const Vector2& corner : plate) {
        const Vector2 out = middle + (corner - middle) * 2.1f;
        canvas.Fill(Shape::Capsule(corner, out, 0.007f).Intersect(palm), WithAlpha(Palette::Outline, 0.75f));
    }
}

void Giraffe(PictureCanvas& canvas) {
    const Color coat = Color::FromHex("#FFD06B");
    const Color spot = Color::FromHex("#D98A3D");
    const Color muzzle = Color::FromHex("#FFEBC2");
    // The spotted neck running down out of the picture.
    const Shape neck = Shape::RoundedBox({0.0f, -0.9f}, {0.17f, 0.25f}, 0.06f);
    canvas.FillOutlined(neck, coat, Line);
    for (const Vector2 at : {Vector2(-0.08f, -0.82f), Vector2(0.09f, -0.93f), Vector2(-0.05f, -1.02f)})
        canvas.Fill(Shape::RoundedBox(at, {0.05f, 0.04f}, 0.025f, 15.0f), spot);
    // Ossicones with dark knobs, and ears sticking out sideways.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 root(side * 0.36f, 0.0f);
        const Vector2 top(side * 0.44f, 0.3f);
        canvas.FillOutlined(Shape::Capsule(root, top, 0.035f), coat, Line);
        canvas.FillOutlined(Shape::Circle(top, 0.055f), Color::FromHex("#A8672F"), Line);
        canvas.FillOutlined(Shape::Ellipse({side * 0.5f, -0.08f}, {0.13f, 0.055f}, side * 20.0f), coat, Line);
        canvas.Fill(Shape::Ellipse({side * 0.52f, -0.08f}, {0.07f, 0.025f}, side * 20.0f),
                    Color::FromHex("#FFB3A8"));
    }
    FramePrint(canvas, Shape::Ellipse({0.0f, -0.24f}, {0.42f, 0.34f}), coat, Shade(coat, 0.12f));
    // Spots on the cheeks beside the print.
    for (const Vector2 at : {Vector2(-0.36f, -0.3f), Vector2(0.37f, -0.36f), Vector2(-0.34f, -0.45f)})
        canvas.FillOutlined(Shape::RoundedBox(at, {0.045f, 0.035f}, 0.02f, 25.0f), spot, Line * 0.7f);
    // The long muzzle with nostrils under the palm.
    canvas.FillOutlined(Shape::Ellipse({0.0f, -0.55f}, {0.21f, 0.14f}), muzzle, Line);
    canvas.Fill(Shape::Ellipse({-0.07f, -0.52f}, {0.025f, 0.016f}, 20.0f), Palette::Outline);
    canvas.Fill(Shape::Ellipse({0.07f, -0.52f}, {0.025f, 0.016f}, -20.0f), Palette::Outline);
    Smile(canvas, {0.0f, -0.62f}, 0.07f, 0.012f);
    // Eyes with lashes.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 at(side * 0.11f, -0.16f);
        Eye(canvas, at, 0.06f, {0.0f, -0.1f});
        for (int lash = -1; lash <= 1; ++lash) {
            const float angle = glm::radians(90.0f + side * 30.0f + static_cast<float>(lash) * 25.0f);
            const Vector2 from = at + Vector2(std::cos(angle), std::sin(angle)) * 0.065f;
            canvas.Fill(
                Shape::Capsule(from, from + Vector2(std::cos(angle), std::sin(angle)) * 0.035f, 0.007f),
                Palette::Outline);
        }
    }
}

} // namespace Velto::Art::Animals
