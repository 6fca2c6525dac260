/*
 * Kills a saving process at chosen disk steps and checks that the next start finds one whole
 * profile, either the last finished save or the one in progress. The parent forks a child that
 * routes SQLite through a counting layer, saves several times and reports its progress over a
 * pipe. The child stops itself at the chosen step, the parent kills it, reads the reports and
 * reloads the profile from the same folder. The counting layer is installed only in the child, so
 * reloads use the ordinary file system and the parent's counter stays at zero.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/storage/KeyValueStorage.hpp"
#include "platform/storage/SqliteKeyValueStore.hpp"
#include "player/Encryption.hpp"
#include "player/Profile.hpp"

using Velto::Player::Encryption;
using Velto::Player::Profile;

namespace {

// A file-system layer under SQLite that counts every step that changes the disk (write, truncate, sync,
// delete) and, at a chosen step, stops the process there, so the test can kill it exactly there.
// Counting steps instead of waiting on a clock makes every kill point reproducible from the seed.
class CrashPoint {
public:
    // Must run once per process and before the store is opened: a second call would find this
    // layer as the default and forward to itself. A stopBefore of 0 never stops, because the count
    // starts at 1.
    static void Install(long stopBefore) {
        _stopBefore = stopBefore;
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "crashpoint";
        // SQLite allocates this many bytes per open file, so the block has to hold our header and,
        // right behind it, the real layer's own file object.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.xOpen = Open;
        // Deleting the journal is the moment a save becomes the stored one, so it is also a stop point
        // once done: a kill right after it must give the new profile.
        _vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            Step();
            int code = _real->xDelete(_real, name, syncDir);
            Step();
            return code;
        };
        _methods = {};
        // Version 1 ends before the shared-memory and memory-map methods, so SQLite does not look
        // for entries that are left null here.
        _methods.iVersion = 1;
        _methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        _methods.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xRead(Real(f), out, n, at);
        };
        _methods.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
            Step();
            return Real(f)->pMethods->xWrite(Real(f), in, n, at);
        };
        _methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            Step();
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        _methods.xSync = [](sqlite3_file* f, int flags) {
            Step();
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        _methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        _methods.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
        _methods.xUnlock = [](sqlite3_file* f, int level) {
            return Real(f)->pMethods->xUnlock(Real(f), level);
        };
        _methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        _methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        _methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        _methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        // The 1 makes this the default layer, which the store then picks up without naming it.
        // SQLite keeps the pointer, hence the static storage.
        sqlite3_vfs_register(&_vfs, 1);
    }
    static long Steps() { return _steps; }

private:
    struct File {
        sqlite3_file Base;
    };
    // The real file object starts directly after the header, in the same allocation.
    static sqlite3_file* Real(sqlite3_file* file) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
    }
    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        // SQLite calls xClose whenever pMethods is set, even after a failed open. It is therefore
        // cleared first and set only if the real layer set its own, so a close is forwarded only
        // to a file that can take it.
        file->pMethods = nullptr;
        int code = _real->xOpen(_real, name, Real(file), flags, outFlags);
        if (Real(file)->pMethods != nullptr)
            file->pMethods = &_methods;
        return code;
    }
    static void Step() {
        // Runs before the operation it counts: with stopBefore 5, four steps have reached the disk
        // and the fifth has not. SIGSTOP cannot be caught, so nothing more is written before the
        // parent's kill.
        if (++_steps == _stopBefore)
            raise(SIGSTOP);
    }

    static inline sqlite3_vfs* _real = nullptr;
    static inline sqlite3_vfs _vfs{};
    static inline sqlite3_io_methods _methods{};
    static inline long _steps = 0;
    static inline long _stopBefore = 0;
};

// Each full run raises the level by this much.
constexpr int SavesPerRun = 4;

// Writes straight to the pipe, since a line held in a stdio buffer would be lost with the killed
// process. The parent reads only after the child has stopped or ended, so a run's reports must fit
// in the pipe's buffer; here they are nine short lines at most.
void Report(int fd, char what, long value) {
    std::string line = std::string(1, what) + " " + std::to_string(value) + "\n";
    ssize_t written = write(fd, line.data(), line.size());
    (void)written;
}

// The child: one run of the game that loads the profile and saves progress again and again.
[[noreturn]] void PlayAndSave(const std::string& folder, long stopBefore, int reportFd) {
    // Comes before the runtime, so that opening the store is counted as well.
    CrashPoint::Install(stopBefore);
    Engine::Runtime runtime{Engine::Runtime::Settings{.PersistentDataPath = folder}};
    Profile& profile = Profile::Instance();
    int level = profile.State().Stats.AdditiveGameLevel;
    for (int i = 0; i < SavesPerRun; ++i) {
        ++level;
        profile.State().Stats.AdditiveGameLevel = level;
        // The text grows with every save, so saves span more and more pages of the file.
        profile.State().Stats.RandomLevels.push_back(level);
        // S goes out before the save and D after it, so an S without its D marks the save that was
        // cut off.
        Report(reportFd, 'S', level);
        profile.SaveLocal();
        Report(reportFd, 'D', level);
    }
    Report(reportFd, 'T', CrashPoint::Steps());
    // Leaves without destructors or exit handlers, so no disk step follows the reported total and
    // output buffers copied by the fork are not flushed twice.
    _exit(0);
}

struct ChildRun {
    bool Killed = false;
    bool ExitedCleanly = false;
    // -1 means the run was killed before its first save began. Steps likewise stays 0 unless the
    // run got to its end.
    long LastStarted = -1;
    long LastDone = -1;
    long Steps = 0;
};

// If the pipe cannot be made, both flags stay false and the caller's assertion fails.
ChildRun RunChild(const std::string& folder, long stopBefore) {
    int pipeFds[2];
    ChildRun run;
    if (pipe(pipeFds) != 0)
        return run;
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        PlayAndSave(folder, stopBefore, pipeFds[1]);
    }
    // While the parent held its own write end open, the read loop below would never see the end of
    // the pipe.
    close(pipeFds[1]);
    int status = 0;
    // WUNTRACED makes the wait return for a stopped child too; without it a child waiting at its
    // kill point would block the test forever. The second wait collects the exit status after the
    // kill.
    waitpid(pid, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    run.Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.ExitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::string reports;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        reports.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    char what = 0;
    long value = 0;
    // Every report ends in a newline, so the step past the last one lands on size() and ends the
    // loop.
    for (size_t at = 0; at < reports.size(); at = reports.find('\n', at) + 1) {
        if (std::sscanf(reports.c_str() + at, "%c %ld", &what, &value) != 2)
            break;
        if (what == 'S')
            run.LastStarted = value;
        else if (what == 'D')
            run.LastDone = value;
        else if (what == 'T')
            run.Steps = value;
    }
    return run;
}

struct Reload {
    bool Valid = false;
    int Level = -1;
    std::string Problem;
};

// The next start of the game: what the store holds and what the profile makes of it.
Reload ReloadProfile(const std::string& folder) {
    // Created before the runtime, so errors logged while the store opens are counted.
    Engine::LogCapture logs;
    Engine::Runtime runtime{Engine::Runtime::Settings{.PersistentDataPath = folder}};
    Reload reload;
    auto& store = dynamic_cast<Engine::SqliteKeyValueStore&>(Engine::KeyValueStorage::Current());
    std::string text = store.GetString(Profile::DataKey);
    std::string hash = store.GetString(Profile::HashKey);
    const auto& stats = Profile::Instance().State().Stats;
    reload.Level = stats.AdditiveGameLevel;
    // The first problem found is the one reported. Two empty keys are accepted as a store with no
    // save yet. The last check uses the child's rule that level N has N entries ending in N;
    // comparing the size first means back() is never called on an empty list.
    if (!store.GetMovedAsidePath().empty() || logs.Count(Engine::LogLevel::Error) > 0)
        reload.Problem = "the store file was damaged";
    else if (text.empty() != hash.empty())
        reload.Problem = "only one of the two keys is stored";
    else if (!text.empty() && !Encryption::VerifyHash(text, hash))
        reload.Problem = "the stored hash does not match the stored text";
    else if (static_cast<int>(stats.RandomLevels.size()) != reload.Level ||
             (reload.Level > 0 && stats.RandomLevels.back() != reload.Level))
        reload.Problem = "the profile is a mix of two saves";
    reload.Valid = reload.Problem.empty();
    return reload;
}

TEST(CrashDurability, AKilledSaveLeavesThePreviousOrTheNewProfileWithAValidHash) {
    ASSERT_TRUE(Encryption::IsKeyAvailable());
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // One run to the end, to learn how many disk steps a run takes once the file exists.
    ChildRun calibration = RunChild(folder.Path(), 0);
    ASSERT_TRUE(calibration.ExitedCleanly);
    calibration = RunChild(folder.Path(), 0);
    ASSERT_TRUE(calibration.ExitedCleanly);
    // The distribution below needs an upper bound of at least 1.
    ASSERT_GT(calibration.Steps, 0);
    int level = ReloadProfile(folder.Path()).Level;
    ASSERT_EQ(level, 2 * SavesPerRun);

    constexpr int Trials = 300;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<long> stepOf(1, calibration.Steps);
    int killed = 0, keptPrevious = 0, gotNew = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        long stopBefore = stepOf(random);
        ChildRun run = RunChild(folder.Path(), stopBefore);
        ASSERT_TRUE(run.Killed || run.ExitedCleanly) << "trial " << trial;
        killed += run.Killed ? 1 : 0;
        // After reports S 9, D 9, S 10 the stored level may be 9 or 10. With no D the previous
        // level is the one the last trial left, and with no S nothing new can have been stored.
        long previous = run.LastDone >= 0 ? run.LastDone : level;
        long next = run.LastStarted >= 0 ? run.LastStarted : previous;
        Reload reload = ReloadProfile(folder.Path());
        ASSERT_TRUE(reload.Valid) << "trial " << trial << ", killed before disk step " << stopBefore << ": "
                                  << reload.Problem;
        ASSERT_TRUE(reload.Level == previous || reload.Level == next)
            << "trial " << trial << ": reloaded level " << reload.Level << ", expected " << previous << " or "
            << next;
        // A run that finished has next equal to previous and is counted with the kept ones.
        if (reload.Level == next && next != previous)
            ++gotNew;
        else
            ++keptPrevious;
        // Trials share one folder, so each starts from whatever the last kill left behind.
        level = reload.Level;
    }
    std::printf(
        "crash durability: %d trials, %d killed during a run (at one of %ld disk steps); reloads gave the "
        "previous profile %d times and the new one %d times, every one with a valid hash\n",
        Trials, killed, calibration.Steps, keptPrevious, gotNew);
    RecordProperty("trials", Trials);
    RecordProperty("killed", killed);
    EXPECT_GT(killed, Trials / 2) << "the kill points must fall inside the runs";
}

} // namespace
