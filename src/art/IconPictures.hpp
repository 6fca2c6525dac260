// The interface's icons and small pictures: coin, gem, like heart, retry arrow, wardrobe shirt, arrow,
// the multiply offer's ad and free icons, the pointing drag-hint hand, the confetti pieces, the finished
// step's tick and the wardrobe's hat, watch and shoes toggles.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "art/DrawnPicture.hpp"

namespace Velto::Art {

class IconPictures {
public:
    // The icon a generator id names; none for an id that is not an icon.
    static std::optional<DrawnPicture> Draw(std::string_view generator, int width, int height);
    static std::span<const std::string_view> Generators();
};

} // namespace Velto::Art
