// A table of picture drawings by key (a picture name or a generator id), shared by the animal, icon and
// pattern generators.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "art/PictureCanvas.hpp"

namespace Velto::Art {

struct Drawing {
    std::string_view Key;
    void (*Draw)(PictureCanvas&);
};

// The picture of the drawing with that key on a fresh canvas; none when no drawing has the key.
std::optional<DrawnPicture> DrawByKey(std::span<const Drawing> drawings, std::string_view key, int width,
                                      int height);

template <size_t N> constexpr std::array<std::string_view, N> KeysOf(const std::array<Drawing, N>& drawings) {
    std::array<std::string_view, N> keys{};
    for (size_t i = 0; i < N; ++i)
        keys[i] = drawings[i].Key;
    return keys;
}

} // namespace Velto::Art
