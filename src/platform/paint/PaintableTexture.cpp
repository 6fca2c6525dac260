/*
 * Owns the image that paint goes into and handles its first fill, its blending and its undo. Awake
 * fills it from the slot's material and then makes it that material's main texture. Stamps gather
 * coverage through AddCoverage, and ApplyCoverage blends it into the pixels and empties it for the
 * next stamp.
 */
#include "platform/paint/PaintableTexture.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/render/Renderer.hpp"

namespace Engine {

PaintableTexture::PaintableTexture(int width, int height, int materialIndex)
    : _texture(std::make_unique<Texture>(width, height)), _materialIndex(materialIndex) {}

// The copy gets its own image and stored state, so painting one leaves the other alone; coverage
// still being gathered is not carried over.
PaintableTexture::PaintableTexture(const PaintableTexture& other)
    : Behaviour(other), BaseColor(other.BaseColor), StoreOnAwake(other.StoreOnAwake),
      _texture(std::make_unique<Texture>(*other._texture)), _stored(other._stored),
      _materialIndex(other._materialIndex) {}

PaintableTexture::~PaintableTexture() = default;

void PaintableTexture::Awake() {
    _texture->SetName(GetGameObject().GetName() + " paint");
    // The order matters: the fill must read the material's texture before this image replaces it,
    // and Store must follow the fill to keep the starting picture.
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
    // A material that already shows this very image offers nothing to copy, so it is treated like
    // an empty slot.
    if (source == nullptr || source == _texture.get()) {
        _texture->Fill(Rgba8::FromColor(BaseColor));
        return;
    }
    const int width = _texture->GetWidth();
    const int height = _texture->GetHeight();
    std::vector<Rgba8>& pixels = _texture->Pixels();
    // Picks the nearest source texel by integer division: from a source 256 wide to an image 512
    // wide, x = 301 reads column 150.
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
    _texture->Pixels() = _stored;
    _texture->MarkChanged();
    return true;
}

int PaintableTexture::ApplyCoverage(const Color& color) {
    // The colour's alpha serves only as strength; the target is opaque, so painting also pulls a
    // texel's own alpha towards full.
    const Rgba8 target = Rgba8::FromColor(Color{color.R, color.G, color.B, 1.0f});
    const float strength = std::clamp(color.A, 0.0f, 1.0f);
    std::vector<Rgba8>& pixels = _texture->Pixels();
    int changed = 0;
    // Fixed point with 16 fraction bits; the shift floors, so adding a half first rounds.
    auto blend = [](uint8_t from, uint8_t to, int32_t k16) {
        // A k16 of 65536 lands exactly on the target. From 100 to 200 with k16 = 32768, the sum
        // shifts down to 50 and gives 150.
        return static_cast<uint8_t>(from + (((static_cast<int32_t>(to) - from) * k16 + 32768) >> 16));
    };
    for (uint32_t index : _covered) {
        const auto k = static_cast<int32_t>(_coverage[index] * strength * 65536.0f);
        // AddCoverage takes a zero cell as not yet listed, so each used cell must return to zero;
        // going through the list avoids clearing the whole image.
        _coverage[index] = 0.0f;
        Rgba8& pixel = pixels[index];
        const Rgba8 before = pixel;
        pixel = {blend(pixel.R, target.R, k), blend(pixel.G, target.G, k), blend(pixel.B, target.B, k),
                 blend(pixel.A, target.A, k)};
        // Faint coverage can round to no change, and such a texel is not counted.
        if (!(pixel == before))
            ++changed;
    }
    _covered.clear();
    if (changed > 0)
        _texture->MarkChanged();
    return changed;
}

} // namespace Engine
