// The home-screen icons: opaque squares whose hand shows the three paints, and a maskable one that keeps
// all of its picture inside the circle a launcher's mask never cuts into.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "art/AppIconPicture.hpp"
#include "art/Palette.hpp"

namespace {

using Velto::Art::AppIconPicture;
namespace Palette = Velto::Art::Palette;

bool Near(const Engine::Rgba8& pixel, const Engine::Color& color) {
    const Engine::Color c = pixel.ToColor();
    return std::abs(c.R - color.R) < 0.02f && std::abs(c.G - color.G) < 0.02f &&
           std::abs(c.B - color.B) < 0.02f;
}

TEST(AppIcon, EachSizeIsAnOpaqueSquareOfTheSkyWithAPaintedHand) {
    for (const bool maskable : {false, true})
        for (const int size : {192, 512}) {
            SCOPED_TRACE(std::to_string(size) + (maskable ? " maskable" : ""));
            const auto icon = AppIconPicture::Draw(size, maskable);
            ASSERT_EQ(icon->GetWidth(), size);
            ASSERT_EQ(icon->GetHeight(), size);
            int paint[3] = {0, 0, 0};
            bool opaque = true;
            for (const Engine::Rgba8& pixel : icon->Pixels()) {
                opaque = opaque && pixel.A == 255;
                for (int i = 0; i < 3; ++i)
                    paint[i] += Near(pixel, Palette::Paints[std::array{0, 3, 1}[i]]) ? 1 : 0;
            }
            EXPECT_TRUE(opaque) << "a launcher shows see-through pixels as black";
            for (int i = 0; i < 3; ++i)
                EXPECT_GT(paint[i], size * size / 100) << "paint " << i << " reads at a glance";
            for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
                EXPECT_TRUE(Near(icon->GetPixel(x, y), Palette::Skies[0][1])) << x << "," << y;
        }
}

// Pixels other than the background beyond the circle a launcher's mask never cuts into (a centred circle
// of 40 % of the icon's size in radius).
int OutsideTheSafeCircle(const Engine::Texture& icon) {
    const int size = icon.GetWidth();
    const float safe = 0.4f * static_cast<float>(size);
    int outside = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(size) / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(size) / 2.0f;
            if (std::sqrt(dx * dx + dy * dy) > safe && !Near(icon.GetPixel(x, y), Palette::Skies[0][1]))
                ++outside;
        }
    return outside;
}

TEST(AppIcon, TheMaskableIconKeepsEverythingButItsBackgroundInsideTheSafeCircle) {
    EXPECT_EQ(OutsideTheSafeCircle(*AppIconPicture::Draw(512, true)), 0);
    // The plain icon uses its room: its picture reaches past that circle.
    EXPECT_GT(OutsideTheSafeCircle(*AppIconPicture::Draw(512, false)), 0);
}

} // namespace
