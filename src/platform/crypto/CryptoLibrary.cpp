/*
 * Decides which Base64 texts reach a library's decoder, and which library the build uses.
 * FromBase64 drops blanks, checks the rest with IsCanonicalBase64 and only then calls
 * DecodeBase64, so both libraries refuse the same malformed texts.
 */
#include "platform/crypto/CryptoLibrary.hpp"

#include "platform/crypto/MbedTlsCrypto.hpp"
#if !defined(__EMSCRIPTEN__)
#include "platform/crypto/OpenSslCrypto.hpp"
#endif

namespace Engine {
namespace {

// The value of a character of the standard alphabet, or -1.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

bool IsCanonicalBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        return false;
    size_t padding = 0;
    // Stops at two, so a third '=' counts as a letter and fails the alphabet check. An empty text
    // has no padding and is accepted.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    const size_t letters = text.size() - padding;
    for (size_t i = 0; i < letters; ++i)
        if (SextetOf(text[i]) < 0)
            return false;
    if (padding == 0)
        return true;
    // The last letter carries 4 (one '=') or 2 (two '=') bits beyond the last byte; they must be zero.
    const int last = SextetOf(text[letters - 1]);
    // 'QQ==' ends in Q, 16, whose low four bits are zero, so it passes; 'QR==' ends in 17 and
    // fails.
    return (last & (padding == 2 ? 0x0F : 0x03)) == 0;
}

std::optional<std::string> CryptoLibrary::FromBase64(std::string_view text) const {
    std::string letters;
    letters.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            letters.push_back(c);
    if (!IsCanonicalBase64(letters))
        return std::nullopt;
    return DecodeBase64(letters);
}

const CryptoLibrary& GameCrypto() {
#if defined(__EMSCRIPTEN__)
    return MbedTlsCrypto();
#else
    return OpenSslCrypto();
#endif
}

} // namespace Engine
