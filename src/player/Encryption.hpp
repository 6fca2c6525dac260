// The profile's integrity hash: Base64 of the HMAC-SHA1 of the save text, keyed with the game's profile
// hash key. The key is a setting (assets/settings/profile_hash_key.txt), read once when first needed and
// never written anywhere else, logs included.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.hpp"

namespace Velto::Player {

class Encryption {
public:
    // Where the key lives, inside the asset folder.
    static constexpr const char* KeySettingPath = "settings/profile_hash_key.txt";
    static constexpr size_t KeyLength = 32;

    // 28 characters; empty when the key setting could not be read (an error was logged on first use).
    static std::string GenerateHashString(std::string_view text);
    // True when hashString decodes from Base64 to exactly the HMAC-SHA1 of text; compared in constant time.
    // Always false while the key is unavailable.
    static bool VerifyHash(std::string_view text, std::string_view hashString);
    // Whether the key setting was read; without it saves can be neither checked nor written.
    static bool IsKeyAvailable();

    // Reads and checks a key setting file: one line of exactly KeyLength printable, non-blank ASCII
    // characters, optionally followed by a line break. The value is the key; an error names the file and
    // what is wrong with it, never the content.
    static Engine::Result<std::string> ReadKeySetting(const std::string& path);

    using Digest = std::array<uint8_t, 20>;
    // HMAC-SHA1 of text under key; none if the crypto library refused.
    static std::optional<Digest> HmacSha1(std::string_view key, std::string_view text);
    static std::string ToBase64(const uint8_t* bytes, size_t count);
    // Standard alphabet with padding; none when the text is not Base64.
    static std::optional<std::string> FromBase64(std::string_view text);
};

} // namespace Velto::Player
