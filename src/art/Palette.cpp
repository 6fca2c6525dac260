/*
 * Blends colours channel by channel without clamping; Shade works through Mix, so amount 0.25
 * turns a channel of 0.8 into 0.6 and -1 gives white.
 */
#include "art/Palette.hpp"

namespace Velto::Art {

Color Mix(const Color& a, const Color& b, float t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

Color Shade(const Color& color, float amount) {
    const Color towards = amount >= 0.0f ? Color{0, 0, 0, color.A} : Color{1, 1, 1, color.A};
    return Mix(color, towards, amount >= 0.0f ? amount : -amount);
}

Color WithAlpha(const Color& color, float alpha) {
    return {color.R, color.G, color.B, alpha};
}

} // namespace Velto::Art
