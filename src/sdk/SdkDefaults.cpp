/*
 * Reads six texts from a JSON settings object into SdkDefaults, each under a key spelled exactly
 * like its field. Load passes Parse to the config loader as its callback, so a file goes through
 * the same list of reads as a text handed straight to Parse.
 */
#include "sdk/SdkDefaults.hpp"

#include "data/SettingsFile.hpp"

using namespace Velto::Data;

Engine::ErrorsOr<SdkDefaults, ConfigError> SdkDefaults::Parse(std::string_view text,
                                                              const std::string& fileName) {
    return ParseSettingsObject<SdkDefaults>(
        text, fileName, [](JsonObject& object, ReadContext&, SdkDefaults& defaults) {
            // A field is filled only by its own line here, so one added to the class needs a
            // matching read.
            object.Read("GameAnalyticsIosGameKey", defaults.GameAnalyticsIosGameKey);
            object.Read("GameAnalyticsIosSecretGameKey", defaults.GameAnalyticsIosSecretGameKey);
            object.Read("GameAnalyticsAndroidGameKey", defaults.GameAnalyticsAndroidGameKey);
            object.Read("GameAnalyticsAndroidSecretGameKey", defaults.GameAnalyticsAndroidSecretGameKey);
            object.Read("FacebookAppId", defaults.FacebookAppId);
            object.Read("FacebookClientToken", defaults.FacebookClientToken);
        });
}

Engine::ErrorsOr<SdkDefaults, ConfigError> SdkDefaults::Load(const std::string& path) {
    return LoadConfigFile<SdkDefaults>(path, &SdkDefaults::Parse);
}
