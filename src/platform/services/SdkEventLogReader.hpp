// Reads the local SDKs' event log back one line at a time, in bounded memory whatever the file holds: a log
// of any length streams through, and a line longer than MaxLineBytes is skipped as damaged unheld.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Result.hpp"

namespace Engine::Sdk {

class SdkEventLogReader {
public:
    // Far beyond any event the SDKs write (a few hundred bytes).
    static constexpr size_t MaxLineBytes = size_t{64} * 1024;

    struct Damage {
        std::string File;
        int64_t Line = 0; // counted from 1
        std::string What;
        std::string Text() const { return File + ": line " + std::to_string(Line) + " " + What; }
    };
    // Each returns whether to read on.
    using OnEvent = std::function<bool(nlohmann::json& event)>;
    using OnDamage = std::function<bool(const Damage& damage)>;

    // Every line of one file in order; a missing file reads as empty. Blank lines are left out; a line that
    // is not an event (not JSON, not an object, no text fields sdk and call, too long, cut off) goes to
    // onDamage. Fails only when the file exists but cannot be read.
    static Status ReadFile(const std::string& path, const OnEvent& onEvent, const OnDamage& onDamage);
    // The log of a data folder, oldest first: the rotated file, then the current one.
    static Status ReadFolder(const std::string& folder, const OnEvent& onEvent, const OnDamage& onDamage);
};

} // namespace Engine::Sdk
