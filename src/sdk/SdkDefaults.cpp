#include "sdk/SdkDefaults.hpp"

#include "data/JsonDocument.hpp"
#include "data/JsonFields.hpp"
#include "platform/assets/AssetRegistry.hpp"

using namespace Velto::Data;

ConfigResult<SdkDefaults> SdkDefaults::Parse(std::string_view text, const std::string& fileName) {
    ConfigErrors errors(fileName);
    ConfigResult<SdkDefaults> result;
    std::optional<Json> root = ParseJsonDocument(text, errors, {}, true);
    if (root.has_value()) {
        Engine::AssetRegistry noAssets;
        ReadContext context{errors, noAssets};
        SdkDefaults defaults;
        JsonObject object(*root, "$", context, true);
        if (object.IsObject()) {
            object.Read("GameAnalyticsIosGameKey", defaults.GameAnalyticsIosGameKey);
            object.Read("GameAnalyticsIosSecretGameKey", defaults.GameAnalyticsIosSecretGameKey);
            object.Read("GameAnalyticsAndroidGameKey", defaults.GameAnalyticsAndroidGameKey);
            object.Read("GameAnalyticsAndroidSecretGameKey", defaults.GameAnalyticsAndroidSecretGameKey);
            object.Read("FacebookAppId", defaults.FacebookAppId);
            object.Read("FacebookClientToken", defaults.FacebookClientToken);
            object.Finish();
        }
        if (errors.Empty())
            result.Value = std::move(defaults);
    }
    result.Errors = errors.Take();
    return result;
}

ConfigResult<SdkDefaults> SdkDefaults::Load(const std::string& path) {
    ConfigErrors errors(path);
    std::optional<std::string> text = ReadTextFile(path, errors);
    if (!text.has_value())
        return {std::nullopt, errors.Take()};
    return Parse(*text, path);
}
