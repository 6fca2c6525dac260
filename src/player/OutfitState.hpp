// The mascot's outfit as the wardrobe last left it, saved in the profile. The values are the wardrobe's
// choice numbers; a save from before the wardrobe was kept reads as the plain outfit (all zero, all off).
#pragma once

#include <cstdint>

namespace Velto::Player {

class OutfitState {
public:
    int32_t Dress = 0;
    int32_t Shirt = 0;
    int32_t Pant = 0;
    bool Hat = false;
    bool Watch = false;
    bool Shoes = false;

    bool operator==(const OutfitState&) const = default;
};

} // namespace Velto::Player
