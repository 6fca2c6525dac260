// The build's default SDK identifiers, which the SDK adapter writes into the SDKs before the first scene.
// The SDK initialisers overwrite them with the SDK settings asset's values once the start-up scene exists.
#pragma once

#include <string>
#include <string_view>

#include "data/ConfigErrors.hpp"

class SdkDefaults {
public:
    // Where the setting lives, inside the asset folder.
    static constexpr const char* SettingPath = "settings/sdk_defaults.json";

    std::string GameAnalyticsIosGameKey;
    // A secret, like the other secret key and the client token: nothing logs or shows it.
    std::string GameAnalyticsIosSecretGameKey;
    std::string GameAnalyticsAndroidGameKey;
    std::string GameAnalyticsAndroidSecretGameKey;
    std::string FacebookAppId;
    std::string FacebookClientToken;

    // Every field is a text (placeholder words are allowed: the shipped build has them for iOS and the
    // token). Problems name the file and the field, never a value.
    static Engine::ErrorsOr<SdkDefaults, Velto::Data::ConfigError> Parse(std::string_view text,
                                                                         const std::string& fileName);
    static Engine::ErrorsOr<SdkDefaults, Velto::Data::ConfigError> Load(const std::string& path);
};
