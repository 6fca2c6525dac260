// The device's key-value store: string values under string keys, changed in memory and written to disk
// as one step by Save.
#pragma once

#include <optional>
#include <string>

#include "platform/Result.hpp"

namespace Engine {

// Why the store could not read or write its file, in the terms a player can act on.
enum class StoreProblem { None, DiskFull, ReadOnly, InUse, CannotOpen, Damaged, Other };

class IKeyValueStore {
public:
    virtual ~IKeyValueStore() = default;

    // The value under key, or none when the key is not stored.
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
    virtual bool Has(const std::string& key) const = 0;
    virtual void Delete(const std::string& key) = 0;
    // Writes every change since the last save as one atomic step: after a crash either all of them are
    // on disk or none is. A failure (also logged) names the store and why; the changes are kept and go
    // out with the next save, and Problem says what the player can do about it.
    virtual Status Save() = 0;

    // Whether the stored values were read. A store whose file could not be read (locked, unreadable)
    // starts empty and must not be written over the file it could not see.
    virtual bool IsLoaded() const { return true; }
    // Tries again to read a file that could not be read; unsaved changes are dropped, since they were
    // made without knowing what the file holds. True once the values are read.
    virtual bool Reopen() { return IsLoaded(); }
    // What went wrong with the last open or save; None after a success.
    virtual StoreProblem Problem() const { return StoreProblem::None; }

    // The value under key, or the empty string when the key is not stored.
    std::string GetString(const std::string& key) const { return Get(key).value_or(std::string()); }
};

} // namespace Engine
