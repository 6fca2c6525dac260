// Where the palm and the five fingers of a hand print lie, in picture units (the print's middle at the
// origin, fingers up, thumb on the left). The animal pictures are drawn around this layout, the goal-hand
// card and the drag hint draw it, and the flat and 3D hand meshes are built from it, so a print on the
// canvas lines up with its animal when the picture's half-height equals one mesh unit.
#pragma once

#include <array>

#include "art/Shape.hpp"

namespace Velto::Art {

struct FingerBone {
    Vector2 Base;
    Vector2 Tip;
    // Half the finger's width, picture units.
    float Radius = 0.07f;
};

struct HandLayout {
    Vector2 PalmCentre{0.0f, -0.22f};
    Vector2 PalmHalf{0.28f, 0.27f};
    float PalmRounding = 0.2f;
    // Thumb, index, middle, ring, little finger.
    std::array<FingerBone, 5> Fingers{{
        {{-0.19f, -0.33f}, {-0.47f, -0.12f}, 0.085f},
        {{-0.19f, 0.0f}, {-0.29f, 0.41f}, 0.074f},
        {{-0.065f, 0.03f}, {-0.08f, 0.53f}, 0.077f},
        {{0.06f, 0.02f}, {0.13f, 0.47f}, 0.073f},
        {{0.18f, -0.04f}, {0.3f, 0.3f}, 0.064f},
    }};

    // The print's outline: palm and fingers melted together at the knuckles.
    Shape Silhouette() const;
    Shape Palm() const;
    Shape Finger(int index) const;

    static const HandLayout& Print();
};

} // namespace Velto::Art
