// Gives a canvas image a soft shadow beneath it (panels, cards, buttons), drawn as a blurred rounded
// block in the outline colour just before the image.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"

namespace Engine {

class DropShadow : public Behaviour {
public:
    DropShadow() = default;
    DropShadow(const DropShadow& other) = default;
    PELLO_CLONEABLE(DropShadow)

    // Canvas units; negative y lies below the element.
    Vector2 Offset{0.0f, -8.0f};
    // Canvas units over which the shadow's edge fades out.
    float Blur = 18.0f;
    // Multiplied by the image's own alpha, so the shadow fades with its element.
    Color ShadowColor{0.24f, 0.17f, 0.29f, 0.22f};
};

} // namespace Engine
