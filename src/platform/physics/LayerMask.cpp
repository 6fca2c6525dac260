/*
 * Keeps one process-wide table of layer names and answers lookups by scanning it from index 0.
 * SetLayerName is its only writer and refuses a non-empty name that another layer holds, so a name
 * leads to at most one layer. An empty slot means unnamed and the lookups skip it, so an empty
 * name never matches.
 */
#include "platform/physics/LayerMask.hpp"

#include <array>

#include "platform/Log.hpp"

namespace Engine {
namespace {

// Built on the first call, so it is ready whenever it is first asked for; slots after "UI" start
// empty.
std::array<std::string, LayerMask::Count>& Names() {
    static std::array<std::string, LayerMask::Count> names = {"Default", "TransparentFX", "Ignore Raycast",
                                                              "",        "Water",         "UI"};
    return names;
}

constexpr int FirstGameLayer = 8;

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name)
            return i;
    Log::Error("No layer is named '" + std::string(name) + "'.");
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Count)
        return {};
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < FirstGameLayer || layer >= Count) {
        Log::Error("Layer " + std::to_string(layer) + " can't be named '" + name +
                   "': the game's layers are " + std::to_string(FirstGameLayer) + " to " +
                   std::to_string(Count - 1) + ".");
        return false;
    }
    auto& names = Names();
    for (int i = 0; i < Count; ++i) {
        // Skipping the layer itself lets it take its present name again, and an empty name clears
        // a layer even while others are unnamed.
        if (i != layer && !name.empty() && names[static_cast<size_t>(i)] == name) {
            Log::Error("Layer name '" + name + "' is already layer " + std::to_string(i) + ".");
            return false;
        }
    }
    names[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // "Default" and "Water" set bits 0 and 4: 1 | 16 = 17.
    uint32_t mask = 0;
    const auto& table = Names();
    for (std::string_view name : names)
        for (int i = 0; i < Count; ++i)
            if (!table[static_cast<size_t>(i)].empty() && table[static_cast<size_t>(i)] == name)
                mask |= 1u << i;
    return mask;
}

} // namespace Engine
