#include "platform/storage/KeyValueStorage.hpp"

#include "platform/storage/MemoryKeyValueStore.hpp"
#if defined(__EMSCRIPTEN__)
#include "platform/storage/LocalStorageKeyValueStore.hpp"
#else
#include "platform/storage/SqliteKeyValueStore.hpp"
#endif

namespace Engine {

KeyValueStorage::KeyValueStorage(Runtime& runtime) {
    const std::string& folder = runtime.GetSettings().PersistentDataPath;
    if (folder.empty())
        _store = std::make_unique<MemoryKeyValueStore>();
    else
#if defined(__EMSCRIPTEN__)
        // The page's data folder is in memory; what must survive the tab lives in the browser's storage,
        // one item per data folder.
        _store = std::make_unique<LocalStorageKeyValueStore>("store:" + folder);
#else
        _store = std::make_unique<SqliteKeyValueStore>(folder);
#endif
}

IKeyValueStore& KeyValueStorage::Current() {
    return Runtime::Current().Service<KeyValueStorage>().Store();
}

} // namespace Engine
