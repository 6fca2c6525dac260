// A key-value store that keeps everything in memory: the store of runs without a data folder, and a
// recording double for tests, which can see what the last Save would have put on disk.
#pragma once

#include <map>

#include "platform/storage/IKeyValueStore.hpp"

namespace Engine {

class MemoryKeyValueStore final : public IKeyValueStore {
public:
    std::optional<std::string> Get(const std::string& key) const override;
    void Set(const std::string& key, const std::string& value) override;
    bool Has(const std::string& key) const override;
    void Delete(const std::string& key) override;
    Status Save() override;

    // What the last Save wrote ("on disk"), and how many saves there were.
    std::optional<std::string> GetSaved(const std::string& key) const;
    const std::map<std::string, std::string>& Saved() const { return _saved; }
    int SaveCount() const { return _saveCount; }

private:
    std::map<std::string, std::string> _values;
    std::map<std::string, std::string> _saved;
    int _saveCount = 0;
};

} // namespace Engine
