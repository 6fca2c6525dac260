/*
 * Keeps the live values apart from a copy taken at the last Save, so later changes show in Get but
 * not in GetSaved.
 */
#include "platform/storage/MemoryKeyValueStore.hpp"

namespace Engine {

std::optional<std::string> MemoryKeyValueStore::Get(const std::string& key) const {
    auto found = _values.find(key);
    if (found == _values.end())
        return std::nullopt;
    return found->second;
}

void MemoryKeyValueStore::Set(const std::string& key, const std::string& value) {
    _values[key] = value;
}

bool MemoryKeyValueStore::Has(const std::string& key) const {
    return _values.count(key) > 0;
}

void MemoryKeyValueStore::Delete(const std::string& key) {
    _values.erase(key);
}

Status MemoryKeyValueStore::Save() {
    // The whole map is replaced, not merged, so a key deleted since the previous save disappears
    // from _saved too.
    _saved = _values;
    ++_saveCount;
    return Status::Success();
}

std::optional<std::string> MemoryKeyValueStore::GetSaved(const std::string& key) const {
    auto found = _saved.find(key);
    if (found == _saved.end())
        return std::nullopt;
    return found->second;
}

} // namespace Engine
