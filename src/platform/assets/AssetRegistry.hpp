// The engine's store of named assets (materials, pictures, audio clips, object templates). Everything
// that refers to an asset holds a handle found by name here; the registry owns the definitions.
#pragma once

#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/assets/AssetDefinitions.hpp"

namespace Engine {

class AssetRegistry final : public RuntimeService {
public:
    AssetRegistry() = default;
    explicit AssetRegistry(Runtime&) {}

    // Adds a definition; a name already taken in that kind keeps its first definition (with a warning),
    // so a handle once handed out never changes meaning.
    template <class T> AssetHandle<T> Add(T definition);

    // The handle of the named entry, or none with an error line.
    template <class T> AssetHandle<T> Find(std::string_view name) const;
    // The same without the error line, for callers that report a missing name themselves.
    template <class T> AssetHandle<T> TryFind(std::string_view name) const;
    // The definition behind a handle, or nullptr for none and for handles this registry did not issue.
    template <class T> const T* Get(AssetHandle<T> handle) const;

    template <class T> size_t Count() const { return Entries<T>().size(); }

private:
    template <class T> std::vector<T>& Entries() { return std::get<std::vector<T>>(_entries); }
    template <class T> const std::vector<T>& Entries() const { return std::get<std::vector<T>>(_entries); }
    static void ReportDuplicate(std::string_view kind, std::string_view name);
    static void ReportMissing(std::string_view kind, std::string_view name);

    std::tuple<std::vector<MaterialAsset>, std::vector<PictureAsset>, std::vector<AudioClipAsset>,
               std::vector<ObjectTemplateAsset>>
        _entries;
};

template <class T> AssetHandle<T> AssetRegistry::Add(T definition) {
    if (AssetHandle<T> existing = TryFind<T>(definition.Name)) {
        ReportDuplicate(T::KindName, definition.Name);
        return existing;
    }
    auto& entries = Entries<T>();
    entries.push_back(std::move(definition));
    return AssetHandle<T>(static_cast<uint32_t>(entries.size() - 1));
}

template <class T> AssetHandle<T> AssetRegistry::TryFind(std::string_view name) const {
    const auto& entries = Entries<T>();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Name == name)
            return AssetHandle<T>(static_cast<uint32_t>(i));
    return {};
}

template <class T> AssetHandle<T> AssetRegistry::Find(std::string_view name) const {
    AssetHandle<T> handle = TryFind<T>(name);
    if (handle.IsNone())
        ReportMissing(T::KindName, name);
    return handle;
}

template <class T> const T* AssetRegistry::Get(AssetHandle<T> handle) const {
    const auto& entries = Entries<T>();
    if (handle.IsNone() || handle.GetIndex() >= entries.size())
        return nullptr;
    return &entries[handle.GetIndex()];
}

} // namespace Engine
