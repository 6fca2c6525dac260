// A picture on a canvas: a sprite tinted by the colour, drawn whole or partly filled (a bar, a radial
// timer) by a fill amount.
#pragma once

#include <string>

#include "platform/Ref.hpp"
#include "platform/ui/Graphic.hpp"

namespace Engine {

class Sprite;
struct Rect;

class Image : public Graphic {
public:
    PELLO_CLONEABLE(Image)

    enum class ImageType { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Where the fill starts, for the linear methods; radial methods use OriginBottom..OriginLeft as
    // 0..3 counted clockwise from the bottom.
    enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    float GetFillAmount() const { return _fillAmount; }
    // Clamped to 0..1: a progress bar driven past its end stays full.
    void SetFillAmount(float amount);

    // The part of the element's rectangle the fill covers, for the linear methods (the whole rectangle
    // when not filled or for radial methods, which the renderer cuts by angle).
    Rect VisibleRect(const Rect& elementRect) const;
    // Degrees of the sweep for the radial methods (90, 180 or 360 times the amount).
    float FillSweepDegrees() const;

    // The sprite as an asset reference; the renderer resolves it. Absent draws a plain colour block.
    Ref<Engine::Sprite> Sprite;
    // The registry name of the sprite, kept for scene data and diagnostics.
    std::string SpriteName;
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Radial360;
    int Origin = 0;
    bool Clockwise = true;
    bool KeepAspectRatio = false;

private:
    float _fillAmount = 1.0f;
};

} // namespace Engine
