/*
 * Parse hands the text to the shared settings skeleton, whose callback reads the members one after
 * another into one SdkData. Required identifiers go through ReadIdentifier, which checks kind and
 * shape itself so that its messages can leave the value out. Problems collect in the context's
 * error list and don't stop the reading, so one run reports them all, and a single one makes the
 * whole result a failure. Load adds only the file reading in front of Parse.
 */
#include "data/SdkDataReader.hpp"

#include <cctype>

#include "data/JsonDocument.hpp"
#include "data/JsonFields.hpp"
#include "data/SettingsFile.hpp"

namespace Velto::Data {

namespace {

// Any is the loosest shape but still refuses control characters such as a pasted line break.
enum class Shape { Hex, Digits, LettersAndDigits, Any };

// Empty text fails for every shape, even where a length of 0 leaves the size open.
bool HasShape(const std::string& text, Shape shape, size_t length) {
    if (text.empty() || (length != 0 && text.size() != length))
        return false;
    for (char c : text) {
        // The character tests are undefined for negative values, which a plain char can hold for
        // bytes above 127.
        auto u = static_cast<unsigned char>(c);
        bool fits = shape == Shape::Hex                ? std::isxdigit(u) != 0
                    : shape == Shape::Digits           ? std::isdigit(u) != 0
                    : shape == Shape::LettersAndDigits ? std::isalnum(u) != 0
                                                       : std::isprint(u) != 0;
        if (!fits)
            return false;
    }
    return true;
}

// An identifier of the given shape; `length` 0 means any non-empty length. `what` says the shape.
void ReadIdentifier(JsonObject& object, std::string_view key, Shape shape, size_t length, const char* what,
                    ReadContext& context, std::string& out) {
    // Member has already reported a missing key, so returning silently avoids a second error.
    const Json* member = object.Member(key);
    if (member == nullptr)
        return;
    if (!member->is_string()) {
        // A scalar is named by its type alone: a key typed as a bare number gives "found a
        // number", without its digits.
        context.Errors.Add(object.PathOf(key),
                           std::string("expected ") + what + ", found " +
                               (member->is_structured() ? ConfigErrors::Describe(*member)
                                                        : "a " + std::string(member->type_name())));
        return;
    }
    const auto& text = member->get_ref<const std::string&>();
    if (!HasShape(text, shape, length)) {
        // A 31-digit game key yields "expected 32 hexadecimal digits, found a text of 31
        // characters that is not". The size counts bytes.
        context.Errors.Add(object.PathOf(key), std::string("expected ") + what + ", found a text of " +
                                                   std::to_string(text.size()) + " characters that is not");
        return;
    }
    out = text;
}

} // namespace

Engine::ErrorsOr<SdkData, ConfigError> SdkDataReader::Parse(std::string_view text,
                                                            const std::string& fileName) {
    return ParseSettingsObject<SdkData>(
        text, fileName, [](JsonObject& object, ReadContext& context, SdkData& data) {
            // Missing or null leaves this empty without an error, but a value of another kind than
            // text still fails the parse.
            object.ReadOptional("GameAnalyticsSdk", data.GameAnalyticsSdk);
            ReadIdentifier(object, "GameAnalyticsIosGameKey", Shape::Hex, 32, "32 hexadecimal digits",
                           context, data.GameAnalyticsIosGameKey);
            ReadIdentifier(object, "GameAnalyticsIosSecretGameKey", Shape::Hex, 40, "40 hexadecimal digits",
                           context, data.GameAnalyticsIosSecretGameKey);
            ReadIdentifier(object, "GameAnalyticsAndroidGameKey", Shape::Hex, 32, "32 hexadecimal digits",
                           context, data.GameAnalyticsAndroidGameKey);
            ReadIdentifier(object, "GameAnalyticsAndroidSecretGameKey", Shape::Hex, 40,
                           "40 hexadecimal digits", context, data.GameAnalyticsAndroidSecretGameKey);
            object.ReadOptional("FacebookSdk", data.FacebookSdk);
            ReadIdentifier(object, "FacebookAppId", Shape::Digits, 0, "decimal digits", context,
                           data.FacebookAppId);
            ReadIdentifier(object, "FacebookClientToken", Shape::Any, 0, "a non-empty printable token",
                           context, data.FacebookClientToken);
            object.ReadOptional("AdjustSdk", data.AdjustSdk);
            ReadIdentifier(object, "AdjustIosToken", Shape::LettersAndDigits, 12, "12 letters and digits",
                           context, data.AdjustIosToken);
            ReadIdentifier(object, "AdjustAndroidToken", Shape::LettersAndDigits, 12, "12 letters and digits",
                           context, data.AdjustAndroidToken);
            // This member is required, so the Sandbox default cannot stand in for a forgotten
            // setting in a successful result.
            object.Read("AdjustEnvironment", data.AdjustEnvironment);
        });
}

Engine::ErrorsOr<SdkData, ConfigError> SdkDataReader::Load(const std::string& path) {
    // Parse receives the same path as its file name, so reading and parsing errors name the same
    // file.
    return LoadConfigFile<SdkData>(path, &SdkDataReader::Parse);
}

} // namespace Velto::Data
