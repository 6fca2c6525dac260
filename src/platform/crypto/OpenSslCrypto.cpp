/*
 * Implements the crypto interface on OpenSSL's EVP calls. MakeHmacSha1Key fetches the MAC, keys a
 * context and moves it into a key object, whose Of feeds the text to a duplicate and reads the
 * digest from it. A library failure while hashing or decoding comes back as null or no value, and
 * the contexts sit in owning pointers, so early returns release them.
 */
#include "platform/crypto/OpenSslCrypto.hpp"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <climits>

namespace Engine {
namespace {

struct MacDeleter {
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};
using MacContext = std::unique_ptr<EVP_MAC_CTX, MacDeleter>;

// Each text is hashed on a copy of the keyed context, so the key is set up only once.
class OpenSslHmacSha1Key final : public HmacSha1Key {
public:
    explicit OpenSslHmacSha1Key(MacContext keyed) : _keyed(std::move(keyed)) {}

    // Only the duplicate is updated, so _keyed stays as it was right after the key was set and
    // needs no reset or lock here.
    std::optional<Sha1Digest> Of(std::string_view text) const override {
        MacContext context(EVP_MAC_CTX_dup(_keyed.get()));
        Sha1Digest digest{};
        size_t length = 0;
        if (!context ||
            EVP_MAC_update(context.get(), reinterpret_cast<const unsigned char*>(text.data()), text.size()) !=
                1 ||
            EVP_MAC_final(context.get(), digest.data(), &length, digest.size()) != 1 ||
            length != digest.size())
            return std::nullopt;
        return digest;
    }

private:
    MacContext _keyed;
};

class OpenSsl final : public CryptoLibrary {
public:
    const char* Name() const override { return "OpenSSL"; }

    std::unique_ptr<HmacSha1Key> MakeHmacSha1Key(std::string_view key) const override {
        EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        if (mac == nullptr)
            return nullptr;
        MacContext context(EVP_MAC_CTX_new(mac));
        // The context holds its own reference to the algorithm, so this one can go at once, before
        // the check below may return.
        EVP_MAC_free(mac);
        if (!context)
            return nullptr;
        // A writable array, because the parameter constructor takes a non-const pointer; its 0 has
        // the string measured. The parameter only points at the array, which must therefore live
        // until the init call is done.
        char digestName[] = "SHA1";
        OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                               OSSL_PARAM_construct_end()};
        if (EVP_MAC_init(context.get(), reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                         params) != 1)
            return nullptr;
        return std::make_unique<OpenSslHmacSha1Key>(std::move(context));
    }

    std::string ToBase64(const uint8_t* bytes, size_t count) const override {
        // The encoder takes and returns int. With a 32-bit int the largest count let through,
        // 1610612730, gives 2147483640 characters, still below INT_MAX.
        if (count > INT_MAX / 4 * 3 - 3)
            return {};
        std::string out(4 * ((count + 2) / 3) + 1, '\0');
        const int written =
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, static_cast<int>(count));
        // The returned length leaves out the terminating zero, so the resize cuts that off; empty
        // input ends as an empty string.
        out.resize(written > 0 ? static_cast<size_t>(written) : 0);
        return out;
    }

    bool EqualInConstantTime(const void* a, const void* b, size_t count) const override {
        return CRYPTO_memcmp(a, b, count) == 0;
    }

    void Cleanse(void* bytes, size_t count) const override { OPENSSL_cleanse(bytes, count); }

protected:
    std::optional<std::string> DecodeBase64(std::string_view text) const override {
        // The decoder counts in int.
        if (text.size() > INT_MAX / 2)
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
        // Update returns 0 once it has met the closing padding, so only a negative result is a
        // failure. Final writes behind what Update wrote, and the two counts together are the
        // decoded length.
        if (EVP_DecodeUpdate(context.get(), target, &written,
                             reinterpret_cast<const unsigned char*>(text.data()),
                             static_cast<int>(text.size())) < 0 ||
            EVP_DecodeFinal(context.get(), target + written, &tail) != 1)
            return std::nullopt;
        out.resize(static_cast<size_t>(written + tail));
        return out;
    }
};

} // namespace

const CryptoLibrary& OpenSslCrypto() {
    static const OpenSsl library;
    return library;
}

} // namespace Engine
