/*
 * Limits the tint's alpha to the range from 0 to 1, leaving red, green and blue as they were.
 */
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>

namespace Engine {

void SpriteRenderer::SetAlpha(float alpha) {
    _color.A = std::clamp(alpha, 0.0f, 1.0f);
}

} // namespace Engine
