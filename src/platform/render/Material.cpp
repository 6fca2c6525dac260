/*
 * Builds materials and names their copies; a copy refers to the same texture but has its own
 * colour.
 */
#include "platform/render/Material.hpp"

namespace Engine {

namespace {
constexpr const char* InstanceSuffix = " (Instance)";

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

Material::Material(std::string name, Color color, Texture* mainTexture)
    : _color(color), _mainTexture(mainTexture) {
    SetName(std::move(name));
}

Material::Material(const Material& other)
    : Object(other), _color(other._color), _mainTexture(other._mainTexture) {
    // Copying "Paint" gives "Paint (Instance)"; copying that one again keeps the name, so suffixes
    // don't pile up.
    if (!EndsWith(GetName(), InstanceSuffix))
        SetName(GetName() + InstanceSuffix);
}

} // namespace Engine
