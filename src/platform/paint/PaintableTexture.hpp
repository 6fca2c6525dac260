// The paint layer of one material slot of an object: a CPU RGBA image that brush stamps write into, shown
// through the renderer's own material, with one stored state that Undo returns to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/paint/FalloffTable.hpp"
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

    // A stamp is gathered as the squared distance from the brush per texel, in steps of the brush's falloff
    // table, and then blended once. Where a brush's triangles overlap (shared edges, seams) the nearest
    // wins, which is the strongest since the falloff never rises with distance, so nothing is painted
    // twice. The painter lowers texels first..last of row y (inside the image) through the returned row,
    // indexed by x; rows run Padding texels past the image's edge, so a painter may write whole groups of
    // up to eight; what lands there is never blended. The texture keeps the span of every row touched, so the
    // blend visits only those texels.
    static constexpr int Padding = 8;
    float* DistanceRow(int y, int first, int last) {
        const int width = _texture->GetWidth();
        if (_distances.empty()) {
            _distances.assign(static_cast<size_t>(width + Padding) * _texture->GetHeight(),
                              FalloffTable::Beyond);
            _spans.assign(static_cast<size_t>(_texture->GetHeight()), Span{width, -1});
        }
        Span& span = _spans[static_cast<size_t>(y)];
        span.First = std::min(span.First, first);
        span.Last = std::max(span.Last, std::min(last, width - 1));
        _firstRow = std::min(_firstRow, y);
        _lastRow = std::max(_lastRow, y);
        return _distances.data() + static_cast<size_t>(y) * static_cast<size_t>(width + Padding);
    }
    // Blends the gathered stamp toward the colour (its alpha scales the strength) by the falloff the
    // distances were measured for; returns the number of texels changed and clears the distances.
    int ApplyStamp(const Color& color, const FalloffTable& falloff);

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
    std::vector<float> _distances;
    std::vector<Span> _spans;
    int _firstRow = 1 << 30, _lastRow = -1;
    int _materialIndex;
};

} // namespace Engine
