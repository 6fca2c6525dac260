/*
 * Runs the notifications manager in a headless game against a recording device service and a clock
 * that moves only when a test changes Now. StartManager hands Data to the data manager and loads a
 * scene holding the manager, so Data and the operating mode must be settled before that call. The
 * outcome is then read from the calls and schedules Device recorded, the manager's own pending
 * list and the remembered file in Folder. Focus changes stand for leaving the game and coming
 * back. StartRun stands for the next launch: it replaces the runtime and Device but keeps Folder,
 * Now and Data, so a manager reference taken before it must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "NoFreeFileHandles.hpp"
#include "NotificationsFixture.hpp"
#include "notifications/PendingNotificationsFile.hpp"

using namespace std::chrono_literals;
using Engine::LogLevel;
using Engine::Notification;
using Velto::NotificationSamples::GameNotification;
using Velto::NotificationSamples::LocalDateTime;
using Velto::NotificationSamples::OperatingMode;
using Velto::NotificationSamples::PendingNotificationsFile;

namespace {

// Keeps the order and any repeats, so a comparison also catches a message scheduled twice or out
// of turn.
std::vector<std::string> Titles(const std::vector<Notification>& notifications) {
    std::vector<std::string> titles;
    for (const Notification& n : notifications)
        titles.push_back(n.Title);
    return titles;
}

// What the remembered file keeps of a notification.
void ExpectSameStored(const GameNotification& a, const GameNotification& b) {
    // Icons and the channel are left out because the file does not store them.
    EXPECT_EQ(a.Id, b.Id);
    EXPECT_EQ(a.Title, b.Title);
    EXPECT_EQ(a.Body, b.Body);
    EXPECT_EQ(a.Subtitle, b.Subtitle);
    EXPECT_EQ(a.Group, b.Group);
    EXPECT_EQ(a.BadgeNumber, b.BadgeNumber);
    EXPECT_EQ(a.DeliveryTime, b.DeliveryTime);
}

} // namespace

// Adds a direct look at the remembered file and local readings of moments counted from Now.
class GameNotificationsManagerTest : public NotificationsTest {
protected:
    // Passes no maker for the records, which is enough here because the tests look only at stored
    // fields.
    Engine::Result<PendingNotificationsFile::Contents> RememberedFile() {
        return PendingNotificationsFile::Read(Folder / PendingNotificationsFile::FileName, {});
    }
    // Counts from Now as it stands at the call, so after a test moves Now by 50h, LocalIn(24h)
    // means 74h after the start.
    LocalDateTime LocalIn(std::chrono::milliseconds later) {
        return Velto::NotificationSamples::NotificationClock::Current().ToLocal(Now + later);
    }
};

TEST_F(GameNotificationsManagerTest, StartUpOpensTheChannelAndSchedulesOneReminderPerDay) {
    Manager& manager = StartManager();
    EXPECT_TRUE(manager.Initialized);

    auto channels = Device->Channels();
    // Stops the test here if the list is empty, since the lines below index into it.
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].Id, "NotificationsMainChannel");
    EXPECT_EQ(channels[0].Name, "Default Game Channel");
    EXPECT_EQ(channels[0].Description, "Generic notifications");
    EXPECT_EQ(channels[0].Importance, Engine::NotificationImportance::High) << "the popup style";
    EXPECT_EQ(channels[0].Visibility, Engine::LockScreenVisibility::Public);
    EXPECT_TRUE(channels[0].ShowsBadge);
    EXPECT_FALSE(channels[0].EnableLights);
    EXPECT_TRUE(channels[0].EnableVibration);
    EXPECT_TRUE(channels[0].VibrationPattern.empty());

    ASSERT_EQ(Device->Scheduled.size(), 3u);
    // The fixture's days 1, 3 and 7 in hours.
    const std::vector<std::chrono::hours> after = {24h, 72h, 168h};
    // Three reminders are drawn from two messages, so at least one repeats and the test accepts
    // either title in any place.
    std::set<std::string> messages = {"Paint again", "Your hand is dry"};
    for (size_t i = 0; i < 3; ++i) {
        const Notification& n = Device->Scheduled[i];
        EXPECT_EQ(n.DeliveryTime, Now + after[i]) << i;
        EXPECT_EQ(messages.count(n.Title), 1u) << n.Title;
        EXPECT_EQ(n.Body, n.Title + " misses you");
        EXPECT_EQ(n.LargeIcon, "large_notification_icon");
        EXPECT_EQ(n.SmallIcon, "small_notification_icon");
        EXPECT_EQ(n.ChannelId, "NotificationsMainChannel");
        // The manager keeps the local reading of the same moment, and reminders are not rescheduled.
        const auto& pending = *manager.PendingNotifications()[i];
        // The device gets the universal moment while the manager holds the local one, two hours
        // ahead under the fixture's offset.
        EXPECT_EQ(pending.Notification.DeliveryTime, LocalIn(after[i]));
        EXPECT_FALSE(pending.Reschedule);
        EXPECT_TRUE(pending.OnDevice);
    }
    EXPECT_EQ(Device->Pending().size(), 3u);
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0);
}

TEST_F(GameNotificationsManagerTest, TheMessagesDrawnCoverTheListAndFollowTheSeed) {
    // Forty draws from three messages leave next to no chance of missing one, if they are drawn
    // evenly.
    Data = ReminderData(std::vector<int32_t>(40, 1), {"a", "b", "c"});
    StartManager();
    std::vector<std::string> first = Titles(Device->Scheduled);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"a", "b", "c"}));

    StartRun();
    // The folder outlives the run, so the file is removed once the first runtime is gone and
    // before the second manager could read it.
    std::remove((Folder / PendingNotificationsFile::FileName).c_str());
    StartManager();
    EXPECT_EQ(Titles(Device->Scheduled), first) << "the same seed draws the same messages";
}

TEST_F(GameNotificationsManagerTest, ConfigurationsThatScheduleNothingOrTheSameMessage) {
    struct Case {
        const char* Label;
        Velto::Data::GameData Data;
        size_t Channels;
        std::vector<std::string> Titles;
        int Errors;
    };
    // Complete reminder data with only the switch turned off, so nothing but the switch can
    // explain the missing channel.
    Velto::Data::GameData off = ReminderData({1, 3, 7}, {"x", "y"});
    off.UseNotifications = false;
    // Reminder settings are absent altogether, which still opens the channel and is not an error.
    Velto::Data::GameData noSection;
    const std::vector<Case> cases = {
        {"one message", ReminderData({2, 5}, {"only"}), 1, {"only", "only"}, 0},
        {"no days", ReminderData({}, {"x", "y"}), 1, {}, 0},
        {"switched off", off, 0, {}, 0},
        {"no reminder section", noSection, 1, {}, 0},
        {"days without messages", ReminderData({1}, {}), 1, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Data = c.Data;
        StartRun();
        // Opened after StartRun, so the closing of the previous case's run is not counted against
        // this one.
        Engine::LogCapture logs;
        Manager& manager = StartManager();
        EXPECT_EQ(Device->Channels().size(), c.Channels);
        EXPECT_EQ(Titles(Device->Scheduled), c.Titles);
        // Read before the focus changes below, so it covers what start-up alone logs.
        EXPECT_EQ(logs.Count(LogLevel::Error), c.Errors);

        // Coming back changes nothing about what an empty or switched-off configuration schedules.
        Runtime->SendApplicationFocus(false);
        Runtime->SendApplicationFocus(true);
        // One set at start-up and one on the return: the single message on two days gives 2, then
        // 4.
        EXPECT_EQ(Device->Scheduled.size(), 2 * c.Titles.size());
        EXPECT_EQ(manager.Initialized, c.Data.UseNotifications);
        if (!c.Data.UseNotifications) {
            // Switched off, the manager leaves the device service alone entirely, even across the
            // focus changes.
            EXPECT_TRUE(Device->Recorder.Calls().empty());
        }
    }
}

// The refused call must leave the first start's work as it was: still one channel registered and
// three reminders scheduled.
TEST_F(GameNotificationsManagerTest, ASecondInitializeFailsAndSchedulesNothingMore) {
    Manager& manager = StartManager();
    EXPECT_FALSE(manager.Initialize({Manager::MainChannel()}));
    EXPECT_EQ(Logs.Count(LogLevel::Error, "NotificationsManager already initialized."), 1);
    EXPECT_EQ(Device->Scheduled.size(), 3u);
    EXPECT_EQ(Device->Recorder.Count("register_channel"), 1);
}

TEST_F(GameNotificationsManagerTest, GoingAwayRemembersThePendingAndComingBackAddsTheNextSet) {
    Manager& manager = StartManager();
    Runtime->SendApplicationFocus(false);
    EXPECT_FALSE(manager.GetForegroundStatus());
    EXPECT_NE(Device->Recorder.Last("background"), nullptr);

    auto remembered = RememberedFile();
    ASSERT_TRUE(remembered.Ok()) << remembered.Error();
    ASSERT_EQ(remembered.Value().Notifications.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        ExpectSameStored(remembered.Value().Notifications[i],
                         manager.PendingNotifications()[i]->Notification);

    // A day and a bit later the first reminder has been delivered; the other two are still due.
    Now += 25h;
    Runtime->SendApplicationFocus(true);
    EXPECT_TRUE(manager.GetForegroundStatus());
    // Three from start-up plus three from the return; the recorder keeps the replaced ones in this
    // list too.
    ASSERT_EQ(Device->Scheduled.size(), 6u);
    EXPECT_EQ(Device->Scheduled[3].DeliveryTime, Now + 24h) << "counted from the return";
    EXPECT_EQ(Device->Scheduled[5].DeliveryTime, Now + 168h);
    // Each day's reminder replaces the one of the last set under the same id: one per day, never more.
    ASSERT_EQ(manager.PendingNotifications().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const GameNotification& pending = manager.PendingNotifications()[i]->Notification;
        // The return's set begins at index 3, after the three from start-up.
        EXPECT_EQ(pending.Id, Device->Scheduled[3 + i].Id) << i;
        // The file stores no icon, so having one shows that this entry was built afresh and not
        // read back.
        EXPECT_EQ(pending.LargeIcon, "large_notification_icon");
    }
    EXPECT_EQ(Device->Scheduled[3].Id, Device->Scheduled[0].Id) << "the one-day reminder again";
    // With new ids there would be five: the two still due from the first set and the three new
    // ones.
    EXPECT_EQ(Device->Pending().size(), 3u);
    EXPECT_EQ(Device->Recorder.Count("cancel_all"), 0) << "this mode never clears";
}

TEST_F(GameNotificationsManagerTest, AQueueingModeHandsOverOnlyWhenTheGameGoesAway) {
    Manager& manager = StartManager(OperatingMode::QueueClearAndReschedule);
    EXPECT_EQ(Device->Recorder.Count("cancel_all"), 1) << "coming to the foreground at start-up clears too";
    EXPECT_TRUE(Device->Scheduled.empty()) << "queued while in the foreground";
    // The first number is seconds and the second minutes, as the due times below bear out; the
    // closing true asks for rescheduling, which the daily reminders do not.
    manager.LaunchNotification("soon", "in a minute", 0, 1, 0, true);
    manager.LaunchNotification("brief", "in a second", 1, 0, 0, true);
    ASSERT_EQ(manager.PendingNotifications().size(), 5u);

    // The second one falls due while the game is open: it expires unseen.
    Now += 2s;
    // Expiry is noticed as a frame runs, so moving Now alone would leave the list at five.
    Runner->StepFrame();
    ASSERT_EQ(manager.PendingNotifications().size(), 4u);

    Runtime->SendApplicationFocus(false);
    EXPECT_EQ(Titles(Device->Scheduled).size(), 4u);
    EXPECT_EQ(Device->Pending().size(), 4u);
    // Badges count up in delivery order.
    EXPECT_EQ(Device->Pending()[0].Title, "soon");
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Device->Pending()[i].BadgeNumber, static_cast<int32_t>(i + 1)) << i;
    // Only what is rescheduled after clearing is worth remembering.
    auto remembered = RememberedFile();
    ASSERT_TRUE(remembered.Ok()) << remembered.Error();
    ASSERT_EQ(remembered.Value().Notifications.size(), 1u);
    EXPECT_EQ(remembered.Value().Notifications[0].Title, "soon");

    // Emptied by hand so that the count below covers only what the return hands over.
    Device->Scheduled.clear();
    Now += 10s;
    Runtime->SendApplicationFocus(true);
    EXPECT_EQ(Device->Recorder.Count("cancel_all"), 2);
    ASSERT_EQ(Device->Scheduled.size(), 1u) << "the remembered one again; the new reminders wait";
    EXPECT_EQ(Device->Scheduled[0].Title, "soon");
    // Now has moved 2s and then 10s since the launch, so this is the original moment, 48s ahead,
    // and not a fresh minute.
    EXPECT_EQ(Device->Scheduled[0].DeliveryTime, Now - 10s - 2s + 60s);
    EXPECT_EQ(Device->Pending().size(), 1u);
    // The remembered one on the device plus the three new reminders waiting in the queue.
    EXPECT_EQ(manager.PendingNotifications().size(), 4u);
}

TEST_F(GameNotificationsManagerTest, TheNextRunPicksUpWhatThisOneLeftPending) {
    StartManager();
    // Quits with the focus still held, so the write cannot come from the focus change.
    Runtime->Quit();
    ASSERT_EQ(RememberedFile().Value().Notifications.size(), 3u)
        << "quitting without losing focus still remembers";

    // Past the first run's one-day reminder, with its three-day one still 22h away.
    Now += 50h;
    StartRun();
    Manager& manager = StartManager();
    // The last run's three-day and week reminders are picked up, then replaced by this run's set.
    ASSERT_EQ(manager.PendingNotifications().size(), 3u);
    EXPECT_TRUE(manager.PendingNotifications()[0]->OnDevice);
    // This is 74h after the first run started; a leftover three-day reminder would read 72h here.
    EXPECT_EQ(manager.PendingNotifications()[0]->Notification.DeliveryTime, LocalIn(24h));
    EXPECT_EQ(Device->Pending().size(), 3u);
}

TEST_F(GameNotificationsManagerTest, ADamagedRememberedFileKeepsTheRecordsBeforeTheDamage) {
    GameNotification good;
    good.Title = "kept";
    good.DeliveryTime = Velto::NotificationSamples::NotificationClock::Current().ToLocal(Now + 5h);
    std::string bytes = PendingNotificationsFile::Encode({good, good});
    // The cut falls inside the last record's eight-byte delivery time, so the first record stays
    // whole and the second cannot be read.
    bytes.resize(bytes.size() - 3);
    TempFolder::WriteBytes(Folder / PendingNotificationsFile::FileName, bytes);

    Manager& manager = StartManager();
    EXPECT_EQ(Logs.Count(LogLevel::Error, "notifications.bin"), 1);
    EXPECT_EQ(Logs.Count(LogLevel::Error, "delivery time"), 1);
    // The one record saved from the file and the three new reminders, none of which replaces it.
    ASSERT_EQ(manager.PendingNotifications().size(), 4u);
    EXPECT_EQ(manager.PendingNotifications()[0]->Notification.Title, "kept");
    EXPECT_EQ(manager.PendingNotifications()[0]->Notification.ChannelId, "NotificationsMainChannel")
        << "made by the platform";
}

// Out of file handles when the game comes to the foreground: the remembered file is not damaged, so going
// away again does not write this run's list over what an earlier run left, and the next return reads it.
TEST_F(GameNotificationsManagerTest, ARememberedFileThatCannotBeOpenedIsNotWrittenOver) {
    if (!NoFreeFileHandles::Usable)
        GTEST_SKIP() << NoFreeFileHandles::WhyNot;
    GameNotification earlier;
    earlier.Title = "from an earlier run";
    earlier.DeliveryTime = LocalIn(5h);
    const std::string path = Folder / PendingNotificationsFile::FileName;
    TempFolder::WriteBytes(path, PendingNotificationsFile::Encode({earlier}));
    // Read before the handles run out, as this read needs one itself.
    const std::string before = TempFolder::ReadBytes(path);

    // Held in an optional so that the shortage can end at a chosen line instead of at the end of
    // the test.
    std::optional<NoFreeFileHandles> noHandles;
    noHandles.emplace();
    Manager& manager = StartManager();
    // Handles must be free again before the game goes away; otherwise the write would fail by
    // itself and the unchanged file would prove nothing.
    noHandles.reset();
    EXPECT_EQ(Logs.Count(LogLevel::Error, "notifications.bin"), 1);
    Runtime->SendApplicationFocus(false);
    EXPECT_EQ(TempFolder::ReadBytes(path), before) << "not written over";

    Runtime->SendApplicationFocus(true);
    // Searched by title, because the new reminders share the list.
    bool found = false;
    for (const auto& pending : manager.PendingNotifications())
        found = found || pending->Notification.Title == "from an earlier run";
    EXPECT_TRUE(found) << "read once it can be opened";
}

TEST_F(GameNotificationsManagerTest, ADeviceThatRefusesKeepsNothingPending) {
    // Set before the manager starts, since start-up already schedules.
    Device->RefuseSchedules = true;
    Manager& manager = StartManager();
    // The recorder lists refused attempts as well, so three here means three were tried.
    EXPECT_EQ(Device->Scheduled.size(), 3u);
    EXPECT_TRUE(manager.PendingNotifications().empty());
}
