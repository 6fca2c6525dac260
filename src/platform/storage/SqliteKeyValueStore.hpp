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

    // Opens or creates folder/prefs.sqlite3. Only a file SQLite finds damaged or not a database is moved
    // aside to "prefs.sqlite3.corrupt-<n>" (never deleted), with an error naming both paths, and the store
    // starts empty on a fresh file. A file that cannot be opened, is locked or read-only is left exactly
    // as it is: the store starts empty, is not loaded, and Save refuses to write until Reopen reads it.
    explicit SqliteKeyValueStore(const std::string& folder, Access access = Access::ReadWrite);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::optional<std::string> Get(const std::string& key) const override;
    void Set(const std::string& key, const std::string& value) override;
    bool Has(const std::string& key) const override;
    void Delete(const std::string& key) override;
    Status Save() override;
    bool IsLoaded() const override { return _loaded; }
    bool Reopen() override;
    StoreProblem Problem() const override { return _problem; }

    const std::string& GetPath() const { return _path; }
    // Whether a file backs the store.
    bool IsOpen() const { return _db != nullptr; }
    // Where a damaged file was moved when this store opened, or empty.
    const std::string& GetMovedAsidePath() const { return _movedAsidePath; }

private:
    enum class OpenOutcome { Opened, Missing, Damaged, Failed };
    OpenOutcome TryOpen(std::string& reason);
    OpenOutcome LoadEntries(std::string& reason);
    OpenOutcome Failure();
    // Opens the file, moving it aside first if it is damaged; logs what could not be done.
    void OpenOrRecover();
    void NoteProblem(int code);
    bool HasEntriesTable() const;
    void Close();
    bool MoveAside();
    bool WritePending(std::string& reason);
    // A store that was loaded but lost its file (it could not be created) tries to open it again.
    bool ReopenForWriting(std::string& reason);

    std::string _path;
    Access _access;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _remove = nullptr;
    std::string _movedAsidePath;
    // The file's values were read (or there was no file to read), so writing cannot lose any of them.
    bool _loaded = false;
    StoreProblem _problem = StoreProblem::None;
    // What reads see: the file's entries as loaded, with every change since applied.
    MemoryKeyValueStore _cache;
    // Changes since the last successful save; none means the key is to be deleted.
    std::map<std::string, std::optional<std::string>> _pending;
};

} // namespace Engine
