/*
 * Deep-copies a profile through each setting's virtual Copy, so the two share no settings objects.
 */
#include "platform/render/PostProcessProfile.hpp"

namespace Engine {

PostProcessProfile::PostProcessProfile(const PostProcessProfile& other) {
    *this = other;
}

PostProcessProfile& PostProcessProfile::operator=(const PostProcessProfile& other) {
    // Clearing would otherwise destroy the source's own settings.
    if (this == &other)
        return *this;
    _settings.clear();
    for (const auto& settings : other._settings)
        _settings.push_back(settings->Copy());
    return *this;
}

} // namespace Engine
