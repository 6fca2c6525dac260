/*
 * Exercises the local notification service from registering a channel, through scheduling and
 * cancelling, to reading its file back in a later run. Time comes from a clock the fixture owns,
 * so delivery is simulated by moving Now forward. The tests share one channel and one reminder
 * builder whose channel ids match, and a reminder is refused until that channel is registered. The
 * file tests then start a service on a file that is intact, cannot be opened or cannot be parsed,
 * and check both the service's state and the bytes left on disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <optional>

#include "NoFreeFileHandles.hpp"
#include "RecordingNotificationService.hpp"
#include "ServicesFixture.hpp"
#include "platform/services/LocalNotificationService.hpp"
#include "platform/services/NotificationFile.hpp"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

// The fields are all given values here because the reload test compares the whole channel with
// what comes back from the file.
NotificationChannel MainChannel() {
    NotificationChannel channel;
    channel.Id = "NotificationsMainChannel";
    channel.Name = "Default Game Channel";
    channel.Description = "Generic notifications";
    channel.Importance = NotificationImportance::High;
    channel.VibrationPattern = {0, 250, 100, 250};
    return channel;
}

// The id is left unset, so Schedule picks one and returns it. ChannelId has to equal the id in
// MainChannel, or Schedule refuses the reminder.
Notification Reminder(const std::string& title, DeviceTime at) {
    Notification n;
    n.Title = title;
    // The quotes inside the text have to survive being written to JSON and read back.
    n.Body = "Come back and paint \"today\"";
    n.DeliveryTime = at;
    n.SmallIcon = "small_notification_icon";
    n.LargeIcon = "large_notification_icon";
    n.ChannelId = "NotificationsMainChannel";
    return n;
}

} // namespace

class NotificationsTest : public ServicesTest {
protected:
    LocalNotificationService MakeService() {
        // The clock reads Now through the fixture at each call, so changing Now also moves time
        // for a service that already exists. The service must not outlive the fixture.
        return LocalNotificationService(Folder.Path(), [this] { return Now; });
    }
    DeviceTime Now = DeviceTime(1'800'000'000'000ms);
};

TEST_F(NotificationsTest, ScheduleListAndCancel) {
    LocalNotificationService service = MakeService();
    ASSERT_TRUE(service.RegisterChannel(MainChannel()));
    // Scheduled out of delivery order on purpose: week, day, three must be listed as day, three,
    // week.
    auto week = service.Schedule(Reminder("week", Now + 168h));
    auto day = service.Schedule(Reminder("day", Now + 24h));
    auto three = service.Schedule(Reminder("three", Now + 72h));
    ASSERT_TRUE(week && day && three);
    EXPECT_NE(*week, *day);
    EXPECT_NE(*day, *three);

    std::vector<std::string> titles;
    for (const Notification& n : service.Pending())
        titles.push_back(n.Title);
    EXPECT_EQ(titles, (std::vector<std::string>{"day", "three", "week"})) << "in delivery order";

    EXPECT_TRUE(service.Cancel(*three));
    // The id is no longer pending after the first cancel, so a repeat reports false and changes
    // nothing.
    EXPECT_FALSE(service.Cancel(*three));
    EXPECT_EQ(service.Pending().size(), 2u);

    // Scheduling under a pending id replaces that notification.
    Notification moved = Reminder("day moved", Now + 48h);
    // Reusing the id is what makes this a move: Schedule returns the same id and the count stays
    // at two.
    moved.Id = day;
    EXPECT_EQ(service.Schedule(moved), day);
    ASSERT_EQ(service.Pending().size(), 2u);
    EXPECT_EQ(service.Pending()[0].Title, "day moved");

    // Delivered notifications are no longer pending, and no longer in the file once the game is away.
    Now += 100h;
    // At 100 hours the reminder moved to 48 hours is past and the one at 168 hours is still to
    // come, so one is left. The file is read after this call because going to the background is
    // what brings it up to date here.
    service.OnBackground();
    EXPECT_EQ(NotificationFile::Read(Folder / NotificationFile::FileName).Value().Notifications.size(), 1u);
    ASSERT_EQ(service.Pending().size(), 1u);
    EXPECT_EQ(service.Pending()[0].Title, "week");

    service.CancelAll();
    EXPECT_TRUE(service.Pending().empty());
    auto next = service.Schedule(Reminder("again", Now + 1h));
    // The reminder called three took the last new id, since the move reused an old one. Neither
    // its cancellation nor CancelAll may free that number again.
    EXPECT_GT(*next, *three) << "ids are not handed out twice in a run";
}

TEST_F(NotificationsTest, RefusesWhatTheDeviceCannotPost) {
    LocalNotificationService service = MakeService();
    EXPECT_FALSE(service.Schedule(Reminder("orphan", Now + 1h)).has_value());
    // The error names the channel that was asked for, so a misspelt id can be found from the log.
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "no channel \"NotificationsMainChannel\""));
    NotificationChannel unnamed = MainChannel();
    unnamed.Id.clear();
    EXPECT_FALSE(service.RegisterChannel(unnamed));
    EXPECT_TRUE(service.Channels().empty());
    // Both refusals leave the lists empty, so a failed call stores nothing.
    EXPECT_TRUE(service.Pending().empty());
}

TEST_F(NotificationsTest, ChannelsAndPendingNotificationsSurviveAReloadFromTheDataFolder) {
    Notification withBadge = Reminder("badge", Now + 24h);
    withBadge.Subtitle = "sub";
    withBadge.Group = "daily";
    withBadge.BadgeNumber = 3;
    int32_t kept = 0;
    {
        // The inner scope ends this service before the runtime opens the same folder, so the
        // reload can draw on nothing but the file.
        LocalNotificationService service = MakeService();
        service.RegisterChannel(MainChannel());
        kept = *service.Schedule(withBadge);
        int32_t dropped = *service.Schedule(Reminder("dropped", Now + 48h));
        // Cancelled before the reload to show that the removal reaches the file too; otherwise two
        // reminders would come back.
        service.Cancel(dropped);
    }
    // The next run reaches the service through the runtime, on the same folder.
    RestartRuntime(Folder.Path());
    INotificationService& reloaded = Services().Notifications();
    ASSERT_EQ(reloaded.Channels().size(), 1u);
    EXPECT_EQ(reloaded.Channels()[0], MainChannel());
    std::vector<Notification> pending = reloaded.Pending();
    ASSERT_EQ(pending.size(), 1u);
    // The local copy never received the id Schedule handed out, so it is filled in before the
    // whole values are compared.
    withBadge.Id = kept;
    EXPECT_EQ(pending[0], withBadge);
    auto next = reloaded.Schedule(Reminder("next", Now + 96h));
    // Numbering goes on from the reloaded state. Starting again from the first id could replace a
    // reminder that is still pending.
    EXPECT_GT(*next, kept);
}

TEST_F(NotificationsTest, WithoutADataFolderTheServiceKeepsOnlyMemory) {
    RestartRuntime("");
    INotificationService& service = Services().Notifications();
    service.RegisterChannel(MainChannel());
    // The latest possible time keeps the reminder pending whatever the clock of the runtime's own
    // service says.
    EXPECT_TRUE(service.Schedule(Reminder("memory", DeviceTime::max())).has_value());
    EXPECT_EQ(service.Pending().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path()));
}

// Out of file handles at start: the file is not damage, so it stays as it is, nothing is written over it,
// and once it can be read what it held and what this run scheduled are both kept.
TEST_F(NotificationsTest, AFileThatCannotBeOpenedIsLeftAsItIsAndMergedOnceItCanBeRead) {
    if (!NoFreeFileHandles::Usable)
        GTEST_SKIP() << NoFreeFileHandles::WhyNot;
    const std::string path = Folder / NotificationFile::FileName;
    int32_t earlier = 0;
    {
        LocalNotificationService service = MakeService();
        service.RegisterChannel(MainChannel());
        earlier = *service.Schedule(Reminder("from an earlier run", Now + 24h));
    }
    // Read while handles are still free, since opening the file for this comparison needs one too.
    const std::string before = TempFolder::ReadBytes(path);
    NoFreeFileHandles noHandles;
    std::optional<LocalNotificationService> service;
    service.emplace(MakeService());
    // Still out of handles: a change is not written over the file it could not read.
    service->CancelAll();
    service->RegisterChannel(MainChannel());
    // Handles must be back before the checks below, which open the file themselves.
    noHandles.Lift();
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "left as it is"));
    // Moving aside is for content that was read and found bad. Here the content was never seen, so
    // the file keeps its name.
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    EXPECT_EQ(TempFolder::ReadBytes(path), before);

    service->Schedule(Reminder("from this run", Now + 48h));
    std::vector<Notification> pending = service->Pending();
    // The earlier reminder is still there although CancelAll ran in between: that call came while
    // the file was unread and did not reach what it held. Delivery order puts it first, at 24
    // hours against 48.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].Id, earlier);
    EXPECT_EQ(pending[1].Title, "from this run");
    EXPECT_EQ(NotificationFile::Read(path).Value().Notifications.size(), 2u);
}

TEST_F(NotificationsTest, ADamagedFileIsMovedAsideWithAnErrorNamingTheFieldAndValue) {
    const std::string path = Folder / NotificationFile::FileName;
    struct Case {
        std::string Text;
        std::string Error;
    };
    // Each text breaks one rule, and the message gives the path to the exact field, list indexes
    // included. The id 4294967296 is 2 to the power 32, too large for the 32-bit ids, and must be
    // reported instead of being cut down to 0.
    const std::vector<Case> cases = {
        {"not json", "not a JSON object"},
        {R"({"version":2,"channels":[],"notifications":[]})",
         "$.version is not a version this build reads (found 2)"},
        {R"({"version":1,"channels":{},"notifications":[]})", "$.channels must be a list (found {})"},
        {R"({"version":1,"channels":[{"name":"x"}],"notifications":[]})", "$.channels[0].id is missing"},
        {R"({"version":1,"channels":[],"notifications":[{"title":"t","body":"b","channel":"c","delivery_ms":"soon"}]})",
         "$.notifications[0].delivery_ms must be a whole number (found \"soon\")"},
        {R"({"version":1,"channels":[],"notifications":[{"id":4294967296,"title":"t","body":"b","channel":"c","delivery_ms":1}]})",
         "$.notifications[0].id is out of range (found 4294967296)"},
        {R"({"version":1,"channels":[{"id":"c","name":"n","vibration_pattern":[1.5]}],"notifications":[]})",
         "$.channels[0].vibration_pattern[0] must be a whole number (found 1.5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // The file has to be in place before the service is made, since the service looks for it
        // when it starts.
        TempFolder::WriteBytes(path, c.Text);
        Logs.Clear();
        const Result<NotificationFile::Contents> read = NotificationFile::Parse(path, c.Text);
        EXPECT_FALSE(read.HasValue()) << "nothing half-read";
        LocalNotificationService service = MakeService();
        EXPECT_TRUE(service.Pending().empty());
        EXPECT_TRUE(Logs.Contains(LogLevel::Error, path + ": " + c.Error));
        // The folder is shared by the cases, so from the second one on a .damaged file already
        // exists and the move has to replace it. The bytes must match exactly, so nothing of the
        // user's data is rewritten.
        EXPECT_EQ(TempFolder::ReadBytes(path + ".damaged"), c.Text);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(RecordingNotificationService, RecordsCallsAndCanRefuseSchedules) {
    DeviceTime now = DeviceTime(1000s);
    // The clock refers to the local variable above, which therefore has to be declared before the
    // service and outlive it.
    RecordingNotificationService service([&] { return now; });
    service.RegisterChannel(MainChannel());
    ASSERT_TRUE(service.Schedule(Reminder("one", now + 1h)).has_value());
    service.RefuseSchedules = true;
    EXPECT_FALSE(service.Schedule(Reminder("two", now + 2h)).has_value());
    service.CancelAll();
    EXPECT_EQ(service.Recorder.Sequence(),
              (std::vector<std::string>{"register_channel", "schedule", "schedule", "cancel_all"}));
    // The refused reminder is counted as well: the double notes what was asked for, not what was
    // accepted.
    EXPECT_EQ(service.Scheduled.size(), 2u);
    EXPECT_EQ(service.Recorder.Last("schedule")->Name, "two");
}
