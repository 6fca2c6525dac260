#include "player/Encryption.hpp"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "core/GameIdentity.hpp"
#include "platform/Log.hpp"

namespace Velto::Player {
namespace {

struct MacDeleter {
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};
using MacContext = std::unique_ptr<EVP_MAC_CTX, MacDeleter>;

// A keyed HMAC-SHA1 context; each hash works on a copy, so the keyed original is set up only once.
MacContext MakeKeyedContext(std::string_view key) {
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (mac == nullptr)
        return nullptr;
    MacContext context(EVP_MAC_CTX_new(mac));
    EVP_MAC_free(mac);
    if (!context)
        return nullptr;
    char digestName[] = "SHA1";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                           OSSL_PARAM_construct_end()};
    if (EVP_MAC_init(context.get(), reinterpret_cast<const unsigned char*>(key.data()), key.size(), params) !=
        1)
        return nullptr;
    return context;
}

std::optional<Encryption::Digest> Compute(const EVP_MAC_CTX* keyed, std::string_view text) {
    MacContext context(EVP_MAC_CTX_dup(keyed));
    Encryption::Digest digest{};
    size_t length = 0;
    if (!context ||
        EVP_MAC_update(context.get(), reinterpret_cast<const unsigned char*>(text.data()), text.size()) !=
            1 ||
        EVP_MAC_final(context.get(), digest.data(), &length, digest.size()) != 1 || length != digest.size())
        return std::nullopt;
    return digest;
}

// The game's one keyed context (the `_hmac` of the profile hash), made when first needed.
const EVP_MAC_CTX* GameHmac() {
    static const MacContext context = [] {
        std::string path = Velto::Core::GameIdentity::AssetPath(Encryption::KeySettingPath);
        Engine::Result<std::string> setting =
            path.empty() ? Engine::Result<std::string>::Failure("no asset folder was found for '" +
                                                                std::string(Encryption::KeySettingPath) +
                                                                "' (set PELLO_ASSETS_DIR)")
                         : Encryption::ReadKeySetting(path);
        MacContext made;
        std::string error = setting.Error();
        if (setting.Ok()) {
            made = MakeKeyedContext(setting.Value());
            if (!made)
                error = "the crypto library could not set up HMAC-SHA1";
            OPENSSL_cleanse(setting.Value().data(), setting.Value().size());
        }
        if (!made)
            Engine::Log::Error("Profile hash key unavailable: " + error +
                               ". Saved profiles are neither checked nor written until it is fixed.");
        return made;
    }();
    return context.get();
}

} // namespace

std::string Encryption::GenerateHashString(std::string_view text) {
    const EVP_MAC_CTX* keyed = GameHmac();
    std::optional<Digest> digest = keyed != nullptr ? Compute(keyed, text) : std::nullopt;
    return digest ? ToBase64(digest->data(), digest->size()) : std::string();
}

bool Encryption::VerifyHash(std::string_view text, std::string_view hashString) {
    const EVP_MAC_CTX* keyed = GameHmac();
    if (keyed == nullptr)
        return false;
    std::optional<std::string> stored = FromBase64(hashString);
    std::optional<Digest> expected = Compute(keyed, text);
    if (!stored || !expected || stored->size() != expected->size())
        return false;
    return CRYPTO_memcmp(stored->data(), expected->data(), expected->size()) == 0;
}

bool Encryption::IsKeyAvailable() {
    return GameHmac() != nullptr;
}

Engine::Result<std::string> Encryption::ReadKeySetting(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Engine::Result<std::string>::Failure("'" + path + "' could not be opened");
    std::string key((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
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
    OPENSSL_cleanse(key.data(), key.size());
    return Engine::Result<std::string>::Failure(error);
}

std::optional<Encryption::Digest> Encryption::HmacSha1(std::string_view key, std::string_view text) {
    MacContext keyed = MakeKeyedContext(key);
    return keyed ? Compute(keyed.get(), text) : std::nullopt;
}

std::string Encryption::ToBase64(const uint8_t* bytes, size_t count) {
    std::string out(4 * ((count + 2) / 3) + 1, '\0');
    int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, static_cast<int>(count));
    out.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return out;
}

std::optional<std::string> Encryption::FromBase64(std::string_view text) {
    // A hash is 28 characters; this bound only keeps the length arithmetic below in range.
    if (text.size() > 4096)
        return std::nullopt;
    std::unique_ptr<EVP_ENCODE_CTX, void (*)(EVP_ENCODE_CTX*)> context(EVP_ENCODE_CTX_new(),
                                                                       EVP_ENCODE_CTX_free);
    if (!context)
        return std::nullopt;
    std::string out(3 * (text.size() / 4) + 3, '\0');
    int written = 0;
    int tail = 0;
    EVP_DecodeInit(context.get());
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_DecodeUpdate(context.get(), target, &written, reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size())) < 0 ||
        EVP_DecodeFinal(context.get(), target + written, &tail) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

} // namespace Velto::Player
