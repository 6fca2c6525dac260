// What a fade tween needs from the thing it fades (sprites, images, texts, canvas groups): its opacity.
#pragma once

namespace Engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    // Opacity from 0 (invisible) to 1 (opaque).
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

} // namespace Engine
