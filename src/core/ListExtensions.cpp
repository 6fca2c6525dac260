/*
 * Holds the generator behind Shuffle, built on the first call and shared afterwards.
 */
#include "core/ListExtensions.hpp"

namespace Velto::Core::Extensions {

RandomGenerator& ListExtensions::Generator() {
    static RandomGenerator generator = RandomGenerator::FromEntropy();
    return generator;
}

} // namespace Velto::Core::Extensions
