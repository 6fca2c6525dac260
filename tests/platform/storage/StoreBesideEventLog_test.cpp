// The profile store and the SDKs' event log share the data folder's disk. However long the game runs, the
// log must leave the save its room: on a small disk a run of events is followed by a save that works.
#include <gtest/gtest.h>

#include <string>

#include "SmallDisk.hpp"
#include "platform/services/SdkEventLog.hpp"
#include "platform/storage/SqliteKeyValueStore.hpp"

namespace {

TEST(StoreBesideEventLog, ALongRunOfEventsLeavesRoomForTheNextSave) {
    SmallDisk disk(2 * 1024 * 1024);
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.WhyNot();
    Engine::SqliteKeyValueStore store(disk.Path());
    store.Set("profile_data", "level 1");
    ASSERT_TRUE(store.Save().Ok());

    // About 5 MB of events, more than twice the disk: a long session of levels.
    {
        Engine::Sdk::SdkEventLog log(disk.Path());
        const std::string padding(200, 'p');
        for (int i = 0; i < 20000; ++i)
            log.Append("kit", "level_started", "level", {{"i", i}, {"pad", padding}});
    }

    const std::string progress = "level 20000 " + std::string(16 * 1024, 'x');
    store.Set("profile_data", progress);
    EXPECT_TRUE(store.Save().Ok()) << "the event log took the room the save needs";
    Engine::SqliteKeyValueStore look(disk.Path(), Engine::SqliteKeyValueStore::Access::ReadOnly);
    EXPECT_EQ(look.Get("profile_data"), progress);
}

} // namespace
