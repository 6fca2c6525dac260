// The game's colours in one place, and the few colour operations the generators share, so every
// picture and mesh draws from the same soft pastel set.
#pragma once

#include <array>

#include "platform/Math.hpp"

namespace Velto::Art {

using Engine::Color;

namespace Palette {
inline const Color Outline = Color::FromHex("#3D2C4A");
inline const Color Skin = Color::FromHex("#F6C9A8");
inline const Color Accent = Color::FromHex("#FF6F91");
inline const Color Coin = Color::FromHex("#FFC93C");
inline const Color Like = Color::FromHex("#FF4F79");
inline const Color Cream = Color::FromHex("#FFF8EC");
inline const Color Wood = Color::FromHex("#E8B98A");
inline const Color White = Color::FromHex("#FFFFFF");
// The interface's panels and cards: white, a little see-through.
inline const Color Panel = Color::FromHex("#FFFFFFEB");
inline const Color Blush = Color::FromHex("#FF9EB1");

// Colours that carry text, dark enough to read (4.5:1 against what is behind them).
// Buttons with white captions, and their darker bottom edge.
inline const Color ButtonFill = Color::FromHex("#D6336C");
inline const Color ButtonEdge = Color::FromHex("#B8285A");
// Coin amounts on white.
inline const Color CoinText = Color::FromHex("#9A6700");
// The like counter's digits.
inline const Color LikeText = Color::FromHex("#D81B60");
// Pink captions on the light canvas.
inline const Color CaptionPink = Color::FromHex("#C9305F");

// Sky gradients of the three environments, top then bottom.
inline const std::array<std::array<Color, 2>, 3> Skies = {{
    {Color::FromHex("#FFE5D9"), Color::FromHex("#FFCAD4")},
    {Color::FromHex("#E2F0CB"), Color::FromHex("#B5EAD7")},
    {Color::FromHex("#D7E3FC"), Color::FromHex("#C1D3FE")},
}};

// The paint colours, in the order of the paint colour enumeration.
inline const std::array<Color, 8> Paints = {
    Color::FromHex("#F25F5C"), Color::FromHex("#3A86FF"), Color::FromHex("#3BB273"),
    Color::FromHex("#FFD23F"), Color::FromHex("#E056FD"), Color::FromHex("#FF9F1C"),
    Color::FromHex("#2EC4E6"), Color::FromHex("#FBFBFB"),
};

// Confetti pieces: the paint colours softened a little, with the accent and the coin gold.
inline const std::array<Color, 7> Confetti = {
    Color::FromHex("#FF8A87"),
    Color::FromHex("#6FA8FF"),
    Color::FromHex("#6FD39A"),
    Color::FromHex("#FFE066"),
    Color::FromHex("#E98BFF"),
    Palette::Accent,
    Palette::Coin,
};
} // namespace Palette

// Linear blend, alpha included.
Color Mix(const Color& a, const Color& b, float t);
// Towards black (amount > 0) or white (amount < 0) by |amount|, alpha kept.
Color Shade(const Color& color, float amount);
Color WithAlpha(const Color& color, float alpha);

} // namespace Velto::Art
