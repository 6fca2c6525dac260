/*
 * Drives the SQLite key-value store through ordinary saves, failed saves, damaged files, a crash,
 * a full disk and files it cannot use. Most tests prepare a file in a temporary folder, work on it
 * through one store and then open a second one to see what really reached the disk. Two kinds of
 * trouble are kept apart: a writable store moves damaged content aside under a numbered name and
 * starts empty, while a file that merely cannot be used stays untouched and saves are refused.
 * LogCapture is set up before the step whose messages a test counts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "NoFreeFileHandles.hpp"
#include "SmallDisk.hpp"
#include "TempFolder.hpp"
#include "platform/Log.hpp"
#include "platform/storage/SqliteKeyValueStore.hpp"

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SqliteKeyValueStore;
namespace fs = std::filesystem;

namespace {

// Runs one statement on the store file through a connection of its own, as another process would.
void RunOnFile(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    std::string text = message != nullptr ? message : "";
    // The message is copied, freed and the connection closed before the assertion, because a
    // failing ASSERT returns from the function at once and would leave both behind.
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << text;
}

// Returns the bytes of a closed store with 200 values of 100 characters, at least 20,000 bytes in
// all. The size matters to the damage cases, which cut the file in half or overwrite it from byte
// 4096 on.
std::string ValidStoreBytes(const TempFolder& folder) {
    {
        SqliteKeyValueStore store(folder.Path());
        for (int i = 0; i < 200; ++i)
            store.Set("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        EXPECT_TRUE(store.Save().Ok());
    }
    return TempFolder::ReadBytes(folder / SqliteKeyValueStore::FileName);
}

TEST(SqliteKeyValueStore, SavedChangesSurviveReopeningAndUnsavedOnesDoNot) {
    TempFolder folder;
    LogCapture logs;
    {
        SqliteKeyValueStore store(folder.Path());
        EXPECT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.Has("profile_data"));
        EXPECT_EQ(store.GetString("profile_data"), "");
        store.Set("profile_data", "first");
        store.Set("profile_hash", "h1");
        store.Set("stray", "x");
        EXPECT_EQ(store.GetString("profile_data"), "first") << "reads see changes before they are saved";
        ASSERT_TRUE(store.Save().Ok());
        store.Set("profile_data", "second");
        store.Delete("stray");
        ASSERT_TRUE(store.Save().Ok());
        // These two changes are left pending when the store goes out of scope. Its destructor must
        // not save them, so the reopened store still finds "second" and "h1".
        store.Set("profile_data", "never saved");
        store.Delete("profile_hash");
    }
    SqliteKeyValueStore reopened(folder.Path());
    EXPECT_EQ(reopened.Get("profile_data"), "second");
    EXPECT_EQ(reopened.Get("profile_hash"), "h1");
    EXPECT_FALSE(reopened.Has("stray"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

// Keys and values go in as bound parameters, so nothing in them can change what a statement does.
TEST(SqliteKeyValueStore, KeysAndValuesAreStoredVerbatim) {
    // The embedded case passes its length of 3 explicitly; built from the bare literal, the string
    // would end at the zero byte and hold just "a". The big case is larger than a database page,
    // so its value has to be spread over several.
    const std::pair<std::string, std::string> cases[] = {
        {"quote'key", "it's"},
        {"x'); DROP TABLE entries; --", "'; DELETE FROM entries; --"},
        {"empty", ""},
        {"unicode \xC3\xA9", "\xE2\x96\xBA \xF0\x9F\x8E\xA8"},
        {"embedded", std::string("a\0b", 3)},
        {"big", std::string(100000, 'z')},
    };
    TempFolder folder;
    {
        SqliteKeyValueStore store(folder.Path());
        for (const auto& [key, value] : cases)
            store.Set(key, value);
        ASSERT_TRUE(store.Save().Ok());
    }
    SqliteKeyValueStore reopened(folder.Path());
    for (const auto& [key, value] : cases)
        EXPECT_EQ(reopened.Get(key), value) << key;
}

// A failed save must keep both writes and deletes pending. The test breaks the table, lets a save
// fail, repairs the table and saves again without repeating any change.
TEST(SqliteKeyValueStore, AFailedSaveKeepsItsChangesForTheNextOne) {
    TempFolder folder;
    LogCapture logs;
    SqliteKeyValueStore store(folder.Path());
    store.Set("kept", "1");
    // Another process takes the table away under the open store; the write must fail, not half-happen.
    RunOnFile(store.GetPath(), "DROP TABLE entries");
    store.Set("profile_data", "text");
    store.Delete("kept");
    EXPECT_FALSE(store.Save().Ok());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, store.GetPath()));
    RunOnFile(store.GetPath(), "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    // Puts a row back for the pending delete to remove. Without it "kept" would be absent in the
    // end even if the failed save had lost the delete.
    RunOnFile(store.GetPath(), "INSERT INTO entries VALUES ('kept', 'old')");
    ASSERT_TRUE(store.Save().Ok());
    SqliteKeyValueStore reopened(folder.Path());
    EXPECT_EQ(reopened.Get("profile_data"), "text");
    EXPECT_FALSE(reopened.Has("kept"));
}

// How a store file gets damaged, given the bytes of a good one.
struct Damage {
    const char* Name;
    // A plain function pointer is enough because the lambdas below capture nothing; what they need
    // comes in as arguments.
    void (*Apply)(const std::string& path, const std::string& good);
};

const Damage damages[] = {
    {"garbage",
     [](const std::string& path, const std::string&) { TempFolder::WriteBytes(path, "not a store at all"); }},
    {"truncated to half",
     [](const std::string& path, const std::string& good) {
         TempFolder::WriteBytes(path, good.substr(0, good.size() / 2));
     }},
    {"header byte flipped",
     [](const std::string& path, const std::string& good) {
         std::string bytes = good;
         // Byte 3 lies in the text "SQLite format 3" that opens every SQLite database. Flipping
         // this bit turns its "i" into "I", so the file is no longer recognised although all other
         // bytes are intact.
         bytes[3] ^= 0x20;
         TempFolder::WriteBytes(path, bytes);
     }},
    {"page bytes overwritten",
     [](const std::string& path, const std::string& good) {
         std::string bytes = good;
         // The second page onwards holds the table's b-tree; scribbling over it breaks its structure.
         for (size_t i = 4096; i < bytes.size() && i < 4096 + 64; ++i)
             bytes[i] = static_cast<char>(0xA5);
         TempFolder::WriteBytes(path, bytes);
     }},
};

// Runs each kind of damage in a folder of its own, so the number of the file moved aside is 1
// every time. The damaged bytes must survive under the new name, and the store in their place must
// be able to save.
TEST(SqliteKeyValueStore, ADamagedFileIsMovedAsideAndAnEmptyStoreTakesOver) {
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        TempFolder folder;
        std::string path = folder / SqliteKeyValueStore::FileName;
        std::string good = ValidStoreBytes(folder);
        damage.Apply(path, good);
        bool wasFile = fs::is_regular_file(path);
        std::string damagedBytes = wasFile ? TempFolder::ReadBytes(path) : "";
        LogCapture logs;
        {
            SqliteKeyValueStore store(folder.Path());
            std::string aside = path + ".corrupt-1";
            EXPECT_EQ(store.GetMovedAsidePath(), aside);
            EXPECT_TRUE(store.IsOpen());
            EXPECT_FALSE(store.Has("key1"));
            ASSERT_TRUE(fs::exists(aside)) << "never deleted";
            if (wasFile) {
                EXPECT_EQ(TempFolder::ReadBytes(aside), damagedBytes) << "moved as it was";
            }
            EXPECT_EQ(logs.Count(LogLevel::Error), 1);
            // The quotes are part of the search. The path is also the beginning of the name moved
            // aside, so without the closing quote that longer name alone would satisfy this check.
            EXPECT_TRUE(logs.Contains(LogLevel::Error, "'" + path + "'"));
            EXPECT_TRUE(logs.Contains(LogLevel::Error, "'" + aside + "'"));
            // Shows that the replacement is backed by a file and not just held in memory: the
            // value has to be there after reopening.
            store.Set("fresh", "1");
            EXPECT_TRUE(store.Save().Ok());
        }
        SqliteKeyValueStore reopened(folder.Path());
        EXPECT_EQ(reopened.Get("fresh"), "1");
    }
}

TEST(SqliteKeyValueStore, EachDamagedFileGetsItsOwnNumberAndNoJournalOfItStaysBeside) {
    TempFolder folder;
    std::string path = folder / SqliteKeyValueStore::FileName;
    LogCapture logs;
    TempFolder::WriteBytes(path, "damaged once");
    { SqliteKeyValueStore first(folder.Path()); }
    // The first store has already moved its damaged file to .corrupt-1, so the second must pick
    // the next number and not write over the earlier one.
    TempFolder::WriteBytes(path, "damaged twice");
    // SQLite takes a file of this name for the rollback journal of the database beside it. Left in
    // place, it would be matched with the new empty store, to which it does not belong.
    TempFolder::WriteBytes(path + "-journal", "a journal written for the damaged file");
    SqliteKeyValueStore second(folder.Path());
    EXPECT_EQ(second.GetMovedAsidePath(), path + ".corrupt-2");
    EXPECT_EQ(TempFolder::ReadBytes(path + ".corrupt-1"), "damaged once");
    EXPECT_EQ(TempFolder::ReadBytes(path + ".corrupt-2"), "damaged twice");
    EXPECT_FALSE(fs::exists(path + "-journal"));
    EXPECT_TRUE(second.IsOpen());
}

// Goes through a missing, a good and a damaged file. Read-only access must leave the folder as it
// found it in all three, even where a writable store would create a file or move one aside.
TEST(SqliteKeyValueStore, ReadOnlyAccessNeverCreatesMovesOrWrites) {
    TempFolder folder;
    std::string path = folder / SqliteKeyValueStore::FileName;
    LogCapture logs;
    {
        SqliteKeyValueStore missing(folder.Path(), SqliteKeyValueStore::Access::ReadOnly);
        EXPECT_FALSE(missing.Has("profile_data"));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(logs.Count(LogLevel::Error), 0) << "a missing store is simply empty";
    }
    {
        SqliteKeyValueStore writer(folder.Path());
        writer.Set("profile_data", "text");
        ASSERT_TRUE(writer.Save().Ok());
    }
    {
        SqliteKeyValueStore reader(folder.Path(), SqliteKeyValueStore::Access::ReadOnly);
        EXPECT_EQ(reader.Get("profile_data"), "text");
        // The delete itself is accepted; it is the save that must fail, and the file still has the
        // value afterwards.
        reader.Delete("profile_data");
        EXPECT_FALSE(reader.Save().Ok());
    }
    EXPECT_EQ(SqliteKeyValueStore(folder.Path()).Get("profile_data"), "text");
    TempFolder::WriteBytes(path, "damaged");
    // Drops earlier messages, so the error looked for below can only come from opening the damaged
    // file.
    logs.Clear();
    SqliteKeyValueStore damaged(folder.Path(), SqliteKeyValueStore::Access::ReadOnly);
    EXPECT_TRUE(damaged.GetMovedAsidePath().empty());
    EXPECT_EQ(TempFolder::ReadBytes(path), "damaged");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, path));
}

// A process that dies in the middle of a save leaves a journal behind and half-written pages in the file.
TEST(SqliteKeyValueStore, ASaveCutShortByACrashIsRolledBackEvenForALook) {
    TempFolder folder;
    {
        SqliteKeyValueStore store(folder.Path());
        store.Set("profile_data", "complete");
        ASSERT_TRUE(store.Save().Ok());
    }
    std::string path = folder / SqliteKeyValueStore::FileName;
    // The store above is closed by now, which matters because an SQLite connection must not be
    // carried across a fork. The child opens a connection of its own and leaves through _exit, so
    // it never runs the rest of the test or the parent's cleanup.
    pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // A one-page cache makes the transaction spill its pages into the file before it commits.
        sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; UPDATE entries SET value = 'torn'", nullptr, nullptr,
                     nullptr);
        // 500 rows of 300 characters come to about 150,000 bytes, far more than a one-page cache
        // holds, so pages reach the file while the transaction is still open.
        for (int i = 0; i < 500; ++i) {
            std::string insert =
                "INSERT INTO entries VALUES ('k" + std::to_string(i) + "', '" + std::string(300, 'x') + "')";
            sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr);
        }
        _exit(0); // no commit, no rollback, no close: as if killed
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The journal is what makes this a cut-off save. If it were missing, the checks below would
    // prove nothing about rolling back.
    ASSERT_TRUE(fs::exists(path + "-journal"));
    LogCapture logs;
    SqliteKeyValueStore look(folder.Path(), SqliteKeyValueStore::Access::ReadOnly);
    EXPECT_TRUE(look.IsOpen());
    // The child set every value to "torn" and added k0 without committing. Finding "complete" and
    // no k0 means the journal was applied first, although the store was opened just for reading.
    EXPECT_EQ(look.Get("profile_data"), "complete");
    EXPECT_FALSE(look.Has("k0"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

// The missing folders are not created. The store still answers reads from memory, but a save has
// to report failure so that the caller does not take the data for kept.
TEST(SqliteKeyValueStore, AFolderThatCannotHoldTheFileGivesAMemoryOnlyStore) {
    TempFolder folder;
    LogCapture logs;
    SqliteKeyValueStore store(folder / "missing/deeper");
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(store.GetMovedAsidePath().empty());
    store.Set("profile_data", "text");
    EXPECT_EQ(store.Get("profile_data"), "text");
    EXPECT_FALSE(store.Save().Ok());
    // The capture began before the store was opened, so the count covers opening as well as the
    // failed save.
    EXPECT_EQ(logs.Count(LogLevel::Error), 2);
}

// What keeps a good store file from being used without anything being wrong with the file itself. Each
// case sets the obstacle up on a good file and returns what lifts it (nothing for those that stay).
struct Obstacle {
    const char* Name;
    std::function<std::function<void()>(const std::string& path)> Apply;
};

// Runs the code as an unprivileged user, so file permissions hold even when the tests run as root.
class AsNobody {
public:
    // Remembers the starting user, because once the effective user has changed geteuid can no
    // longer tell the destructor whether to switch back. When the tests do not run as root, the
    // class changes nothing.
    AsNobody() : _wasRoot(geteuid() == 0) {
        if (_wasRoot) {
            // Changes just the effective user. The real user stays root, which is what allows the
            // destructor to return. The switch holds for the whole process, so keep the scope
            // small.
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~AsNobody() {
        if (_wasRoot) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    bool _wasRoot;
};

// A store holding "progress" in a folder every user may enter; returns the file's path.
std::string GoodStoreOpenToAll(const TempFolder& folder) {
    // Opens the folder to the user AsNobody switches to, so that in the permission tests it is the
    // file's own mode that stands in the way and not the folder's.
    chmod(folder.Path().c_str(), 0777);
    SqliteKeyValueStore good(folder.Path());
    good.Set("profile_data", "progress");
    EXPECT_TRUE(good.Save().Ok());
    return good.GetPath();
}

std::vector<Obstacle> Obstacles() {
    return {
        {"no permission to open it",
         [](const std::string& path) -> std::function<void()> {
             chmod(path.c_str(), 0);
             // The path is captured by value because the returned function is called after this
             // one has ended.
             return [path] { chmod(path.c_str(), 0600); };
         }},
        {"out of file handles",
         [](const std::string&) -> std::function<void()> {
             // Shared ownership keeps the handles taken for as long as the returned function
             // exists; std::function also needs a capture that can be copied.
             auto noHandles = std::make_shared<NoFreeFileHandles>();
             return [noHandles] { noHandles->Lift(); };
         }},
        {"locked by another program",
         [](const std::string& path) -> std::function<void()> {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             // An exclusive transaction keeps other connections from reading as well as writing.
             // It stays open until the returned function commits and closes the connection.
             sqlite3_exec(db, "BEGIN EXCLUSIVE; SELECT count(*) FROM entries;", nullptr, nullptr, nullptr);
             return [db] {
                 sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                 sqlite3_close(db);
             };
         }},
        {"a table another program made",
         [](const std::string& path) -> std::function<void()> {
             fs::remove(path);
             // The result is a sound SQLite database whose table has the same name but other
             // columns. It is somebody's data and not damage, so it must not be moved aside.
             RunOnFile(path, "CREATE TABLE entries (id INTEGER, data BLOB)");
             return {};
         }},
        {"a folder in its place",
         [](const std::string& path) -> std::function<void()> {
             fs::remove(path);
             fs::create_directory(path);
             return {};
         }},
    };
}

// For each obstacle the store must open without loading, refuse to save and leave the file alone.
// Where the obstacle can be lifted, Reopen must then bring back the saved "progress" and make
// saving possible again.
TEST(SqliteKeyValueStore, AFileThatCannotBeUsedIsLeftAsItIsUntilItCanBeReadAgain) {
    for (const Obstacle& obstacle : Obstacles()) {
        SCOPED_TRACE(obstacle.Name);
        if (std::string(obstacle.Name) == "out of file handles" && !NoFreeFileHandles::Usable) {
            std::printf("skipped \"%s\": %s\n", obstacle.Name, NoFreeFileHandles::WhyNot);
            continue;
        }
        TempFolder folder;
        std::string path = GoodStoreOpenToAll(folder);
        std::function<void()> lift = obstacle.Apply(path);
        const bool wasFile = fs::is_regular_file(path);
        const std::string before = wasFile ? TempFolder::ReadBytes(path) : "";
        LogCapture logs;
        {
            // The optional lets the store be built inside the AsNobody scope and live on after it.
            // The original user is back before the obstacle is lifted.
            std::optional<SqliteKeyValueStore> store;
            {
                AsNobody nobody;
                store.emplace(folder.Path());
            }
            EXPECT_FALSE(store->IsLoaded());
            EXPECT_TRUE(store->GetMovedAsidePath().empty());
            EXPECT_FALSE(fs::exists(path + ".corrupt-1")) << "nothing is moved aside";
            EXPECT_TRUE(logs.Contains(LogLevel::Error, "left as it is"));
            store->Set("profile_data", "a new game");
            EXPECT_FALSE(store->Save().Ok()) << "a store it never read is not written over";
            if (wasFile) {
                EXPECT_EQ(TempFolder::ReadBytes(path), before);
            }
            // The foreign table and the folder return an empty function, so those cases end with
            // the refusals checked above.
            if (lift) {
                lift();
                // Reopen reads the file anew and drops "a new game", which was set without knowing
                // what the file held. Keeping it would let the next save replace real progress.
                EXPECT_TRUE(store->Reopen());
                EXPECT_EQ(store->Get("profile_data"), "progress") << "the unsaved change made blind is gone";
                store->Set("profile_data", "more progress");
                EXPECT_TRUE(store->Save().Ok());
            }
        }
        // The first store is closed here, so this reads what the save after Reopen left on disk.
        if (lift) {
            SqliteKeyValueStore reopened(folder.Path());
            EXPECT_EQ(reopened.Get("profile_data"), "more progress");
        }
    }
}

TEST(SqliteKeyValueStore, AReadOnlyFileIsReadAndNeverWritten) {
    TempFolder folder;
    std::string path = GoodStoreOpenToAll(folder);
    chmod(path.c_str(), 0444);
    const std::string before = TempFolder::ReadBytes(path);
    // Declared before the store and after the folder. Objects go away in reverse order, so the
    // store opens, saves and closes as the other user, while the folder is removed by the original
    // one.
    AsNobody nobody;
    LogCapture logs;
    SqliteKeyValueStore store(folder.Path());
    // Being unable to write does not count as being unable to read: the store loads its values,
    // and the obstacle shows up only when it saves.
    EXPECT_TRUE(store.IsLoaded());
    EXPECT_EQ(store.Get("profile_data"), "progress");
    store.Set("profile_data", "more progress");
    EXPECT_FALSE(store.Save().Ok());
    EXPECT_EQ(store.Problem(), Engine::StoreProblem::ReadOnly);
    EXPECT_EQ(TempFolder::ReadBytes(path), before);
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

// Saves a small value, fills the disk, fails to save a large one and tries again once there is
// room. The test is skipped where the small disk cannot be mounted.
TEST(SqliteKeyValueStore, AFullDiskFailsTheSaveKeepsTheLastOneAndTheNextSaveWorksOnceThereIsRoom) {
    SmallDisk disk(size_t{64} * 1024);
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.WhyNot();
    SqliteKeyValueStore store(disk.Path());
    store.Set("profile_data", "level 1");
    ASSERT_TRUE(store.Save().Ok());
    disk.Fill();
    LogCapture logs;
    // At 32 KiB, half the size of the whole disk, the value needs new room and cannot fit into
    // what the first save already occupies.
    store.Set("profile_data", std::string(size_t{32} * 1024, 'x'));
    EXPECT_FALSE(store.Save().Ok());
    EXPECT_EQ(store.Problem(), Engine::StoreProblem::DiskFull);
    {
        // A second, read-only store looks at the file while the first is still open with its
        // change pending, so it sees just what is on disk.
        SqliteKeyValueStore look(disk.Path(), SqliteKeyValueStore::Access::ReadOnly);
        EXPECT_EQ(look.Get("profile_data"), "level 1") << "the last save is intact";
    }
    fs::remove(disk / "filler");
    // Nothing is set again before this call, so it succeeds by writing the change left over from
    // the failed save, and success also resets Problem() to None.
    EXPECT_TRUE(store.Save().Ok()) << "the change was kept for the retry";
    EXPECT_EQ(store.Problem(), Engine::StoreProblem::None);
}

} // namespace
