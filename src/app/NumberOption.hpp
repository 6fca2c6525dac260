// Whole-number options whose errors a player can read: "--levels must be a whole number from 1 to 100000".
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pello {

// The text as a whole number within [lowest, highest]; nothing for anything else (signs, spaces,
// fractions, digits beyond the range).
std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t lowest, uint64_t highest);

// Adds an option that stores a whole number within [lowest, highest] into target and refuses every other
// value with one plain sentence naming the option, the range and the value given.
template <class T>
CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, T& target, uint64_t lowest,
                             uint64_t highest, const std::string& description) {
    return command
        .add_option_function<std::string>(
            name,
            [name, &target, lowest, highest](const std::string& text) {
                std::optional<uint64_t> value = ParseWholeNumber(text, lowest, highest);
                if (!value.has_value())
                    throw CLI::ValidationError(name + " must be a whole number from " +
                                               std::to_string(lowest) + " to " + std::to_string(highest) +
                                               " (not '" + text + "')");
                target = static_cast<T>(*value);
            },
            description)
        ->type_name("N");
}

} // namespace Pello
