/*
 * Checks which store a Runtime puts behind KeyValueStorage::Current(): one in memory without a
 * data folder, a SQLite file with one, or a store installed in its place. Each test creates its
 * Runtime before it asks for the current store.
 */
#include <gtest/gtest.h>

#include "TempFolder.hpp"
#include "platform/Runtime.hpp"
#include "platform/storage/KeyValueStorage.hpp"
#include "platform/storage/MemoryKeyValueStore.hpp"
#include "platform/storage/SqliteKeyValueStore.hpp"

using namespace Engine;

namespace {

TEST(KeyValueStorage, ARuntimeWithoutADataFolderKeepsItsStoreInMemory) {
    Runtime runtime{Runtime::Settings{}};
    EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(&KeyValueStorage::Current()), nullptr);
    EXPECT_EQ(&KeyValueStorage::Current(), &runtime.Service<KeyValueStorage>().Store());
}

TEST(KeyValueStorage, ARuntimeWithADataFolderUsesTheFileThere) {
    TempFolder folder;
    {
        Runtime runtime{Runtime::Settings{.PersistentDataPath = folder.Path()}};
        auto* store = dynamic_cast<SqliteKeyValueStore*>(&KeyValueStorage::Current());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetPath(), folder / "prefs.sqlite3");
        store->Set("profile_data", "text");
        ASSERT_TRUE(store->Save().Ok());
    }
    // The runtime has ended, so a new store can only find the value in the file.
    EXPECT_EQ(SqliteKeyValueStore(folder.Path()).Get("profile_data"), "text");
}

TEST(KeyValueStorage, AnInstalledStoreReplacesTheDefault) {
    Runtime runtime{Runtime::Settings{}};
    // Install takes over the pointer and hands back a reference, through which the test checks
    // that saves made by way of Current() arrive here.
    MemoryKeyValueStore& installed =
        runtime.Service<KeyValueStorage>().Install(std::make_unique<MemoryKeyValueStore>());
    KeyValueStorage::Current().Set("k", "v");
    EXPECT_TRUE(KeyValueStorage::Current().Save().Ok());
    EXPECT_EQ(installed.GetSaved("k"), "v");
    EXPECT_EQ(installed.SaveCount(), 1);
}

} // namespace
