/*
 * Turns the kit's JSON text into settings. Load passes Parse to the shared file loader, so text
 * from a file and text given directly go through the same reading, and problems come back as
 * configuration errors.
 */
#include "scenes/PublisherKitSettings.hpp"

#include "data/SettingsFile.hpp"

namespace Pello {

namespace {

using Velto::Data::Json;
using Velto::Data::JsonObject;
using Velto::Data::ReadContext;

void ReadAdUnits(JsonObject& root, std::string_view key, ReadContext& context, Engine::Sdk::AdUnitIds& out) {
    const Json* member = root.Member(key);
    // A platform without a block keeps the identifiers already in out and adds no error here.
    if (member == nullptr)
        return;
    // The path from the root goes along, so a problem inside the block can be placed under its
    // platform.
    JsonObject units(*member, root.PathOf(key), context);
    if (!units.IsObject())
        return;
    units.Read("Interstitial", out.Interstitial);
    units.Read("Rewarded", out.Rewarded);
    units.Read("Banner", out.Banner);
    units.Finish();
}

} // namespace

Engine::ErrorsOr<Engine::Sdk::KitSettings, Velto::Data::ConfigError>
PublisherKitSettings::Parse(std::string_view text, const std::string& fileName) {
    return Velto::Data::ParseSettingsObject<Engine::Sdk::KitSettings>(
        text, fileName, [](JsonObject& root, ReadContext& context, Engine::Sdk::KitSettings& settings) {
            ReadAdUnits(root, "AndroidAdUnits", context, settings.AndroidAdUnits);
            ReadAdUnits(root, "IosAdUnits", context, settings.IosAdUnits);
            // The key is a secret, so a wrong kind is reported without its value.
            if (const Json* key = root.Member("SdkKey")) {
                // A missing key leaves the default. A number in its place gives "expected a text,
                // found a number", which names the kind and not the content.
                if (key->is_string())
                    settings.SdkKey = key->get<std::string>();
                else
                    context.Errors.Add(root.PathOf("SdkKey"),
                                       std::string("expected a text, found a ") + key->type_name());
            }
        });
}

Engine::ErrorsOr<Engine::Sdk::KitSettings, Velto::Data::ConfigError>
PublisherKitSettings::Load(const std::string& path) {
    return Velto::Data::LoadConfigFile<Engine::Sdk::KitSettings>(path, &PublisherKitSettings::Parse);
}

} // namespace Pello
