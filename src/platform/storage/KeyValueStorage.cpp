/*
 * Chooses the store once, at construction, by whether the settings name a persistent folder.
 * Current looks the service up at each call; a reference kept across Install would dangle.
 */
#include "platform/storage/KeyValueStorage.hpp"

#include "platform/storage/MemoryKeyValueStore.hpp"
#include "platform/storage/SqliteKeyValueStore.hpp"

namespace Engine {

KeyValueStorage::KeyValueStorage(Runtime& runtime) {
    const std::string& folder = runtime.GetSettings().PersistentDataPath;
    if (folder.empty())
        _store = std::make_unique<MemoryKeyValueStore>();
    else
        _store = std::make_unique<SqliteKeyValueStore>(folder);
}

IKeyValueStore& KeyValueStorage::Current() {
    return Runtime::Current().Service<KeyValueStorage>().Store();
}

} // namespace Engine
