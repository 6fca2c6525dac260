// The paint layer of one material slot of an object: a CPU RGBA image that brush stamps write into, shown
// through the renderer's own material, with one stored state that Undo returns to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/render/Texture.hpp"

namespace Engine {

class PaintableTexture : public Behaviour {
public:
    // 512 x 512 is the hand's size. The slot is the renderer material that shows the paint.
    explicit PaintableTexture(int width = 512, int height = 512, int materialIndex = 0);
    PaintableTexture(const PaintableTexture& other);
    PELLO_CLONEABLE(PaintableTexture)
    ~PaintableTexture() override;

    Texture& GetTexture() { return *_texture; }
    const Texture& GetTexture() const { return *_texture; }
    int GetMaterialIndex() const { return _materialIndex; }

    // Remembers the image as it is now; Undo comes back to it as often as it is called.
    void Store();
    // Restores the stored image exactly; false (and nothing changes) when nothing was stored.
    bool Undo();
    bool HasStoredState() const { return !_stored.empty(); }

    // Set by every stamp and undo; whoever copies the image on (the GPU upload) clears it.
    bool IsDirty() const { return _texture->IsDirty(); }
    void ClearDirty() { _texture->ClearDirty(); }

    // A stamp is gathered as coverage per texel (the strongest wins where a brush's triangles overlap)
    // and then blended once, so seams and shared edges are not painted twice. The painter writes texels
    // first..last of row y (inside the image) through the returned row, indexed by x; the texture keeps
    // the span of every row touched, so the blend visits only those texels.
    float* CoverageRow(int y, int first, int last) {
        const int width = _texture->GetWidth();
        if (_coverage.empty()) {
            _coverage.assign(_texture->Pixels().size(), 0.0f);
            _spans.assign(static_cast<size_t>(_texture->GetHeight()), Span{width, -1});
        }
        Span& span = _spans[static_cast<size_t>(y)];
        span.First = std::min(span.First, first);
        span.Last = std::max(span.Last, last);
        _firstRow = std::min(_firstRow, y);
        _lastRow = std::max(_lastRow, y);
        return _coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    }
    // Blends the gathered coverage toward the colour (its alpha scales the strength); returns the number
    // of texels changed and clears the coverage.
    int ApplyCoverage(const Color& color);

    void Awake() override;

    // The image starts as a copy of the slot's texture (resampled to this size), or this colour when the
    // slot has none.
    Color BaseColor;
    // Store the starting image when created, so Undo always has a clean state to return to.
    bool StoreOnAwake = true;

private:
    void FillFromMaterial();
    std::unique_ptr<Texture> _texture;
    std::vector<Rgba8> _stored;
    struct Span {
        int First, Last;
    };
    std::vector<float> _coverage;
    std::vector<Span> _spans;
    int _firstRow = 1 << 30, _lastRow = -1;
    int _materialIndex;
};

} // namespace Engine
