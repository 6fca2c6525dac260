/*
 * Checks the save file's digest code from the bottom up: HMAC-SHA1 and Base64 first against fixed
 * texts, then the hash of a profile text under the key from the settings asset, then the check of
 * a stored text and hash pair, and last the reading of the key setting itself. The later tests
 * build on the earlier ones, since expected hashes are composed from the same HMAC and Base64
 * functions. A failure in the first test therefore explains failures further down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameIdentity.hpp"
#include "player/Encryption.hpp"

#include "TempFolder.hpp"

using Velto::Player::Encryption;

namespace {

// The digest is raw bytes, so it goes in by pointer and length; a zero byte inside it does not end
// it.
std::string Base64Of(const Encryption::Digest& digest) {
    return Encryption::ToBase64(digest.data(), digest.size());
}

TEST(Encryption, HmacSha1AndBase64MatchPublishedVectors) {
    auto jefe = Encryption::HmacSha1("Jefe", "what do ya want for nothing?");
    ASSERT_TRUE(jefe);
    EXPECT_EQ(Base64Of(*jefe), "7/zfauXrL6LSdBbV8YTfnCWafHk=");
    auto hiThere = Encryption::HmacSha1(std::string(20, '\x0b'), "Hi There");
    ASSERT_TRUE(hiThere);
    EXPECT_EQ(Base64Of(*hiThere), "thcxhlUFcmTii8C2+zeMjvFGvgA=");

    // The lengths cover each remainder of a division by three: "foo" fills one group, "fo" ends in
    // one '=', and "foob" starts a second group that ends in two. The last row has bytes above
    // 0x7F and reaches '/', the highest Base64 digit.
    const std::pair<std::string, std::string> base64[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
    for (const auto& [bytes, text] : base64) {
        EXPECT_EQ(Encryption::ToBase64(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), text);
        EXPECT_EQ(Encryption::FromBase64(text), bytes) << text;
    }
    // Refused for a length that is no multiple of four, a stray character after a whole group,
    // data after padding, and four characters outside the alphabet.
    for (const char* bad : {"Zm9", "Zm9v!", "Zg=a", "****"})
        EXPECT_FALSE(Encryption::FromBase64(bad)) << bad;
}

TEST(Encryption, TheGameHashIsTheHmacOfTheTextUnderTheKeySetting) {
    ASSERT_TRUE(Encryption::IsKeyAvailable());
    Engine::Result<std::string> setting =
        Encryption::ReadKeySetting(Velto::Core::GameIdentity::AssetPath(Encryption::KeySettingPath));
    ASSERT_TRUE(setting.Ok()) << setting.Error();
    const std::string text = R"({"WalletState":{"Currencies":[]},"Version":1})";
    std::string hash = Encryption::GenerateHashString(text);
    // A SHA-1 digest has 20 bytes: six groups of three give 24 characters, and the two bytes left
    // give three more and one '=', so 28 in all.
    EXPECT_EQ(hash.size(), 28u);
    EXPECT_EQ(hash.back(), '=');
    EXPECT_EQ(hash, Base64Of(*Encryption::HmacSha1(setting.Value(), text)));
    EXPECT_EQ(Encryption::GenerateHashString(text), hash) << "the same text always gives the same hash";
    EXPECT_NE(Encryption::GenerateHashString(text + " "), hash);
}

TEST(Encryption, VerifyAcceptsOnlyTheExactDigestOfTheExactText) {
    const std::string text = R"({"Stats":{"CurrentGameLevel":3},"Version":1})";
    const std::string hash = Encryption::GenerateHashString(text);
    auto digest = Encryption::FromBase64(hash);
    ASSERT_TRUE(digest);
    std::string flippedHash = hash;
    // The replacement is itself a Base64 character and differs from the one there, so the hash
    // still decodes to 20 bytes and can fail only on the comparison.
    flippedHash[5] = flippedHash[5] == 'A' ? 'B' : 'A';
    // 24 bytes that begin with the right digest: a comparison that stopped after 20 would accept
    // them. The truncated hash is the opposite case, 24 characters that decode cleanly to the
    // first 18 bytes.
    std::string longer = *digest + "tail";
    struct Case {
        const char* Name;
        std::string Text, Hash;
        bool Valid;
    };
    const Case cases[] = {
        {"the saved pair", text, hash, true},
        {"hash with a line break", text, hash + "\n", true},
        {"one character of the text changed", std::string(text).replace(text.find('3'), 1, "4"), hash, false},
        {"a space added to the text", text + " ", hash, false},
        {"text truncated", text.substr(0, text.size() - 1), hash, false},
        {"hash character flipped", text, flippedHash, false},
        {"hash truncated", text, hash.substr(0, 24), false},
        {"digest followed by more bytes", text,
         Encryption::ToBase64(reinterpret_cast<const uint8_t*>(longer.data()), longer.size()), false},
        {"hash is not Base64", text, "not base64 at all!!!", false},
        {"empty hash", text, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encryption::VerifyHash(c.Text, c.Hash), c.Valid) << c.Name;
}

TEST(Encryption, KeySettingsAreCheckedWithoutEverQuotingTheirContent) {
    const std::string key = "k3Y-0f-thirty-two-characters-ok!";
    ASSERT_EQ(key.size(), Encryption::KeyLength);
    TempFolder folder;
    const std::string path = folder / "key-setting.txt";
    struct Case {
        const char* Name;
        std::string Content;
        bool Ok;
    };
    // The blank and non-ASCII rows are still 32 bytes long, so a length check alone would let them
    // through.
    const Case cases[] = {
        {"bare", key, true},
        {"with a line break", key + "\n", true},
        {"with a Windows line break", key + "\r\n", true},
        {"one short", key.substr(1), false},
        {"one long", key + "x", false},
        {"a blank inside", key.substr(0, 10) + " " + key.substr(11), false},
        {"a second line", key + "\n" + key, false},
        {"non-ASCII", key.substr(0, 30) + "\xC3\xA9", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            // Truncating drops the previous case's content, binary mode keeps "\n" and "\r\n" as
            // written, and the block closes the file so that the reader finds all of it.
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << c.Content;
        }
        Engine::Result<std::string> setting = Encryption::ReadKeySetting(path);
        EXPECT_EQ(setting.Ok(), c.Ok) << setting.Error();
        EXPECT_EQ(setting.HasValue() ? setting.Value() : "", c.Ok ? key : "");
        if (!c.Ok) {
            EXPECT_NE(setting.Error().find(path), std::string::npos) << "names the file";
            // These eight characters from the middle of the key occur in each refused content
            // except the empty one, so a message that quoted the file would contain them.
            EXPECT_EQ(setting.Error().find(key.substr(12, 8)), std::string::npos)
                << "never quotes the content";
        }
    }
    std::filesystem::remove(path);
    EXPECT_NE(Encryption::ReadKeySetting(path).Error().find("could not be opened"), std::string::npos);
}

} // namespace
