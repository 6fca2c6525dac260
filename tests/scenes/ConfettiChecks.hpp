// Shared checks of the confetti tests: which confetti colour a piece wears, and every particle system
// under an effect.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "art/Palette.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace ConfettiChecks {

// The index into the confetti colours of a piece's tint, none for a colour outside them.
inline std::optional<size_t> ColourIndex(const Engine::Color& tint) {
    const auto& palette = Velto::Art::Palette::Confetti;
    for (size_t i = 0; i < palette.size(); ++i)
        if (std::abs(palette[i].R - tint.R) + std::abs(palette[i].G - tint.G) +
                std::abs(palette[i].B - tint.B) <
            1e-3f)
            return i;
    return std::nullopt;
}

inline void CollectSystems(Engine::GameObject& object, std::vector<const Engine::ParticleSystem*>& systems) {
    if (const auto* system = object.GetComponent<Engine::ParticleSystem>())
        systems.push_back(system);
    for (const auto& child : object.Children())
        CollectSystems(*child, systems);
}

} // namespace ConfettiChecks
