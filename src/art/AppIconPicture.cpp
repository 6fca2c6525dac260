#include "art/AppIconPicture.hpp"

#include "art/HandLayout.hpp"
#include "art/PictureCanvas.hpp"

namespace Velto::Art {

namespace {

// The print's silhouette scaled about the origin and centred on the icon.
Shape IconHand(float scale) {
    const Shape hand = HandLayout::Print().Silhouette();
    const Box2& box = hand.Bounds();
    const Vector2 middle = (box.Min + box.Max) * 0.5f;
    return Shape([hand, scale, middle](Vector2 p) { return hand.Distance(p / scale + middle) * scale; },
                 {(box.Min - middle) * scale, (box.Max - middle) * scale});
}

} // namespace

std::unique_ptr<Engine::Texture> AppIconPicture::Draw(int size, bool maskable) {
    PictureCanvas canvas(size, size);
    // Flat colours and clean edges: an icon is seen small, and flat areas keep its file small.
    canvas.FillAll([](Vector2) { return Palette::Skies[0][1]; });
    // A plain icon may go nearly to its edges; a maskable one stays inside the launcher's safe circle.
    const float scale = maskable ? 0.62f : 0.8f;
    canvas.Fill(Shape::Circle({0.0f, 0.0f}, 1.02f * scale), Palette::Cream);
    const Shape hand = IconHand(1.45f * scale);
    canvas.FillOutlined(hand, Palette::Skin, 0.05f * scale);
    // Three paints in bands across the hand, as a drag through three buckets leaves them.
    const Color paints[] = {Palette::Paints[0], Palette::Paints[3], Palette::Paints[1]};
    // The bands share the palm and fingers; the first also takes the thumb, which sticks out to the left.
    const Box2& box = hand.Bounds();
    const float width = box.Max.x - box.Min.x;
    const float band = width * 0.78f / 3.0f;
    const float edges[] = {box.Min.x, box.Max.x - 2.0f * band, box.Max.x - band, box.Max.x};
    for (int i = 0; i < 3; ++i) {
        const float left = edges[i];
        const float right = edges[i + 1];
        const Shape stripe = Shape::RoundedBox({(left + right) * 0.5f, (box.Min.y + box.Max.y) * 0.5f},
                                               {(right - left) * 0.5f, box.Max.y - box.Min.y}, 0.0f);
        canvas.Fill(stripe.Intersect(hand.Grown(-0.05f * scale)), paints[i]);
    }
    return canvas.ToTexture();
}

} // namespace Velto::Art
