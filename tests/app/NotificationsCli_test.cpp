/*
 * Runs the pello binary's `notifications` command on data folders prepared by the tests and checks
 * its exit code and printed text. The helpers build a store as JSON text, the test writes it to
 * `device_notifications.json`, and the command then reads it from the folder given by
 * `--data-dir`. The last test lets `autoplay` runs fill the folder instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "PelloProcess.hpp"
#include "TempFolder.hpp"

namespace {

using Outcome = PelloOutcome;

// Title and body are pasted in without escaping, so a caller must pass text that is already valid
// inside a JSON string.
std::string Reminder(const std::string& title, const std::string& body, long long deliveryMs, int id) {
    return R"({"id": )" + std::to_string(id) + R"(, "title": ")" + title + R"(", "body": ")" + body +
           R"(", "subtitle": "", "group": "", "delivery_ms": )" + std::to_string(deliveryMs) +
           R"(, "small_icon": "small_notification_icon", "large_icon": "large_notification_icon",
              "channel": "NotificationsMainChannel"})";
}

// The local notification service's own file, as a run of the game leaves it.
std::string ServiceFile(const std::string& notifications) {
    // Takes zero or more objects joined by commas, since the text lands directly between the
    // array's brackets.
    return R"({"version": 1, "channels": [{"id": "NotificationsMainChannel", "name": "Default Game Channel",
        "description": "Generic notifications", "importance": 4, "shows_badge": true, "lights": false,
        "vibrates": true, "vibration_pattern": [], "visibility": 1}], "notifications": [)" +
           notifications + "]}";
}

} // namespace

TEST(NotificationsCli, ListsWhatIsStillDueWithItsUniversalDeliveryTime) {
    TempFolder folder;
    std::string dataDir = "--data-dir '" + folder.Path() + "'";
    std::string path = folder / "device_notifications.json";

    // Nothing has been written yet: a missing store counts as an empty list with exit 0, not as an
    // error.
    Outcome none = RunPello("notifications " + dataDir);
    EXPECT_EQ(none.Exit, 0);
    EXPECT_NE(none.Output.find("No reminders are scheduled in " + path), std::string::npos) << none.Output;

    TempFolder::WriteBytes(
        path, ServiceFile(Reminder("A week!", "Come back", 4'102'444'805'000, 3) + "," +
                          Reminder("Long gone", "was due in 2001", 1'000'000'000'000, 1) + "," +
                          Reminder("Paint again", "Your hand\\nmisses you", 4'086'504'000'000, 2)));
    // Out of order on purpose: the listing is soonest first whatever order the file holds.
    Outcome listed = RunPello("notifications " + dataDir);
    EXPECT_EQ(listed.Exit, 0) << listed.Output;
    // The whole output is compared, and RunPello merges the error stream into it, so a stray log
    // line fails this too. The JSON escape \n in the body must come out as a space, keeping each
    // reminder on one line.
    EXPECT_EQ(listed.Output, "Scheduled reminders in " + path +
                                 ":\n"
                                 "2099-06-30 12:00:00 UTC  Paint again: Your hand misses you\n"
                                 "2100-01-01 00:00:05 UTC  A week!: Come back\n"
                                 "2 scheduled.\n"
                                 "1 more already delivered.\n");
    EXPECT_NE(RunPello("--help").Output.find("notifications"), std::string::npos);
}

TEST(NotificationsCli, ADamagedStoreOrFolderIsAnErrorNamingIt) {
    TempFolder folder;
    std::string path = folder / "device_notifications.json";
    // Well-formed JSON whose title has the wrong type, so parsing succeeds and only reading the
    // entry can fail.
    TempFolder::WriteBytes(path, ServiceFile(R"({"title": 5})"));
    Outcome damaged = RunPello("notifications --data-dir '" + folder.Path() + "'");
    EXPECT_EQ(damaged.Exit, 2);
    EXPECT_NE(damaged.Output.find(path), std::string::npos) << damaged.Output;
    // No partial listing may precede the error.
    EXPECT_EQ(damaged.Output.find("Scheduled"), std::string::npos);

    Outcome notAFolder = RunPello("notifications --data-dir '" + path + "'");
    EXPECT_EQ(notAFolder.Exit, 2);
    EXPECT_NE(notAFolder.Output.find("is not a folder"), std::string::npos) << notAFolder.Output;
}

TEST(NotificationsCli, EveryStartOfTheGameLeavesOneReminderPerConfiguredDay) {
    TempFolder folder;
    const std::string dataDir = "--data-dir '" + folder.Path() + "'";
    // All three starts share one folder, so reminders that piled up would give 9 instead of 3.
    for (int start = 1; start <= 3; ++start) {
        Outcome run = RunPello("autoplay --levels 1 --seed " + std::to_string(start) + " " + dataDir);
        ASSERT_EQ(run.Exit, 0) << "start " << start << ": " << run.Output;
    }
    // The default configuration reminds the player after 1, 3 and 7 days.
    Outcome listed = RunPello("notifications " + dataDir);
    EXPECT_EQ(listed.Exit, 0) << listed.Output;
    // The leading newline pins the count to the start of a line; without it "13 scheduled." would
    // match as well.
    EXPECT_NE(listed.Output.find("\n3 scheduled.\n"), std::string::npos) << listed.Output;
}
