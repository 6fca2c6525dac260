// Feeds arbitrary text to the readers of the shipped settings files, which the config check now runs on
// whatever file it is given: every input must end in a value or in errors, and a member named twice is
// always an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scenes/PublisherKitSettings.hpp"
#include "sdk/SdkDefaults.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto kit = Pello::PublisherKitSettings::Parse(text, "publisher_kit.json");
    if (kit.Ok() != kit.Errors().empty())
        __builtin_trap();
    auto defaults = SdkDefaults::Parse(text, "sdk_defaults.json");
    if (defaults.Ok() != defaults.Errors().empty())
        __builtin_trap();
    return 0;
}
