// A value with a weight, and a choice among such values with chances in proportion to their weights.
#pragma once

#include <concepts>
#include <span>
#include <utility>

#include "core/RandomGenerator.hpp"

#include "platform/RandomSource.hpp"

namespace Velto::Core {

// Anything with NextDouble() in [0, 1), such as RandomGenerator.
template <class G>
concept DoubleGenerator = requires(G& generator) {
    { generator.NextDouble() } -> std::convertible_to<double>;
};

template <class T> struct WeightedValue {
    float Weight = 0;
    T Value{};

    static WeightedValue Create(float weight, T value) { return WeightedValue{weight, std::move(value)}; }

    // Draws r in [0, total weight) from rnd, or in [0, total] from the engine's random source when rnd
    // is null, and walks the values in order, taking the first whose weight exceeds what is left of r.
    // An empty value comes back when every weight is 0, or when the engine's draw lands on the total
    // exactly (its float range includes the upper end).
    template <DoubleGenerator G = RandomGenerator>
    static T ChooseByWeight(std::span<const WeightedValue> collection, G* rnd = nullptr) {
        double total = 0;
        for (const WeightedValue& entry : collection)
            total += entry.Weight;
        double r = rnd != nullptr
                       ? rnd->NextDouble() * total
                       : static_cast<double>(Engine::Random::Range(0.0f, static_cast<float>(total)));
        for (const WeightedValue& entry : collection) {
            if (r < entry.Weight)
                return entry.Value;
            r -= entry.Weight;
        }
        return T{};
    }
};

} // namespace Velto::Core
