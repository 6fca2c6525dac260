// The shared skeleton of the small JSON files that hold identifiers and keys: the file read whole, the
// text parsed strictly without quoting it (these files hold secrets), one top-level object read member by
// member, and the value kept only when nothing at all was wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/ConfigErrors.hpp"
#include "data/JsonDocument.hpp"
#include "data/JsonFields.hpp"
#include "platform/assets/AssetRegistry.hpp"

namespace Velto::Data {

// read(JsonObject& root, ReadContext& context, T& value) fills the value and reports what is wrong; the
// root's unknown members are reported after it.
template <class T, class Read>
Engine::ErrorsOr<T, ConfigError> ParseSettingsObject(std::string_view text, const std::string& fileName,
                                                     Read&& read) {
    ConfigErrors errors(fileName);
    std::optional<Json> document = ParseJsonDocument(text, errors, {}, true);
    if (document.has_value()) {
        Engine::AssetRegistry noAssets;
        ReadContext context{errors, noAssets};
        T value;
        JsonObject root(*document, "$", context, true);
        if (root.IsObject()) {
            read(root, context, value);
            root.Finish();
        }
        if (errors.Empty())
            return Engine::ErrorsOr<T, ConfigError>::Success(std::move(value));
    }
    return Engine::ErrorsOr<T, ConfigError>::Failure(errors.Take());
}

// The file's text handed to parse(text, path); a file that cannot be read is the result's error.
template <class T, class Parse>
Engine::ErrorsOr<T, ConfigError> LoadConfigFile(const std::string& path, Parse&& parse) {
    ConfigErrors errors(path);
    std::optional<std::string> text = ReadTextFile(path, errors);
    if (!text.has_value())
        return Engine::ErrorsOr<T, ConfigError>::Failure(errors.Take());
    return parse(*text, path);
}

} // namespace Velto::Data
