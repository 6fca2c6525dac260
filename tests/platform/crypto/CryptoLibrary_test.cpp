// Both crypto libraries the game can sign with give the published HMAC-SHA1 digests and the same Base64,
// agree on every random text, and read Base64 strictly, whatever each would let through on its own.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/crypto/CryptoLibrary.hpp"
#include "platform/crypto/MbedTlsCrypto.hpp"
#if !defined(__EMSCRIPTEN__)
#include "platform/crypto/OpenSslCrypto.hpp"
#endif

using namespace Engine;

namespace {

std::string Hex(const Sha1Digest& digest) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t byte : digest) {
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 0x0F]);
    }
    return out;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values)
        out.push_back(static_cast<char>(value));
    return out;
}

std::string Base64(const CryptoLibrary& library, const std::string& bytes) {
    return library.ToBase64(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

class CryptoLibraryTest : public ::testing::TestWithParam<const CryptoLibrary*> {
protected:
    const CryptoLibrary& Library() const { return *GetParam(); }
};

TEST_P(CryptoLibraryTest, HmacSha1GivesTheSevenPublishedDigests) {
    struct Vector {
        std::string Key;
        std::string Text;
        const char* Digest;
    };
    const std::vector<Vector> vectors = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}),
         std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const Vector& vector : vectors) {
        std::unique_ptr<HmacSha1Key> key = Library().MakeHmacSha1Key(vector.Key);
        ASSERT_NE(key, nullptr);
        std::optional<Sha1Digest> digest = key->Of(vector.Text);
        ASSERT_TRUE(digest.has_value()) << vector.Text;
        EXPECT_EQ(Hex(*digest), vector.Digest) << vector.Text;
        // A keyed hash serves many texts: the second use starts from the key again.
        EXPECT_EQ(key->Of(vector.Text), digest) << vector.Text;
    }
}

TEST_P(CryptoLibraryTest, Base64WritesAndReadsThePublishedExamples) {
    const std::pair<std::string, std::string> examples[] = {{"", ""},
                                                            {"f", "Zg=="},
                                                            {"fo", "Zm8="},
                                                            {"foo", "Zm9v"},
                                                            {"foob", "Zm9vYg=="},
                                                            {"fooba", "Zm9vYmE="},
                                                            {"foobar", "Zm9vYmFy"},
                                                            {"\xff\xfe", "//4="},
                                                            {"\xfb\xff", "+/8="}};
    for (const auto& [bytes, text] : examples) {
        EXPECT_EQ(Base64(Library(), bytes), text);
        EXPECT_EQ(Library().FromBase64(text), bytes) << text;
    }
}

TEST_P(CryptoLibraryTest, Base64ThatIsNotExactlyWhatTheWriterWritesIsRefused) {
    const char* refused[] = {
        "Zm9",       // unpadded
        "Zg",        // unpadded, two letters
        "Zg=",       // padding cut short
        "Zg===",     // one '=' too many
        "Z===",      // three '='
        "====",      // padding only
        "=Zg=",      // padding before the letters
        "Zg=a",      // a letter after the padding
        "Zm9v!",     // not in the alphabet
        "****",      // not in the alphabet
        "Zm9v\f",    // a form feed is not one of the blanks that are skipped
        "Zm9v=Zg==", // padding between groups
        "Zh==",      // stray bits after the last byte
        "Zm9=",      // stray bits after the last two bytes
        "Zm9v-_8=",  // the URL alphabet
    };
    for (const char* text : refused) {
        EXPECT_FALSE(IsCanonicalBase64(text)) << text;
        EXPECT_FALSE(Library().FromBase64(text).has_value()) << text;
    }
}

TEST_P(CryptoLibraryTest, Base64SkipsBlanksAndLineBreaksBetweenCharacters) {
    for (const char* text : {"Zm9vYg==\n", "Zm9v\r\nYg==", " Zm9v Yg==", "Zm\t9vYg=="}) {
        EXPECT_FALSE(IsCanonicalBase64(text)) << "the writer never writes blanks";
        EXPECT_EQ(Library().FromBase64(text), "foob") << text;
    }
}

TEST_P(CryptoLibraryTest, ConstantTimeCompareSeesADifferenceInEveryByte) {
    const std::string a(20, '\x5a');
    EXPECT_TRUE(Library().EqualInConstantTime(a.data(), a.data(), a.size()));
    for (size_t i = 0; i < a.size(); ++i) {
        std::string b = a;
        b[i] ^= 0x01;
        EXPECT_FALSE(Library().EqualInConstantTime(a.data(), b.data(), a.size())) << "byte " << i;
    }
    std::string secret = "a secret of some length";
    Library().Cleanse(secret.data(), secret.size());
    EXPECT_EQ(secret, std::string(secret.size(), '\0'));
}

#if defined(__EMSCRIPTEN__)
// The page has mbed TLS only; the native tests hold it against OpenSSL.
INSTANTIATE_TEST_SUITE_P(Libraries, CryptoLibraryTest, ::testing::Values(&MbedTlsCrypto()),
                         [](const auto&) { return std::string("MbedTls"); });

TEST(CryptoLibraries, ThePageSignsWithMbedTls) {
    EXPECT_EQ(&GameCrypto(), &MbedTlsCrypto());
}
#else
INSTANTIATE_TEST_SUITE_P(Libraries, CryptoLibraryTest, ::testing::Values(&OpenSslCrypto(), &MbedTlsCrypto()),
                         [](const auto& info) {
                             return std::string(info.param == &OpenSslCrypto() ? "OpenSsl" : "MbedTls");
                         });

TEST(CryptoLibraries, AgreeOnRandomKeysAndTextsFromEmptyToSeveralBlocks) {
    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> byte(0, 255);
    const auto randomBytes = [&](size_t count) {
        std::string out(count, '\0');
        for (char& c : out)
            c = static_cast<char>(byte(random));
        return out;
    };
    // Lengths from nothing to past two SHA-1 blocks, keys to past one block (where the key is hashed first).
    for (size_t length = 0; length <= 160; ++length) {
        const std::string key = randomBytes(length % 100);
        const std::string text = randomBytes(length);
        std::optional<Sha1Digest> openSsl = OpenSslCrypto().MakeHmacSha1Key(key)->Of(text);
        std::optional<Sha1Digest> mbedTls = MbedTlsCrypto().MakeHmacSha1Key(key)->Of(text);
        ASSERT_TRUE(openSsl && mbedTls) << length;
        EXPECT_EQ(*openSsl, *mbedTls) << "length " << length;
        const std::string written = Base64(OpenSslCrypto(), text);
        EXPECT_EQ(written, Base64(MbedTlsCrypto(), text)) << "length " << length;
        EXPECT_TRUE(IsCanonicalBase64(written)) << written;
        EXPECT_EQ(OpenSslCrypto().FromBase64(written), text) << "length " << length;
        EXPECT_EQ(MbedTlsCrypto().FromBase64(written), text) << "length " << length;
    }
}

TEST(CryptoLibraries, TheNativeGameSignsWithOpenSsl) {
    EXPECT_EQ(&GameCrypto(), &OpenSslCrypto());
}
#endif

} // namespace
