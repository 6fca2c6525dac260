#include "art/AppIconPicture.hpp"

#include "art/GoalHandPicture.hpp"
#include "art/PictureCanvas.hpp"

namespace Velto::Art {

std::unique_ptr<Engine::Texture> AppIconPicture::Draw(int size, bool maskable) {
    PictureCanvas canvas(size, size);
    const Color top = Palette::Skies[0][0];
    const Color bottom = Palette::Skies[0][1];
    canvas.FillAll([&](Vector2 at) { return Mix(bottom, top, (at.y + 1.0f) * 0.5f); });
    // A plain icon may go nearly to its edges; a maskable one stays inside the launcher's safe circle.
    const float scale = maskable ? 0.62f : 0.8f;
    const float outline = 0.035f;
    const Color paints[] = {Palette::Paints[0], Palette::Paints[3], Palette::Paints[1]};
    // A soft cream plate, so the hand reads on the pastel sky at a thumbnail's size.
    const Shape plate = Shape::Circle({0.0f, 0.0f}, 1.02f * scale);
    canvas.Shadow(plate, 0.1f, Color{0.24f, 0.17f, 0.29f, 0.22f});
    canvas.Fill(plate, Palette::Cream);
    GoalHandPicture::PaintHand(canvas, paints, Palette::Skin, 1.45f * scale, outline, {0.0f, -0.02f});
    return canvas.ToTexture();
}

} // namespace Velto::Art
