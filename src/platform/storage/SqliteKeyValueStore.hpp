// The device key-value store of desktop builds: one SQLite file ("prefs.sqlite3") in the data folder with
// a single table of (key, value), read into memory when opened and written back in one transaction by Save.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/storage/IKeyValueStore.hpp"
#include "platform/storage/MemoryKeyValueStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteKeyValueStore final : public IKeyValueStore {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    // Inspection tools open read-only: a missing file is then an empty store (nothing is created), a
    // damaged one is reported and left where it is, and Save always fails. A save cut short by a crash is
    // still rolled back, so the look shows what the game would load.
    enum class Access { ReadWrite, ReadOnly };

    // Opens or creates folder/prefs.sqlite3. A file that cannot be opened or is damaged is moved aside to
    // "prefs.sqlite3.corrupt-<n>" (never deleted), an error naming both paths is logged, and the store
    // starts empty on a fresh file. If even that fails the store lives in memory only and Save fails.
    explicit SqliteKeyValueStore(const std::string& folder, Access access = Access::ReadWrite);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::optional<std::string> Get(const std::string& key) const override;
    void Set(const std::string& key, const std::string& value) override;
    bool Has(const std::string& key) const override;
    void Delete(const std::string& key) override;
    bool Save() override;

    const std::string& GetPath() const { return _path; }
    // Whether a file backs the store.
    bool IsOpen() const { return _db != nullptr; }
    // Where a damaged file was moved when this store opened, or empty.
    const std::string& GetMovedAsidePath() const { return _movedAsidePath; }

private:
    enum class OpenOutcome { Opened, Missing, Damaged, Failed };
    OpenOutcome TryOpen(std::string& reason);
    OpenOutcome LoadEntries(std::string& reason);
    OpenOutcome Failure() const;
    bool HasEntriesTable() const;
    void Close();
    bool MoveAside();
    bool WritePending(std::string& reason);

    std::string _path;
    Access _access;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _remove = nullptr;
    std::string _movedAsidePath;
    // What reads see: the file's entries as loaded, with every change since applied.
    MemoryKeyValueStore _cache;
    // Changes since the last successful save; none means the key is to be deleted.
    std::map<std::string, std::optional<std::string>> _pending;
};

} // namespace Engine
