#include "platform/storage/SqliteKeyValueStore.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "platform/Log.hpp"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The files SQLite keeps beside a database; a hot journal left by a crash belongs to the file it was
// written for, so it travels with it when that file is moved aside.
constexpr const char* SidecarSuffixes[] = {"-journal", "-wal", "-shm"};

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error)) && !error;
}

std::string ErrorText(sqlite3* db, int code) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// Only SQLite's own verdict on the file's bytes counts as damage; a file we may not open, one locked by
// another process or on a read-only medium holds a good save that must not be moved.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

StoreProblem ProblemOf(int code) {
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return StoreProblem::None;
    case SQLITE_FULL:
        return StoreProblem::DiskFull;
    case SQLITE_READONLY:
        return StoreProblem::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreProblem::InUse;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return StoreProblem::CannotOpen;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return StoreProblem::Damaged;
    default:
        return StoreProblem::Other;
    }
}

bool Execute(sqlite3* db, const char* sql, std::string& reason) {
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK)
        return true;
    reason = message != nullptr ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return false;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int length = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length))
                           : std::string();
}

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

} // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::string& folder, Access access)
    : _path((fs::path(folder) / FileName).string()), _access(access) {
    OpenOrRecover();
}

void SqliteKeyValueStore::OpenOrRecover() {
    std::string reason;
    OpenOutcome outcome = TryOpen(reason);
    if (outcome == OpenOutcome::Opened || outcome == OpenOutcome::Missing) {
        _loaded = true;
        _problem = StoreProblem::None;
        return;
    }
    if (outcome == OpenOutcome::Damaged && _access == Access::ReadWrite && MoveAside()) {
        Log::Error("Key-value store '" + _path + "' is damaged (" + reason + "); moved it to '" +
                   _movedAsidePath + "' and started an empty store.");
        // Nothing of the damaged file can be lost any more, so the store may write a fresh one.
        _loaded = true;
        outcome = TryOpen(reason);
        if (outcome == OpenOutcome::Opened) {
            _problem = StoreProblem::None;
            return;
        }
    }
    if (_access == Access::ReadOnly)
        Log::Error("Key-value store '" + _path + "' could not be read (" + reason +
                   "); it was left as it is.");
    else if (!_loaded)
        Log::Error("Key-value store '" + _path + "' could not be opened (" + reason +
                   "); it was left as it is and nothing is written to it until it can be read.");
    else
        Log::Error("Key-value store '" + _path + "' could not be created (" + reason +
                   "); saving is tried again later.");
}

bool SqliteKeyValueStore::Reopen() {
    if (_loaded)
        return true;
    Close();
    _cache = MemoryKeyValueStore();
    _pending.clear();
    OpenOrRecover();
    return _loaded;
}

void SqliteKeyValueStore::NoteProblem(int code) {
    _problem = ProblemOf(code);
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    Close();
}

SqliteKeyValueStore::OpenOutcome SqliteKeyValueStore::TryOpen(std::string& reason) {
    bool readOnly = _access == Access::ReadOnly;
    if (readOnly && !Exists(_path))
        return OpenOutcome::Missing;
    // Even a look needs write access to the file when a crash left a half-written save behind: SQLite then
    // rolls the file back to its last complete save first, as the game itself would on its next start.
    int flags = readOnly ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int code = sqlite3_open_v2(_path.c_str(), &_db, flags, nullptr);
    if (code != SQLITE_OK) {
        reason = ErrorText(_db, code);
        NoteProblem(sqlite3_extended_errcode(_db) != SQLITE_OK ? sqlite3_extended_errcode(_db) : code);
        Close();
        // Only a file that exists can be damaged; a folder we cannot write to is a plain failure.
        return IsDamage(code) && Exists(_path) ? OpenOutcome::Damaged : OpenOutcome::Failed;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Another process (the profile command beside a running game) holds the write lock only briefly.
    sqlite3_busy_timeout(_db, 250);
    OpenOutcome outcome = LoadEntries(reason);
    if (outcome != OpenOutcome::Opened)
        Close();
    return outcome;
}

// Bad pages or not a database is damage; a lock held elsewhere, a read-only medium, an I/O error or a
// table of a shape another program made is not proof that the file is ours and broken.
SqliteKeyValueStore::OpenOutcome SqliteKeyValueStore::Failure() {
    int code = sqlite3_extended_errcode(_db);
    NoteProblem(code);
    return IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
}

SqliteKeyValueStore::OpenOutcome SqliteKeyValueStore::LoadEntries(std::string& reason) {
    // quick_check reads every page, so a damaged file is caught before any of its values are trusted.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(_db);
        return Failure();
    }
    int code = sqlite3_step(check);
    std::string verdict = code == SQLITE_ROW ? ColumnText(check, 0) : sqlite3_errmsg(_db);
    // The outcome is read before finalising, which would reset the connection's error code.
    OpenOutcome stepOutcome = code == SQLITE_ROW ? OpenOutcome::Opened : Failure();
    sqlite3_finalize(check);
    if (code != SQLITE_ROW) {
        reason = verdict;
        return stepOutcome;
    }
    if (verdict != "ok") {
        reason = "integrity check: " + verdict;
        _problem = StoreProblem::Damaged;
        return OpenOutcome::Damaged;
    }
    if (_access == Access::ReadWrite &&
        !Execute(_db,
                 "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                 reason))
        return Failure();
    if (_access == Access::ReadOnly && !HasEntriesTable())
        return OpenOutcome::Opened; // a file that never got its table holds nothing yet
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, value FROM entries", -1, &select, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(_db);
        return Failure();
    }
    while ((code = sqlite3_step(select)) == SQLITE_ROW)
        _cache.Set(ColumnText(select, 0), ColumnText(select, 1));
    if (code != SQLITE_DONE) {
        reason = sqlite3_errmsg(_db);
        OpenOutcome failure = Failure();
        sqlite3_finalize(select);
        _cache = MemoryKeyValueStore();
        return failure;
    }
    sqlite3_finalize(select);
    if (_access == Access::ReadOnly)
        return OpenOutcome::Opened;
    const char* upsert = "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v2(_db, upsert, -1, &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM entries WHERE key = ?1", -1, &_remove, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(_db);
        return Failure();
    }
    return OpenOutcome::Opened;
}

bool SqliteKeyValueStore::HasEntriesTable() const {
    return sqlite3_table_column_metadata(_db, nullptr, "entries", nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr) == SQLITE_OK;
}

void SqliteKeyValueStore::Close() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_remove);
    _upsert = nullptr;
    _remove = nullptr;
    if (_db != nullptr)
        sqlite3_close(_db);
    _db = nullptr;
}

bool SqliteKeyValueStore::MoveAside() {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = _path + ".corrupt-" + std::to_string(n);
        bool taken = Exists(aside);
        for (const char* suffix : SidecarSuffixes)
            taken = taken || Exists(aside + suffix);
        if (!taken)
            break;
    }
    std::error_code error;
    fs::rename(_path, aside, error);
    if (error)
        return false;
    for (const char* suffix : SidecarSuffixes) {
        if (Exists(_path + suffix))
            fs::rename(_path + suffix, aside + suffix, error);
    }
    _movedAsidePath = aside;
    return true;
}

std::optional<std::string> SqliteKeyValueStore::Get(const std::string& key) const {
    return _cache.Get(key);
}

void SqliteKeyValueStore::Set(const std::string& key, const std::string& value) {
    _cache.Set(key, value);
    _pending[key] = value;
}

bool SqliteKeyValueStore::Has(const std::string& key) const {
    return _cache.Has(key);
}

void SqliteKeyValueStore::Delete(const std::string& key) {
    _cache.Delete(key);
    _pending[key] = std::nullopt;
}

Status SqliteKeyValueStore::Save() {
    if (_pending.empty())
        return Status::Success();
    std::string reason;
    if (_access == Access::ReadOnly) {
        reason = "it was opened read-only";
        _problem = StoreProblem::ReadOnly;
    } else if (!_loaded) {
        reason = "its file could not be read, so writing could lose what it holds";
    } else if (_db == nullptr && !ReopenForWriting(reason)) {
        // reason and the problem are set
    } else if (WritePending(reason)) {
        _pending.clear();
        _problem = StoreProblem::None;
        return Status::Success();
    }
    Status failed = Status::Failure("Key-value store '" + _path + "' was not saved (" + reason +
                                    "); the changes are kept for the next save.");
    Log::Error(failed.Error());
    return failed;
}

bool SqliteKeyValueStore::ReopenForWriting(std::string& reason) {
    OpenOutcome outcome = TryOpen(reason);
    if (outcome != OpenOutcome::Opened)
        return false;
    // The file read now is written over by the changes kept since, as it would have been.
    for (const auto& [key, value] : _pending) {
        if (value)
            _cache.Set(key, *value);
        else
            _cache.Delete(key);
    }
    return true;
}

bool SqliteKeyValueStore::WritePending(std::string& reason) {
    if (!Execute(_db, "BEGIN IMMEDIATE", reason)) {
        NoteProblem(sqlite3_extended_errcode(_db));
        return false;
    }
    for (const auto& [key, value] : _pending) {
        sqlite3_stmt* statement = value ? _upsert : _remove;
        bool bound = BindText(statement, 1, key) && (!value || BindText(statement, 2, *value));
        int code = bound ? sqlite3_step(statement) : sqlite3_errcode(_db);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (code != SQLITE_DONE) {
            reason = sqlite3_errmsg(_db);
            NoteProblem(sqlite3_extended_errcode(_db));
            std::string ignored;
            Execute(_db, "ROLLBACK", ignored);
            return false;
        }
    }
    if (Execute(_db, "COMMIT", reason))
        return true;
    NoteProblem(sqlite3_extended_errcode(_db));
    std::string ignored;
    Execute(_db, "ROLLBACK", ignored);
    return false;
}

} // namespace Engine
