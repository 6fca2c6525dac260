// Typed reads of configuration fields that report, rather than stop at, every wrong kind, out-of-range
// number, unknown name or missing asset, each under its JSON path.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/TypeName.hpp"
#include "data/ConfigErrors.hpp"
#include "data/EnumNames.hpp"
#include "platform/Math.hpp"
#include "platform/assets/AssetRegistry.hpp"

namespace Velto::Data {

using Json = nlohmann::json;

// The enumeration's own name without its namespaces, for messages ("PaintColorType").
template <class E> std::string EnumTypeName() {
    std::string dotted = Velto::Core::TypeName<E>();
    size_t dot = dotted.rfind('.');
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

struct ReadContext {
    ConfigErrors& Errors;
    const Engine::AssetRegistry& Assets;
};

// Each read returns whether the value was usable; a false read has already been reported.
bool ReadValue(const Json& node, const std::string& path, ReadContext& context, bool& out);
bool ReadValue(const Json& node, const std::string& path, ReadContext& context, int32_t& out);
bool ReadValue(const Json& node, const std::string& path, ReadContext& context, float& out);
bool ReadValue(const Json& node, const std::string& path, ReadContext& context, std::string& out);
// "#RRGGBB" or "#RRGGBBAA".
bool ReadValue(const Json& node, const std::string& path, ReadContext& context, Engine::Color& out);

// A member name of the enumeration, written as a string.
template <Velto::Core::NamedEnum E>
bool ReadValue(const Json& node, const std::string& path, ReadContext& context, E& out) {
    if (!node.is_string()) {
        context.Errors.Add(path, "expected a " + EnumTypeName<E>() + " name, found " +
                                     ConfigErrors::Describe(node));
        return false;
    }
    std::optional<E> value = EnumFromName<E>(node.get_ref<const std::string&>());
    if (!value) {
        context.Errors.Add(path, "unknown " + EnumTypeName<E>() + " " + ConfigErrors::Describe(node) +
                                     " (one of " + EnumNameList<E>() + ")");
        return false;
    }
    out = *value;
    return true;
}

// The name of a registered asset of that kind, written as a string.
template <class T>
bool ReadValue(const Json& node, const std::string& path, ReadContext& context, Engine::AssetHandle<T>& out) {
    if (!node.is_string()) {
        context.Errors.Add(path, "expected the name of a " + std::string(T::KindName) + ", found " +
                                     ConfigErrors::Describe(node));
        return false;
    }
    Engine::AssetHandle<T> handle = context.Assets.template TryFind<T>(node.get_ref<const std::string&>());
    if (handle.IsNone()) {
        context.Errors.Add(path, "unknown " + std::string(T::KindName) + " " + ConfigErrors::Describe(node));
        return false;
    }
    out = handle;
    return true;
}

std::string IndexPath(const std::string& path, size_t index);

// A list whose elements each read through `readElement(node, path, element)`; elements that fail are
// left out after being reported.
template <class T, class ReadElement>
bool ReadList(const Json& node, const std::string& path, ReadContext& context, std::vector<T>& out,
              ReadElement readElement) {
    if (!node.is_array()) {
        context.Errors.Add(path, "expected a list, found " + ConfigErrors::Describe(node));
        return false;
    }
    bool allRead = true;
    for (size_t i = 0; i < node.size(); ++i) {
        T element{};
        if (readElement(node[i], IndexPath(path, i), element))
            out.push_back(std::move(element));
        else
            allRead = false;
    }
    return allRead;
}

template <class T>
bool ReadValue(const Json& node, const std::string& path, ReadContext& context, std::vector<T>& out) {
    return ReadList(node, path, context, out,
                    [&](const Json& element, const std::string& elementPath, T& value) {
                        return ReadValue(element, elementPath, context, value);
                    });
}

// One JSON object whose members are read by name. Members never asked for are reported by Finish, so a
// misspelt field name is an error rather than a silently ignored setting.
class JsonObject {
public:
    // With `hideValues` set, problems with the object itself and unknown members are reported without
    // their values, for objects that hold secrets.
    JsonObject(const Json& node, std::string path, ReadContext& context, bool hideValues = false);

    bool IsObject() const { return _node.is_object(); }
    std::string PathOf(std::string_view key) const;
    // The member, or nullptr; a missing member is reported unless it is optional.
    const Json* Member(std::string_view key, bool optional = false);

    template <class T> bool Read(std::string_view key, T& out) {
        const Json* member = Member(key);
        return member != nullptr && ReadValue(*member, PathOf(key), _context, out);
    }
    // A member that may be missing or null; returns whether a value was read into `out`.
    template <class T> bool ReadOptional(std::string_view key, std::optional<T>& out) {
        const Json* member = Member(key, true);
        if (member == nullptr || member->is_null())
            return false;
        T value{};
        if (!ReadValue(*member, PathOf(key), _context, value))
            return false;
        out = std::move(value);
        return true;
    }

    void Finish();

private:
    const Json& _node;
    std::string _path;
    ReadContext& _context;
    std::set<std::string, std::less<>> _asked;
    bool _hideValues = false;
};

} // namespace Velto::Data
