/*
 * Checks that SdkDataReader accepts the default settings, refuses identifiers of the wrong shape
 * and keeps their values out of its messages. The tests damage a copy of the default tree or write
 * a small text by hand, parse it and search the errors by path and fragment. For secrecy they also
 * search the joined text of all errors for the value and expect not to find it. Unlike the game
 * configuration, this reader needs no asset registry.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConfigTestData.hpp"
#include "data/SdkDataReader.hpp"

using ConfigTestData::HasError;
using ConfigTestData::Lines;
using nlohmann::json;
using Velto::Data::SdkDataReader;

// Compares lengths and not contents, so identifiers can be exchanged for others of the same shape
// without touching the test. The environment is pinned to Sandbox, so changing it in the default
// file fails here.
TEST(SdkDataReader, TheDefaultSettingsLoad) {
    auto result = SdkDataReader::Parse(ConfigTestData::DefaultSdkData().dump(), "sdk_data.json");
    ASSERT_TRUE(result.Ok()) << Lines(result.Errors());
    EXPECT_EQ(result.Value().GameAnalyticsAndroidGameKey.size(), 32u);
    EXPECT_EQ(result.Value().GameAnalyticsAndroidSecretGameKey.size(), 40u);
    EXPECT_EQ(result.Value().AdjustAndroidToken.size(), 12u);
    EXPECT_EQ(result.Value().AdjustEnvironment, Velto::Data::SdkEnvironment::Sandbox);
    EXPECT_FALSE(result.Value().GameAnalyticsSdk.has_value());
}

// The identifiers' shapes, and the promise that a wrong secret never shows in a message.
TEST(SdkDataReader, WrongShapesAreNamedWithoutShowingTheValue) {
    struct Case {
        const char* Field;
        json Value;
        const char* Message;
    };
    // Several values have the right length and one kind of wrong character, so that only the
    // character check can catch them: 32 characters ending in a Z, 40 with hyphens, 12 with a
    // hyphen. Others are wrong in length alone, with 16 or 13 characters, and one is a number in
    // place of a text.
    const Case cases[] = {
        {"GameAnalyticsIosGameKey", "0123456789abcdef0123456789abcdeZ", "expected 32 hexadecimal digits"},
        {"GameAnalyticsAndroidGameKey", "0123456789abcdef", "found a text of 16 characters"},
        {"GameAnalyticsIosSecretGameKey", "topsecret-topsecret-topsecret-topsecret!",
         "expected 40 hexadecimal digits"},
        {"GameAnalyticsAndroidSecretGameKey", 12345, "expected 40 hexadecimal digits, found a number"},
        {"FacebookAppId", "12345abc", "expected decimal digits"},
        {"FacebookClientToken", "", "expected a non-empty printable token"},
        {"AdjustIosToken", "ABCDEF-12345", "expected 12 letters and digits"},
        {"AdjustAndroidToken", "ABCDEF1234567", "found a text of 13 characters"},
        {"AdjustEnvironment", "Staging", "unknown SdkEnvironment \"Staging\" (one of Sandbox, Production)"},
    };
    for (const Case& broken : cases) {
        json tree = ConfigTestData::DefaultSdkData();
        tree[broken.Field] = broken.Value;
        auto result = SdkDataReader::Parse(tree.dump(), "sdk_data.json");
        EXPECT_FALSE(result.Ok()) << broken.Field;
        EXPECT_TRUE(HasError(result.Errors(), std::string("$.") + broken.Field, broken.Message))
            << broken.Field << "\n"
            << Lines(result.Errors());
        // The type is tested first because get<std::string>() throws on a number. The environment
        // is left out since its message quotes the unknown name on purpose. An empty value is left
        // out because find("") returns 0, which would look like a leak.
        if (broken.Value.is_string() && std::string(broken.Field) != "AdjustEnvironment" &&
            !broken.Value.get<std::string>().empty()) {
            EXPECT_EQ(Lines(result.Errors()).find(broken.Value.get<std::string>()), std::string::npos)
                << "the value of " << broken.Field << " was shown";
        }
    }
}

// Covers three messages that could quote their input: an unknown field, a parse error and a wrong
// document type. The game reader does show the value of an unknown field, as in "unknown field
// (true)", so the two readers must differ here.
TEST(SdkDataReader, SecretsStayOutOfUnknownFieldAndParseMessages) {
    json tree = ConfigTestData::DefaultSdkData();
    tree["FacebookClientTokn"] = "hunter2hunter2";
    auto misspelt = SdkDataReader::Parse(tree.dump(), "sdk_data.json");
    EXPECT_TRUE(HasError(misspelt.Errors(), "$.FacebookClientTokn", "unknown field"))
        << Lines(misspelt.Errors());
    EXPECT_EQ(Lines(misspelt.Errors()).find("hunter2"), std::string::npos) << Lines(misspelt.Errors());

    // The text breaks off inside the string, so the parser fails while it is holding the secret.
    // The position may be reported, but not what was read.
    auto truncated = SdkDataReader::Parse("{\"FacebookClientToken\": \"hunter2hunter2", "sdk_data.json");
    EXPECT_TRUE(HasError(truncated.Errors(), "$", "not JSON: parse error at line 1"))
        << Lines(truncated.Errors());
    EXPECT_EQ(Lines(truncated.Errors()).find("hunter2"), std::string::npos) << Lines(truncated.Errors());

    auto notAnObject = SdkDataReader::Parse("\"hunter2hunter2\"", "sdk_data.json");
    EXPECT_TRUE(HasError(notAnObject.Errors(), "$", "expected an object, found a string"))
        << Lines(notAnObject.Errors());
    EXPECT_EQ(Lines(notAnObject.Errors()).find("hunter2"), std::string::npos);
}

// Nine identifiers are absent at once and each needs its own error, so reading must go on after
// the first. The null GameAnalyticsSdk and the absent FacebookSdk are the permitted gaps.
TEST(SdkDataReader, ReportsEveryMissingIdentifier) {
    auto result = SdkDataReader::Parse("{\"GameAnalyticsSdk\": null}", "sdk_data.json");
    EXPECT_FALSE(result.Ok());
    for (const char* field :
         {"GameAnalyticsIosGameKey", "GameAnalyticsIosSecretGameKey", "GameAnalyticsAndroidGameKey",
          "GameAnalyticsAndroidSecretGameKey", "FacebookAppId", "FacebookClientToken", "AdjustIosToken",
          "AdjustAndroidToken", "AdjustEnvironment"})
        EXPECT_TRUE(HasError(result.Errors(), std::string("$.") + field, "missing")) << field;
    EXPECT_FALSE(HasError(result.Errors(), "$.FacebookSdk", "missing"))
        << "nothing reads the SDKs' own settings";
}
