/*
 * Passes both bounds unchanged to the engine's float range.
 */
#include "core/MinMaxFloat.hpp"

#include "platform/RandomSource.hpp"

namespace Velto::Core::Extensions {

float MinMaxFloat::Value() const {
    return Engine::Random::Range(min, max);
}

} // namespace Velto::Core::Extensions
