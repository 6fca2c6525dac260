// The project's table of layer names (32 layers) and masks built from them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    // The layer index of a name, or -1 (with an error line) when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed or out-of-range one.
    static std::string LayerToName(int layer);
    // Names a layer for the whole process, as project settings do. Layers 0 to 7 are the engine's own;
    // the game names layers 8 to 31. Returns false (with an error line) for a bad index or a name that
    // another layer already has.
    static bool SetLayerName(int layer, std::string name);
    // Bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    static constexpr int Count = 32;
};

} // namespace Engine
