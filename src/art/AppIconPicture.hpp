// The game's icon on a phone's home screen: a hand printed in three paints on the peach sky of the first
// environment, the picture the game is about.
#pragma once

#include <memory>

#include "platform/render/Texture.hpp"

namespace Velto::Art {

class AppIconPicture {
public:
    // A square icon; a maskable one keeps the hand inside the middle 80 %, which a launcher's mask (a
    // circle, a rounded square) never cuts into, and fills every corner with the background.
    static std::unique_ptr<Engine::Texture> Draw(int size, bool maskable);
};

} // namespace Velto::Art
