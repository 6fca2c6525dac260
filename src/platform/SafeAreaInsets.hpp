// The edges of a screen the game's interface keeps clear of: a notch, rounded corners, a home
// indicator. Pixels of the screen along each edge; zero where nothing covers it.
#pragma once

namespace Engine {

struct SafeAreaInsets {
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Left = 0;

    bool operator==(const SafeAreaInsets&) const = default;
};

} // namespace Engine
