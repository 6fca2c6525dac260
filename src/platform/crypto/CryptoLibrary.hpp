// HMAC-SHA1, Base64 and the constant-time compare behind the profile's integrity hash, each taken from a
// maintained crypto library: OpenSSL natively, mbed TLS in the page (and natively too, so the tests can
// hold the two against each other).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

using Sha1Digest = std::array<uint8_t, 20>;

// A key set up once, for hashing many texts.
class HmacSha1Key {
public:
    virtual ~HmacSha1Key() = default;
    // None if the library refused.
    virtual std::optional<Sha1Digest> Of(std::string_view text) const = 0;
};

class CryptoLibrary {
public:
    virtual ~CryptoLibrary() = default;

    virtual const char* Name() const = 0;
    // None if the library refused the key.
    virtual std::unique_ptr<HmacSha1Key> MakeHmacSha1Key(std::string_view key) const = 0;
    // Standard alphabet with padding.
    virtual std::string ToBase64(const uint8_t* bytes, size_t count) const = 0;
    // Exactly what ToBase64 writes, whatever the library itself lets through (missing or extra padding,
    // stray bits after the last byte); none for anything else. Blanks and line breaks between the
    // characters are skipped, as the readers of the saves always have.
    std::optional<std::string> FromBase64(std::string_view text) const;
    virtual bool EqualInConstantTime(const void* a, const void* b, size_t count) const = 0;
    // Overwrites bytes in a way the compiler may not leave out.
    virtual void Cleanse(void* bytes, size_t count) const = 0;

protected:
    // Only ever given a text that IsCanonicalBase64 accepted, blanks removed.
    virtual std::optional<std::string> DecodeBase64(std::string_view text) const = 0;
};

// Whether text is the one Base64 spelling of some bytes: a multiple of four characters of the standard
// alphabet, padded with '=' only at its end and only as far as needed, with the unused bits zero.
bool IsCanonicalBase64(std::string_view text);

// The library the game signs its saves with on this target.
const CryptoLibrary& GameCrypto();

} // namespace Engine
