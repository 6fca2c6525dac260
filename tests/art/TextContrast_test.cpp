// Every text colour the interface draws, against what is behind it, read by the WCAG contrast ratio:
// 4.5:1 for body text, 3:1 for large text (24 px and more on the 720x1280 layout).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/Palette.hpp"

namespace {

using Engine::Color;
namespace Palette = Velto::Art::Palette;

double Channel(float value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const Color& c) {
    return 0.2126 * Channel(c.R) + 0.7152 * Channel(c.G) + 0.0722 * Channel(c.B);
}

double Ratio(const Color& a, const Color& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A see-through panel as it shows over a background.
Color Over(const Color& top, const Color& below) {
    return Color{top.R * top.A + below.R * (1 - top.A), top.G * top.A + below.G * (1 - top.A),
                 top.B * top.A + below.B * (1 - top.A), 1};
}

struct Pair {
    std::string Where;
    Color Text;
    Color Behind;
    bool Large;
};

TEST(TextContrast, EveryTextPairReadsAtItsSize) {
    // The darkest sky the panels float over is the worst case for the panel's own shade.
    const Color panelOnSky = Over(Palette::Panel, Palette::Skies[1][1]);
    const Pair pairs[] = {
        {"white caption on a button", Palette::White, Palette::ButtonFill, false},
        {"white caption on a button's bottom edge", Palette::White, Palette::ButtonEdge, false},
        {"level number in the pill", Palette::White, Palette::ButtonFill, false},
        {"coin amount on white", Palette::CoinText, Palette::White, false},
        {"+ n coins on a panel", Palette::CoinText, panelOnSky, false},
        {"like counter on a panel", Palette::LikeText, panelOnSky, false},
        {"TAP TO REVEAL on the canvas", Palette::CaptionPink, Palette::Cream, false},
        {"transition word on the canvas", Palette::CaptionPink, Palette::Cream, true},
        {"ink on a panel", Palette::Outline, panelOnSky, false},
        {"ink on the peach sky", Palette::Outline, Palette::Skies[0][1], false},
        {"ink on the mint sky", Palette::Outline, Palette::Skies[1][1], false},
        {"ink on the blue sky", Palette::Outline, Palette::Skies[2][1], false},
        {"ink on a switched-on pill toggle", Palette::Outline, Palette::Accent, false},
        {"boot title on the peach screen", Palette::Outline, Palette::Skies[0][0], true},
    };
    for (const Pair& pair : pairs) {
        const double needed = pair.Large ? 3.0 : 4.5;
        EXPECT_GE(Ratio(pair.Text, pair.Behind), needed) << pair.Where;
    }
}

TEST(TextContrast, RatioMatchesTheKnownEnds) {
    EXPECT_NEAR(Ratio(Palette::White, Color{0, 0, 0, 1}), 21.0, 1e-6);
    EXPECT_NEAR(Ratio(Palette::White, Palette::White), 1.0, 1e-6);
    // The colours the old interface used, which players could not read.
    EXPECT_LT(Ratio(Palette::White, Palette::Accent), 3.0);
    EXPECT_LT(Ratio(Palette::Coin, Palette::White), 2.0);
}

} // namespace
