// The page's key-value store: the browser's localStorage, holding the whole store as one text under one
// key, replaced by one synchronous setItem per save, so a tab killed at any moment keeps the old save or
// the new one. Storage the browser refuses (private mode, a full quota) is reported like a full disk: the
// changes are kept in memory and go out with the next save that the browser accepts.
#pragma once

#include <map>

#include "platform/storage/IKeyValueStore.hpp"

namespace Engine {

class LocalStorageKeyValueStore final : public IKeyValueStore {
public:
    // storageKey: the localStorage item that holds the store.
    explicit LocalStorageKeyValueStore(std::string storageKey);

    std::optional<std::string> Get(const std::string& key) const override;
    void Set(const std::string& key, const std::string& value) override;
    bool Has(const std::string& key) const override;
    void Delete(const std::string& key) override;
    Status Save() override;
    StoreProblem Problem() const override { return _problem; }

private:
    std::string _storageKey;
    std::map<std::string, std::string> _values;
    StoreProblem _problem = StoreProblem::None;
};

} // namespace Engine
