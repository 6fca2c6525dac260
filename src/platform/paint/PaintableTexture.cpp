#include "platform/paint/PaintableTexture.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/render/Renderer.hpp"

namespace Engine {

PaintableTexture::PaintableTexture(int width, int height, int materialIndex)
    : _texture(std::make_unique<Texture>(width, height)), _materialIndex(materialIndex) {}

PaintableTexture::PaintableTexture(const PaintableTexture& other)
    : Behaviour(other), BaseColor(other.BaseColor), StoreOnAwake(other.StoreOnAwake),
      _texture(std::make_unique<Texture>(*other._texture)), _stored(other._stored),
      _materialIndex(other._materialIndex) {}

PaintableTexture::~PaintableTexture() = default;

void PaintableTexture::Awake() {
    _texture->SetName(GetGameObject().GetName() + " paint");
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
    const Rgba8 target = Rgba8::FromColor(Color{color.R, color.G, color.B, 1.0f});
    const float strength = std::clamp(color.A, 0.0f, 1.0f);
    std::vector<Rgba8>& pixels = _texture->Pixels();
    int changed = 0;
    // Fixed point with 16 fraction bits; the shift floors, so adding a half first rounds.
    auto blend = [](uint8_t from, uint8_t to, int32_t k16) {
        return static_cast<uint8_t>(from + (((static_cast<int32_t>(to) - from) * k16 + 32768) >> 16));
    };
    const int width = _texture->GetWidth();
    const float scale = strength * 65536.0f;
    for (int y = _firstRow; y <= _lastRow; ++y) {
        Span& span = _spans[static_cast<size_t>(y)];
        const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(width);
        float* coverage = _coverage.data() + rowStart;
        Rgba8* row = pixels.data() + rowStart;
        // Zero coverage blends to the same value, so the span needs no test per texel.
        for (int x = span.First; x <= span.Last; ++x) {
            const auto k = static_cast<int32_t>(coverage[x] * scale);
            coverage[x] = 0.0f;
            const Rgba8 before = row[x];
            row[x] = {blend(before.R, target.R, k), blend(before.G, target.G, k),
                      blend(before.B, target.B, k), blend(before.A, target.A, k)};
            changed += static_cast<int>(!(row[x] == before));
        }
        span = Span{width, -1};
    }
    _firstRow = 1 << 30;
    _lastRow = -1;
    if (changed > 0)
        _texture->MarkChanged();
    return changed;
}

} // namespace Engine
