/*
 * Holds the paint image through its life: filled and shown on Awake, changed by stamps, put back
 * by Undo. DistanceRow gathers a stamp into _distances and the row spans, and ApplyStamp blends
 * those spans and resets them for the next stamp.
 */
#include "platform/paint/PaintableTexture.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/paint/StampBlend.hpp"
#include "platform/render/Renderer.hpp"

namespace Engine {

PaintableTexture::PaintableTexture(int width, int height, int materialIndex)
    : _texture(std::make_unique<Texture>(width, height)), _materialIndex(materialIndex) {}

// The image and stored state are copied in full, while a half-gathered stamp is left behind: the
// copy starts with empty distances and spans.
PaintableTexture::PaintableTexture(const PaintableTexture& other)
    : Behaviour(other), BaseColor(other.BaseColor), StoreOnAwake(other.StoreOnAwake),
      _texture(std::make_unique<Texture>(*other._texture)), _stored(other._stored),
      _materialIndex(other._materialIndex) {}

PaintableTexture::~PaintableTexture() = default;

void PaintableTexture::Awake() {
    _texture->SetName(GetGameObject().GetName() + " paint");
    // Must come before SetMainTexture, which replaces the very texture the fill reads from.
    FillFromMaterial();
    if (Renderer* renderer = GetComponent<Renderer>())
        if (Material* material = renderer->GetMaterial(_materialIndex))
            material->SetMainTexture(_texture.get());
    if (StoreOnAwake)
        Store();
}

void PaintableTexture::FillFromMaterial() {
    const Renderer* renderer = GetComponent<Renderer>();
    const Material* material = renderer != nullptr ? renderer->GetRenderMaterial(_materialIndex) : nullptr;
    const Texture* source = material != nullptr ? material->GetMainTexture() : nullptr;
    if (source == nullptr || source == _texture.get()) {
        _texture->Fill(Rgba8::FromColor(BaseColor));
        return;
    }
    const int width = _texture->GetWidth();
    const int height = _texture->GetHeight();
    std::vector<Rgba8>& pixels = _texture->Pixels();
    // Nearest-texel resampling in integers: from 1024 to 512 wide, x = 3 reads column 6 and x =
    // 511 reads 1022, so the index stays inside the source.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                source->GetPixel(x * source->GetWidth() / width, y * source->GetHeight() / height);
    _texture->MarkChanged();
}

void PaintableTexture::Store() {
    _stored = _texture->Pixels();
}

bool PaintableTexture::Undo() {
    if (_stored.empty())
        return false;
    // Copied rather than moved, so the stored state survives for the next Undo.
    _texture->Pixels() = _stored;
    _texture->MarkChanged();
    return true;
}

int PaintableTexture::ApplyStamp(const Color& color, const FalloffTable& falloff) {
    // The target is opaque and the colour's alpha becomes the scale: alpha 0.5 gives 32768, half
    // strength in 16-bit fixed point.
    const StampBlend blend{Rgba8::FromColor(Color{color.R, color.G, color.B, 1.0f}),
                           std::clamp(color.A, 0.0f, 1.0f) * 65536.0f, &falloff};
    Rgba8* pixels = _texture->Pixels().data();
    const int width = _texture->GetWidth();
    int changed = 0;
    // With nothing gathered the first row lies past the last and the loop does not run.
    for (int y = _firstRow; y <= _lastRow; ++y) {
        Span& span = _spans[static_cast<size_t>(y)];
        if (span.First <= span.Last)
            changed +=
                BlendStampRow(pixels + static_cast<size_t>(y) * width + span.First,
                              _distances.data() + static_cast<size_t>(y) * (width + Padding) + span.First,
                              span.Last - span.First + 1, blend);
        // Back to an empty span, which the next min and max in DistanceRow can widen.
        span = Span{width, -1};
    }
    _firstRow = 1 << 30;
    _lastRow = -1;
    if (changed > 0)
        _texture->MarkChanged();
    return changed;
}

} // namespace Engine
