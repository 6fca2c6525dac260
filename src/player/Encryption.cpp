/*
 * Signs and checks save texts with a key read from the asset folder. GenerateHashString and
 * VerifyHash both go through GameHmac, which reads the key file on first use and keeps the keyed
 * hash for the rest of the process. Without a key, one returns an empty string and the other
 * false, so callers that must tell a missing key from a bad hash ask IsKeyAvailable first.
 */
#include "player/Encryption.hpp"

#include <fstream>
#include <iterator>
#include <memory>

#include "core/GameIdentity.hpp"
#include "platform/Log.hpp"
#include "platform/crypto/CryptoLibrary.hpp"

namespace Velto::Player {
namespace {

const Engine::CryptoLibrary& Crypto() {
    return Engine::GameCrypto();
}

// The game's one keyed hash (the `_hmac` of the profile hash), made when first needed.
const Engine::HmacSha1Key* GameHmac() {
    // A function-local static is initialised once, even with several threads calling. A failure is
    // kept as well: the null stays until the process restarts.
    static const std::unique_ptr<Engine::HmacSha1Key> keyed = [] {
        std::string path = Velto::Core::GameIdentity::AssetPath(Encryption::KeySettingPath);
        Engine::Result<std::string> setting =
            path.empty() ? Engine::Result<std::string>::Failure("no asset folder was found for '" +
                                                                std::string(Encryption::KeySettingPath) +
                                                                "' (set PELLO_ASSETS_DIR)")
                         : Encryption::ReadKeySetting(path);
        std::unique_ptr<Engine::HmacSha1Key> made;
        std::string error = setting.Error();
        if (setting.Ok()) {
            made = Crypto().MakeHmacSha1Key(setting.Value());
            if (!made)
                error = "the crypto library could not set up HMAC-SHA1";
            // The text of the key is wiped whether or not the keyed hash could be made; from here
            // on only the keyed object is needed.
            Crypto().Cleanse(setting.Value().data(), setting.Value().size());
        }
        if (!made)
            Engine::Log::Error("Profile hash key unavailable: " + error +
                               ". Saved profiles are neither checked nor written until it is fixed.");
        return made;
    }();
    return keyed.get();
}

} // namespace

std::string Encryption::GenerateHashString(std::string_view text) {
    const Engine::HmacSha1Key* keyed = GameHmac();
    std::optional<Digest> digest = keyed != nullptr ? keyed->Of(text) : std::nullopt;
    // The 20 digest bytes make 7 Base64 groups of 4 characters, the last one padded, hence 28.
    return digest ? ToBase64(digest->data(), digest->size()) : std::string();
}

bool Encryption::VerifyHash(std::string_view text, std::string_view hashString) {
    const Engine::HmacSha1Key* keyed = GameHmac();
    if (keyed == nullptr)
        return false;
    std::optional<std::string> stored = FromBase64(hashString);
    std::optional<Digest> expected = keyed->Of(text);
    // The sizes must match before the comparison, which takes one count for both buffers and would
    // read past the end of a shorter stored hash.
    if (!stored || !expected || stored->size() != expected->size())
        return false;
    return Crypto().EqualInConstantTime(stored->data(), expected->data(), expected->size());
}

bool Encryption::IsKeyAvailable() {
    return GameHmac() != nullptr;
}

Engine::Result<std::string> Encryption::ReadKeySetting(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Engine::Result<std::string>::Failure("'" + path + "' could not be opened");
    std::string key((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Binary mode keeps line breaks as they are, so one "\n" and then one "\r" are removed. A
    // 32-character key ending in "\r\n" shrinks from 34 to 32, while one followed by two "\n"
    // still has 33 and is refused.
    if (!key.empty() && key.back() == '\n')
        key.pop_back();
    if (!key.empty() && key.back() == '\r')
        key.pop_back();
    std::string error;
    if (key.size() != KeyLength) {
        error = "'" + path + "' must hold " + std::to_string(KeyLength) + " characters on one line, found " +
                std::to_string(key.size());
    } else {
        for (size_t i = 0; i < key.size() && error.empty(); ++i)
            if (key[i] <= ' ' || key[i] > '~')
                error = "'" + path + "' character " + std::to_string(i + 1) +
                        " is not printable ASCII (blanks and line breaks are not allowed)";
    }
    if (error.empty())
        return Engine::Result<std::string>::Success(std::move(key));
    // A refused text may be nearly the real key, so it is wiped too.
    Crypto().Cleanse(key.data(), key.size());
    return Engine::Result<std::string>::Failure(error);
}

// Sets up a new keyed hash for each call and never touches the game's own key.
std::optional<Encryption::Digest> Encryption::HmacSha1(std::string_view key, std::string_view text) {
    std::unique_ptr<Engine::HmacSha1Key> keyed = Crypto().MakeHmacSha1Key(key);
    return keyed ? keyed->Of(text) : std::nullopt;
}

std::string Encryption::ToBase64(const uint8_t* bytes, size_t count) {
    return Crypto().ToBase64(bytes, count);
}

std::optional<std::string> Encryption::FromBase64(std::string_view text) {
    // A hash is 28 characters; a longer text cannot match, however it decodes.
    if (text.size() > 4096)
        return std::nullopt;
    return Crypto().FromBase64(text);
}

} // namespace Velto::Player
