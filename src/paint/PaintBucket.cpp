/*
 * Stores a bucket's colour and passes it on to the decals and fill surface that are still live.
 */
#include "paint/PaintBucket.hpp"

#include "platform/paint/PaintDecal.hpp"
#include "platform/render/MeshRenderer.hpp"

PaintBucket::PaintBucket(Setup setup)
    : _paintFill(setup.PaintFill), _paintDecals(std::move(setup.PaintDecals)) {}

void PaintBucket::SetColor(Engine::Color decalColor, Engine::Material* paintFillMaterial) {
    // Kept even when no decal is live, because PaintDripVFX reads it back to tint its string and
    // drops.
    _activeColor = decalColor;
    for (const auto& decal : _paintDecals)
        if (Engine::PaintDecal* live = decal.Get())
            live->SetColor(decalColor);
    if (Engine::MeshRenderer* fill = _paintFill.Get(); fill != nullptr && paintFillMaterial != nullptr)
        fill->SetMaterial(paintFillMaterial);
}
