// The animals whose face is the print's palm: cat, dog, fox, bear, lion and rabbit.
#include <cmath>

#include "art/AnimalParts.hpp"
#include "art/AnimalPictures.hpp"
#include "art/HandLayout.hpp"

namespace Velto::Art::Animals {

using namespace AnimalParts;

namespace {

const Vector2 LeftEye{-0.11f, -0.12f};
const Vector2 RightEye{0.11f, -0.12f};

// The usual face on the palm: two eyes, cheeks and a smile under the nose.
void PalmFace(PictureCanvas& canvas, float eyeRadius = 0.062f) {
    Cheeks(canvas, {-0.19f, -0.27f}, {0.19f, -0.27f}, 0.055f);
    Eye(canvas, LeftEye, eyeRadius);
    Eye(canvas, RightEye, eyeRadius);
}

// Two small arcs under the nose, the "w" of a cat or a rabbit.
void MouthW(PictureCanvas& canvas, Vector2 centre, float radius) {
    canvas.Fill(Shape::Arc(centre + Vector2(-radius, radius), radius, 0.013f, 200.0f, 350.0f),
                Palette::Outline);
    canvas.Fill(Shape::Arc(centre + Vector2(radius, radius), radius, 0.013f, 190.0f, 340.0f),
                Palette::Outline);
}

// A sitting body under the head with two front paws, for the cat and the bear.
void SittingBody(PictureCanvas& canvas, const Color& fur, const Color& belly) {
    Gradient(canvas, Shape::Ellipse({0.0f, -0.78f}, {0.36f, 0.24f}), Shade(fur, -0.1f), Shade(fur, 0.08f));
    canvas.Fill(Shape::Ellipse({0.0f, -0.8f}, {0.18f, 0.15f}), belly);
    for (float side : {-1.0f, 1.0f})
        canvas.FillOutlined(Shape::Ellipse({side * 0.16f, -0.93f}, {0.1f, 0.065f}), Shade(fur, -0.15f), Line);
}

} // namespace

void Cat(PictureCanvas& canvas) {
    const Color fur = Color::FromHex("#FFB36B");
    const Color stripe = Color::FromHex("#E8894A");
    const Color pink = Color::FromHex("#FFC4D0");
    // The tail curls up the right side behind the body.
    canvas.FillOutlined(Shape::Arc({0.5f, -0.62f}, 0.22f, 0.1f, -60.0f, 140.0f), fur, Line);
    canvas.Fill(Shape::Arc({0.5f, -0.62f}, 0.22f, 0.1f, 95.0f, 120.0f), stripe);
    canvas.Fill(Shape::Arc({0.5f, -0.62f}, 0.22f, 0.1f, 20.0f, 45.0f), stripe);
    SittingBody(canvas, fur, Color::FromHex("#FFF1E0"));
    PointedEar(canvas, {-0.56f, -0.06f}, {-0.31f, 0.06f}, {-0.58f, 0.34f}, fur, pink);
    PointedEar(canvas, {0.31f, 0.04f}, {0.55f, -0.08f}, {0.58f, 0.3f}, fur, pink);
    FramePrint(canvas, Shape::Ellipse({0.0f, -0.22f}, {0.46f, 0.33f}), fur, Shade(fur, 0.12f), [&] {
        for (float side : {-1.0f, 1.0f})
            canvas.Fill(Shape::Capsule({side * 0.44f, -0.16f}, {side * 0.3f, -0.2f}, 0.022f), stripe);
    });
    PalmFace(canvas);
    Whiskers(canvas, {-0.17f, -0.28f}, -1.0f, 0.26f);
    Whiskers(canvas, {0.17f, -0.28f}, 1.0f, 0.26f);
    Nose(canvas, {0.0f, -0.22f}, 0.035f, Color::FromHex("#FF8FA8"));
    MouthW(canvas, {0.0f, -0.3f}, 0.035f);
    // A ball of wool at the cat's feet.
    const Vector2 ball(-0.6f, -0.8f);
    canvas.FillOutlined(Shape::Circle(ball, 0.13f), Color::FromHex("#B8A4F0"), Line);
    for (float angle : {20.0f, 70.0f, 120.0f})
        canvas.Fill(Shape::Arc(ball + Vector2(0.04f, -0.05f), 0.1f, 0.012f, angle, angle + 80.0f),
                    Color::FromHex("#8E78D6"));
}

void Dog(PictureCanvas& canvas) {
    const Color ear = Color::FromHex("#9C6B48");
    const Color collar = Palette::Accent;
    // A bone to play with.
    const Shape bone = Shape::Capsule({0.46f, -0.78f}, {0.74f, -0.66f}, 0.035f)
                           .Union(Shape::Circle({0.44f, -0.73f}, 0.05f))
                           .Union(Shape::Circle({0.48f, -0.83f}, 0.05f))
                           .Union(Shape::Circle({0.72f, -0.61f}, 0.05f))
                           .Union(Shape::Circle({0.76f, -0.71f}, 0.05f));
    canvas.FillOutlined(bone, Color::FromHex("#FFF6E8"), Line);
    const Color face = Color::FromHex("#F2D3AC");
    FramePrint(canvas, Shape::Ellipse({0.0f, -0.22f}, {0.42f, 0.33f}), face, Shade(face, 0.12f));
    // Floppy ears hanging down both sides of the head.
    canvas.FillOutlined(Shape::Ellipse({-0.37f, -0.17f}, {0.11f, 0.26f}, -18.0f), ear, Line);
    canvas.FillOutlined(Shape::Ellipse({0.37f, -0.17f}, {0.11f, 0.26f}, 18.0f), ear, Line);
    canvas.Fill(Shape::Ellipse({-0.35f, -0.22f}, {0.05f, 0.16f}, -18.0f), Shade(ear, 0.15f));
    canvas.Fill(Shape::Ellipse({0.35f, -0.22f}, {0.05f, 0.16f}, 18.0f), Shade(ear, 0.15f));
    // Collar with a round tag under the chin.
    canvas.FillOutlined(Shape::RoundedBox({0.0f, -0.53f}, {0.24f, 0.045f}, 0.045f), collar, Line);
    canvas.FillOutlined(Shape::Circle({0.0f, -0.61f}, 0.055f), Palette::Coin, Line);
    PalmFace(canvas);
    // Tongue under a big shiny nose.
    canvas.FillOutlined(Shape::RoundedBox({0.0f, -0.37f}, {0.045f, 0.06f}, 0.045f), Color::FromHex("#FF7A93"),
                        Line);
    canvas.Fill(Shape::Ellipse({0.0f, -0.23f}, {0.065f, 0.045f}), Palette::Outline);
    canvas.Fill(Shape::Ellipse({-0.02f, -0.215f}, {0.022f, 0.012f}), Palette::White);
    Smile(canvas, {0.0f, -0.31f}, 0.07f);
}

void Fox(PictureCanvas& canvas) {
    const Color fur = Color::FromHex("#FF8F4D");
    const Color cream = Color::FromHex("#FFF4E4");
    const Color dark = Color::FromHex("#7A4B3A");
    // A big bushy tail curling up on the right, white at the tip.
    const Shape tail = Shape::Ellipse({0.5f, -0.74f}, {0.2f, 0.12f}, 20.0f)
                           .SmoothUnion(Shape::Ellipse({0.7f, -0.55f}, {0.14f, 0.2f}, -20.0f), 0.1f)
                           .SmoothUnion(Shape::Ellipse({0.76f, -0.3f}, {0.1f, 0.14f}, -10.0f), 0.08f);
    canvas.FillOutlined(tail, fur, Line);
    canvas.Fill(tail.Intersect(Shape::Circle({0.78f, -0.16f}, 0.17f)), cream);
    // Tall ears with dark tips.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 outer(side * 0.6f, -0.02f);
        const Vector2 inner(side * 0.3f, 0.08f);
        const Vector2 tip(side * 0.64f, 0.46f);
        PointedEar(canvas, side < 0 ? outer : inner, side < 0 ? inner : outer, tip, fur, cream);
        canvas.Fill(Shape::Polygon({tip, tip + (outer - tip) * 0.3f, tip + (inner - tip) * 0.3f}, 0.03f),
                    dark);
    }
    // The head: a wide face with pointed cheeks framing the palm, which shows through it.
    const Shape head = Shape::Polygon(
        {{-0.5f, 0.06f}, {0.5f, 0.06f}, {0.66f, -0.36f}, {0.0f, -0.6f}, {-0.66f, -0.36f}}, 0.05f);
    FramePrint(canvas, head, fur, Shade(fur, 0.2f), [&] {
        canvas.Fill(head.Intersect(Shape::Ellipse({-0.4f, -0.42f}, {0.3f, 0.16f}, -20.0f)), cream);
        canvas.Fill(head.Intersect(Shape::Ellipse({0.4f, -0.42f}, {0.3f, 0.16f}, 20.0f)), cream);
    });
    PalmFace(canvas, 0.058f);
    // A white snout running down to a dark nose at the chin.
    canvas.FillOutlined(Shape::Ellipse({0.0f, -0.38f}, {0.11f, 0.09f}), cream, Line);
    canvas.Fill(Shape::Ellipse({0.0f, -0.35f}, {0.045f, 0.032f}), Palette::Outline);
    canvas.Fill(Shape::Ellipse({-0.015f, -0.34f}, {0.015f, 0.009f}), Palette::White);
    Smile(canvas, {0.0f, -0.41f}, 0.045f, 0.012f);
}

void Bear(PictureCanvas& canvas) {
    const Color fur = Color::FromHex("#B98260");
    const Color tan = Color::FromHex("#F1D2AE");
    SittingBody(canvas, fur, tan);
    // A honey pot beside the bear, dripping.
    canvas.FillOutlined(Shape::RoundedBox({0.62f, -0.78f}, {0.14f, 0.13f}, 0.08f), Color::FromHex("#FFC94D"),
                        Line);
    canvas.FillOutlined(Shape::RoundedBox({0.62f, -0.64f}, {0.16f, 0.035f}, 0.03f), Color::FromHex("#E8A23C"),
                        Line);
    canvas.Fill(Shape::Capsule({0.56f, -0.66f}, {0.56f, -0.74f}, 0.022f), Color::FromHex("#E8A23C"));
    // Round ears above the cheeks.
    for (const Vector2 ear : {Vector2(-0.4f, 0.02f), Vector2(0.42f, 0.0f)}) {
        canvas.FillOutlined(Shape::Circle(ear, 0.12f), fur, Line);
        canvas.Fill(Shape::Circle(ear + Vector2(0.0f, -0.01f), 0.065f), tan);
    }
    FramePrint(canvas, Shape::Ellipse({0.0f, -0.22f}, {0.46f, 0.34f}), fur, Shade(fur, 0.12f));
    PalmFace(canvas, 0.055f);
    canvas.FillOutlined(Shape::Ellipse({0.0f, -0.3f}, {0.13f, 0.095f}), tan, Line);
    canvas.Fill(Shape::Ellipse({0.0f, -0.26f}, {0.055f, 0.038f}), Palette::Outline);
    canvas.Fill(Shape::Capsule({0.0f, -0.27f}, {0.0f, -0.33f}, 0.008f), Palette::Outline);
    Smile(canvas, {0.0f, -0.36f}, 0.05f, 0.012f);
}

void Lion(PictureCanvas& canvas) {
    const Color mane = Color::FromHex("#F08A3E");
    const Color maneLight = Color::FromHex("#FFB054");
    const Color fur = Color::FromHex("#FFD27A");
    // The mane: a ring of rounded tufts all round the print, its fingers becoming the top tufts.
    const Vector2 centre(-0.02f, -0.04f);
    const int tufts = 16;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < tufts; ++i) {
            const float angle =
                (static_cast<float>(i) + (pass == 0 ? 0.0f : 0.5f)) * 2.0f * glm::pi<float>() / tufts;
            const float radius = pass == 0 ? 0.72f : 0.64f;
            const Vector2 at = centre + radius * Vector2(std::cos(angle), std::sin(angle));
            const Shape tuft = Shape::Ellipse(at, {0.2f, 0.13f}, glm::degrees(angle));
            canvas.FillOutlined(tuft, pass == 0 ? mane : maneLight, Line);
        }
    // Clear the middle so the print shows through.
    canvas.Erase(HandLayout::Print().Silhouette().Grown(0.02f));
    for (const Vector2 ear : {Vector2(-0.34f, 0.1f), Vector2(0.36f, 0.06f)}) {
        canvas.FillOutlined(Shape::Circle(ear, 0.09f), fur, Line);
        canvas.Fill(Shape::Circle(ear, 0.05f), Color::FromHex("#E8A06A"));
    }
    PalmFace(canvas, 0.058f);
    for (float side : {-1.0f, 1.0f})
        canvas.FillOutlined(Shape::Circle({side * 0.055f, -0.32f}, 0.065f), Color::FromHex("#FFF3DC"), Line);
    Whiskers(canvas, {-0.1f, -0.32f}, -1.0f, 0.22f);
    Whiskers(canvas, {0.1f, -0.32f}, 1.0f, 0.22f);
    Nose(canvas, {0.0f, -0.25f}, 0.045f, Color::FromHex("#C8654B"));
}

void Rabbit(PictureCanvas& canvas) {
    const Color fur = Color::FromHex("#F5F0FA");
    const Color pink = Color::FromHex("#FFB7CB");
    // Long ears standing up either side of the fingers.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 at(side * 0.5f, 0.36f);
        canvas.FillOutlined(Shape::Ellipse(at, {0.11f, 0.4f}, side * -14.0f), fur, Line);
        canvas.Fill(Shape::Ellipse(at + Vector2(0.0f, 0.02f), {0.055f, 0.3f}, side * -14.0f), pink);
    }
    FramePrint(canvas, Shape::Ellipse({0.0f, -0.22f}, {0.44f, 0.33f}), fur, Shade(fur, 0.08f));
    // A carrot to nibble.
    const Shape carrot = Shape::Polygon({{-0.78f, -0.55f}, {-0.6f, -0.62f}, {-0.52f, -0.95f}}, 0.03f);
    for (float angle : {-30.0f, 0.0f, 30.0f})
        canvas.FillOutlined(Shape::Ellipse({-0.7f, -0.5f}, {0.03f, 0.09f}, angle)
                                .Moved({std::sin(glm::radians(-angle)) * 0.05f, 0.04f}),
                            Color::FromHex("#7BCB6A"), Line * 0.8f);
    canvas.FillOutlined(carrot, Color::FromHex("#FF9F45"), Line);
    for (float y : {-0.66f, -0.76f})
        canvas.Fill(Shape::Capsule({-0.66f, y}, {-0.6f, y - 0.01f}, 0.01f), Color::FromHex("#E07A2E"));
    PalmFace(canvas);
    Whiskers(canvas, {-0.14f, -0.27f}, -1.0f, 0.22f);
    Whiskers(canvas, {0.14f, -0.27f}, 1.0f, 0.22f);
    Nose(canvas, {0.0f, -0.22f}, 0.032f, Color::FromHex("#FF8FB0"));
    MouthW(canvas, {0.0f, -0.29f}, 0.03f);
    // Two front teeth.
    canvas.FillOutlined(Shape::RoundedBox({0.0f, -0.345f}, {0.04f, 0.035f}, 0.012f), Palette::White,
                        Line * 0.8f);
    canvas.Fill(Shape::Capsule({0.0f, -0.32f}, {0.0f, -0.37f}, 0.005f), Palette::Outline);
}

} // namespace Velto::Art::Animals
