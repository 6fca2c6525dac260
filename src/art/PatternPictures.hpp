// Full-bleed pictures that materials tint: the canvas patterns (linen, dots, stripes), the sky gradients
// of the three environments and the paint surface's shading (a touch darker towards the bucket wall).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "art/DrawnPicture.hpp"

namespace Velto::Art {

class PatternPictures {
public:
    // The picture of a generator id; `name` picks the environment of "sky_gradient" ("sky_env01" ...).
    // None for an id that is not a pattern.
    static std::optional<DrawnPicture> Draw(std::string_view generator, std::string_view name, int width,
                                            int height);
    static std::span<const std::string_view> Generators();
};

} // namespace Velto::Art
