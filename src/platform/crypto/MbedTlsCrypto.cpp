/*
 * Implements the crypto interface on mbed TLS, turning the library's error codes into empty
 * results. A key object is handed out only after SetUp has put the key into its context; each Of
 * call then resets that context, feeds it the text and finishes the digest. Both Base64 directions
 * write into a string with room to spare and cut it to the length the library reports.
 */
#include "platform/crypto/MbedTlsCrypto.hpp"

#include <mbedtls/base64.h>
// The only mbed TLS header without C linkage of its own.
extern "C" {
#include <mbedtls/constant_time.h>
}
#include <mbedtls/md.h>
#include <mbedtls/platform_util.h>

#include <mutex>

namespace Engine {
namespace {

// mbed TLS cannot copy a keyed HMAC state, so one context is reset to the key before each text.
class MbedTlsHmacSha1Key final : public HmacSha1Key {
public:
    // Init leaves the context in a state that free accepts, so the destructor also works after a
    // failed SetUp.
    MbedTlsHmacSha1Key() { mbedtls_md_init(&_context); }
    ~MbedTlsHmacSha1Key() override { mbedtls_md_free(&_context); }
    MbedTlsHmacSha1Key(const MbedTlsHmacSha1Key&) = delete;
    MbedTlsHmacSha1Key& operator=(const MbedTlsHmacSha1Key&) = delete;

    bool SetUp(std::string_view key) {
        const mbedtls_md_info_t* sha1 = mbedtls_md_info_from_type(MBEDTLS_MD_SHA1);
        // The 1 asks for the HMAC buffers, which the hmac calls need for the key.
        return sha1 != nullptr && mbedtls_md_setup(&_context, sha1, 1) == 0 &&
               mbedtls_md_hmac_starts(&_context, reinterpret_cast<const unsigned char*>(key.data()),
                                      key.size()) == 0;
    }

    std::optional<Sha1Digest> Of(std::string_view text) const override {
        // Of is const, yet each call rewrites the one context, so without the lock two threads
        // could mix their texts into one digest.
        std::lock_guard<std::mutex> hold(_using);
        Sha1Digest digest{};
        // With the reset first, a call that failed halfway leaves nothing behind for the next
        // text.
        if (mbedtls_md_hmac_reset(&_context) != 0 ||
            mbedtls_md_hmac_update(&_context, reinterpret_cast<const unsigned char*>(text.data()),
                                   text.size()) != 0 ||
            mbedtls_md_hmac_finish(&_context, digest.data()) != 0)
            return std::nullopt;
        return digest;
    }

private:
    mutable std::mutex _using;
    mutable mbedtls_md_context_t _context;
};

class MbedTls final : public CryptoLibrary {
public:
    const char* Name() const override { return "mbed TLS"; }

    std::unique_ptr<HmacSha1Key> MakeHmacSha1Key(std::string_view key) const override {
        auto made = std::make_unique<MbedTlsHmacSha1Key>();
        if (!made->SetUp(key))
            return nullptr;
        return made;
    }

    std::string ToBase64(const uint8_t* bytes, size_t count) const override {
        // Four characters for each started group of three bytes, plus the terminating zero the
        // encoder writes: 20 bytes need 4 * 7 + 1 = 29, and the resize leaves 28.
        std::string out(4 * ((count + 2) / 3) + 1, '\0');
        size_t written = 0;
        if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written, bytes,
                                  count) != 0)
            return {};
        out.resize(written);
        return out;
    }

    bool EqualInConstantTime(const void* a, const void* b, size_t count) const override {
        return mbedtls_ct_memcmp(a, b, count) == 0;
    }

    void Cleanse(void* bytes, size_t count) const override { mbedtls_platform_zeroize(bytes, count); }

protected:
    std::optional<std::string> DecodeBase64(std::string_view text) const override {
        // An upper bound, as padding shortens the result: 28 characters with one '=' get 24 bytes
        // of room and decode to 20.
        std::string out(3 * (text.size() / 4) + 3, '\0');
        size_t written = 0;
        if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written,
                                  reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0)
            return std::nullopt;
        out.resize(written);
        return out;
    }
};

} // namespace

const CryptoLibrary& MbedTlsCrypto() {
    static const MbedTls library;
    return library;
}

} // namespace Engine
