// The profile over the real store file when the disk is full or the file is locked: nothing the player
// played is written over or lost, and the player is told once, in plain words.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ProfileTestSupport.hpp"
#include "SmallDisk.hpp"
#include "TempFolder.hpp"
#include "platform/storage/SqliteKeyValueStore.hpp"

using namespace Velto::Player;
using Engine::SqliteKeyValueStore;

namespace {

// Puts a real SQLite file under the profile in place of the fixture's own store, so that the tests
// can compare what the running profile reports with what the file holds.
class ProfileDurabilityTest : public ProfileTest {
protected:
    // Call this before CreateProfile, as both tests do, so that the profile starts on this store.
    // The storage service takes ownership; the reference is to the installed store.
    SqliteKeyValueStore& UseFileStore(const std::string& folder) {
        return Runtime->Service<Engine::KeyValueStorage>().Install(
            std::make_unique<SqliteKeyValueStore>(folder));
    }
    // Opens a second, read-only store on the same folder, so the answer comes from the file and
    // not from values the running store still has in memory.
    static std::string StoredText(const std::string& folder) {
        SqliteKeyValueStore look(folder, SqliteKeyValueStore::Access::ReadOnly);
        return look.GetString(Profile::DataKey);
    }
};

TEST_F(ProfileDurabilityTest, AFullDiskIsToldOnceKeepsTheLastSaveAndTheRetryWritesTheProgress) {
    SmallDisk disk(64 * 1024);
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.WhyNot();
    UseFileStore(disk.Path());
    Profile& profile = CreateProfile(false);
    profile.State().Stats.AdditiveGameLevel = 1;
    profile.SaveLocal();
    ASSERT_TRUE(profile.GetLastSaveStatus());
    EXPECT_EQ(profile.TakeNotice(), "");
    // The baseline for the failed saves below: the file must still hold exactly this text after
    // them.
    const std::string firstSave = StoredText(disk.Path());

    disk.Fill();
    profile.State().Stats.AdditiveGameLevel = 2;
    profile.SaveLocal();
    EXPECT_FALSE(profile.GetLastSaveStatus());
    EXPECT_EQ(profile.TakeNotice(), "Progress could not be saved: the disk is full");
    // Progress moves on between the failures, so the write that finally succeeds has to carry
    // level 3, not the level 2 that failed first. The pause makes the profile try again without a
    // direct SaveLocal call.
    profile.State().Stats.AdditiveGameLevel = 3;
    Runtime->SendApplicationPause(true);
    EXPECT_EQ(profile.TakeNotice(), "") << "told once, not at every retry";
    EXPECT_EQ(StoredText(disk.Path()), firstSave) << "the last good save is intact";

    std::filesystem::remove(disk / "filler");
    profile.SaveLocal();
    EXPECT_TRUE(profile.GetLastSaveStatus());
    EXPECT_EQ(StoredText(disk.Path()), ProfileJsonWriter::Write(profile.State()));
}

TEST_F(ProfileDurabilityTest, AStoreLockedAtStartIsNeverWrittenOverAndItsProfileIsTakenOnceItCanBeRead) {
    TempFolder folder;
    ProfileState played = Initial();
    played.Stats.AdditiveGameLevel = 30;
    played.Stats.CurrentGameLevel = 4;
    const std::string playedText = ProfileJsonWriter::Write(played);
    {
        // The hash goes in beside the text so that the pair verifies later, and the block closes
        // this store before the other connection takes its lock.
        SqliteKeyValueStore store(folder.Path());
        store.Set(Profile::DataKey, playedText);
        store.Set(Profile::HashKey, Encryption::GenerateHashString(playedText));
        ASSERT_TRUE(store.Save().Ok());
    }
    // Another program holds the file while the game starts.
    sqlite3* other = nullptr;
    sqlite3_open((folder / SqliteKeyValueStore::FileName).c_str(), &other);
    // BEGIN EXCLUSIVE takes the lock at once, and the open transaction keeps it until the COMMIT
    // below, through both the profile's start and its first save.
    sqlite3_exec(other, "BEGIN EXCLUSIVE; SELECT count(*) FROM entries;", nullptr, nullptr, nullptr);
    UseFileStore(folder.Path());
    Profile& profile = CreateProfile(false);
    EXPECT_EQ(profile.State(), Initial()) << "a new profile to play on";
    EXPECT_EQ(profile.TakeNotice(), "Saved progress could not be read: the save file is in use by another "
                                    "program. Playing on without saving over it.");
    profile.State().Stats.AdditiveGameLevel = 1;
    profile.SaveLocal();
    EXPECT_FALSE(profile.GetLastSaveStatus());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(StoredText(folder.Path()), playedText) << "never written over";
    // With the lock gone, this call reads instead of writing: the stored profile at level 30
    // replaces the substitute at level 1, and the file stays as it was. The next save, at level
    // 31, is an ordinary write again.
    profile.SaveLocal();
    EXPECT_EQ(profile.State(), played) << "the stored progress wins over the run on a new profile";
    EXPECT_EQ(profile.TakeNotice(), "Saved progress could be read again and is used from the next level.");
    EXPECT_EQ(StoredText(folder.Path()), playedText);
    profile.State().Stats.AdditiveGameLevel = 31;
    profile.SaveLocal();
    EXPECT_TRUE(profile.GetLastSaveStatus());
    EXPECT_EQ(StoredText(folder.Path()), ProfileJsonWriter::Write(profile.State()));
}

TEST_F(ProfileDurabilityTest, HeldSavingWritesNothingAtPauseOrQuit) {
    Profile& profile = CreateProfile(false);
    // Saving is held before the state changes and before the pause and quit notices go out. The
    // store must show neither a save nor a value that was set but not yet saved.
    profile.HoldSaving(true);
    profile.State().Stats.CurrentGameLevel = 0;
    Runtime->SendApplicationPause(true);
    Runtime->Quit();
    EXPECT_EQ(Store().SaveCount(), 0);
    EXPECT_FALSE(Store().Has(Profile::DataKey));
}

} // namespace
