// How game code reaches the device key-value store: a runtime service holding the runtime's one store.
// By default it opens the SQLite store in the runtime's persistent data folder, or an in-memory store when
// the runtime has none (tests); Install replaces it, before the first component reads it.
#pragma once

#include <memory>

#include "platform/Runtime.hpp"
#include "platform/storage/IKeyValueStore.hpp"

namespace Engine {

class KeyValueStorage final : public RuntimeService {
public:
    explicit KeyValueStorage(Runtime& runtime);

    // The store of the current runtime.
    static IKeyValueStore& Current();

    IKeyValueStore& Store() { return *_store; }
    // Takes ownership of store and makes it the runtime's store; returns it for the caller to inspect.
    template <class S> S& Install(std::unique_ptr<S> store) {
        S& installed = *store;
        _store = std::move(store);
        return installed;
    }

private:
    std::unique_ptr<IKeyValueStore> _store;
};

} // namespace Engine
