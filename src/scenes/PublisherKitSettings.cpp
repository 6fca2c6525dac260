#include "scenes/PublisherKitSettings.hpp"

#include <optional>

#include "data/JsonDocument.hpp"
#include "data/JsonFields.hpp"
#include "platform/assets/AssetRegistry.hpp"

namespace Pello {

namespace {

using Velto::Data::Json;
using Velto::Data::JsonObject;
using Velto::Data::ReadContext;

void ReadAdUnits(JsonObject& root, std::string_view key, ReadContext& context, Engine::Sdk::AdUnitIds& out) {
    const Json* member = root.Member(key);
    if (member == nullptr)
        return;
    JsonObject units(*member, root.PathOf(key), context);
    if (!units.IsObject())
        return;
    units.Read("Interstitial", out.Interstitial);
    units.Read("Rewarded", out.Rewarded);
    units.Read("Banner", out.Banner);
    units.Finish();
}

} // namespace

Velto::Data::ConfigResult<Engine::Sdk::KitSettings> PublisherKitSettings::Parse(std::string_view text,
                                                                                const std::string& fileName) {
    Velto::Data::ConfigErrors errors(fileName);
    Velto::Data::ConfigResult<Engine::Sdk::KitSettings> result;
    // The key is a secret, so a parse error never quotes the text around it.
    std::optional<Json> document = Velto::Data::ParseJsonDocument(text, errors, {}, true);
    if (document.has_value()) {
        Engine::AssetRegistry noAssets;
        ReadContext context{errors, noAssets};
        Engine::Sdk::KitSettings settings;
        JsonObject root(*document, "$", context, true);
        if (root.IsObject()) {
            ReadAdUnits(root, "AndroidAdUnits", context, settings.AndroidAdUnits);
            ReadAdUnits(root, "IosAdUnits", context, settings.IosAdUnits);
            if (const Json* key = root.Member("SdkKey")) {
                if (key->is_string())
                    settings.SdkKey = key->get<std::string>();
                else
                    errors.Add(root.PathOf("SdkKey"),
                               std::string("expected a text, found a ") + key->type_name());
            }
            root.Finish();
        }
        if (errors.Empty())
            result.Value = std::move(settings);
    }
    result.Errors = errors.Take();
    return result;
}

Velto::Data::ConfigResult<Engine::Sdk::KitSettings> PublisherKitSettings::Load(const std::string& path) {
    Velto::Data::ConfigErrors errors(path);
    std::optional<std::string> text = Velto::Data::ReadTextFile(path, errors);
    if (!text.has_value())
        return {std::nullopt, errors.Take()};
    return Parse(*text, path);
}

} // namespace Pello
