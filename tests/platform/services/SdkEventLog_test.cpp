/*
 * Checks the event log that the local SDKs share: one JSON object per line in a file in the data
 * folder. The table test calls each SDK through the runtime's services and compares the last line
 * written, refused calls included. Other tests work on the log directly, to see how it appends,
 * takes lines from several threads, rotates at its size bound and stops on a nearly full disk.
 * Reading is tested too, both for finding those lines again and for naming the line that is
 * damaged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "NeedsThreads.hpp"
#include "ServicesFixture.hpp"
#include "SmallDisk.hpp"
#include "platform/services/LocalAppAnalyticsSdk.hpp"
#include "platform/services/LocalAttributionSdk.hpp"
#include "platform/services/LocalGameAnalyticsSdk.hpp"
#include "platform/services/LocalPublisherKit.hpp"
#include "platform/services/LocalSocialSdk.hpp"

using namespace Engine;
using namespace Engine::Sdk;
using nlohmann::json;

namespace {

// The expected line is compared as a whole object, so an extra field, such as an unexpected
// refused, fails the case just as an absent one does.
struct LineCase {
    const char* Label;
    std::function<void(DeviceServices&)> Act;
    // The last line the action writes.
    json Expected;
};

} // namespace

class SdkEventLogTest : public ServicesTest {};

// Each local SDK call lands as one parseable line with its sdk, call, name and params.
TEST_F(SdkEventLogTest, EveryLocalSdkWritesItsCallAsOneJsonLine) {
    const std::vector<LineCase> cases = {
        {"kit analytics",
         [](DeviceServices& s) { s.Kit().TrackLevelStarted("001", std::nullopt); },
         {{"sdk", "kit"}, {"call", "level_started"}, {"name", "001"}, {"params", {{"level", "001"}}}}},
        {"kit game event",
         [](DeviceServices& s) {
             // The quotes and the line break in the name have to be escaped; a raw line break
             // would split one event over two lines.
             s.Kit().LogGameEvent({"shop \"open\"\n", {{"slot", int64_t{3}}, {"tab", "hats"}}});
         },
         {{"sdk", "kit"},
          {"call", "game_event"},
          {"name", "shop \"open\"\n"},
          {"params", {{"slot", 3}, {"tab", "hats"}}}}},
        {"mediation load",
         [](DeviceServices& s) { s.Kit().LoadRewarded({}); },
         {{"sdk", "mediation"}, {"call", "load"}, {"name", "rewarded"}, {"params", {{"ad_unit", ""}}}}},
        {"social settings",
         [](DeviceServices& s) { s.Social().SetAppId(0, "123456789012345"); },
         {{"sdk", "social"},
          {"call", "set_app_id"},
          {"params", {{"index", 0}, {"app_id", "123456789012345"}}}}},
        {"social event before start",
         [](DeviceServices& s) {
             // The SDK has not been started, so the event is refused, but it is still logged, with
             // its parameters and the reason.
             s.Social().LogAppEvent("Level Started", std::nullopt, {{"LevelName", "001"}});
         },
         {{"sdk", "social"},
          {"call", "log_app_event"},
          {"name", "Level Started"},
          {"params", {{"LevelName", "001"}}},
          {"refused", "not initialized"}}},
        {"game analytics progression",
         [](DeviceServices& s) {
             // Keys come first, then the start, then the event; the expected line carries no
             // refusal because the SDK is running by then.
             s.GameAnalytics().SetPlatformKeys(1, "a", "b");
             s.GameAnalytics().Initialize();
             s.GameAnalytics().AddProgressionEvent(ProgressionStatus::Complete, "012");
         },
         {{"sdk", "game_analytics"},
          {"call", "progression_event"},
          {"name", "012"},
          {"params", {{"status", "Complete"}}}}},
        {"attribution event",
         [](DeviceServices& s) {
             s.Attribution().Start({"abc123abc123", AttributionEnvironment::Production});
             s.Attribution().TrackEvent({"tok42", {}});
         },
         {{"sdk", "attribution"}, {"call", "track_event"}, {"name", "tok42"}, {"params", json::object()}}},
        {"app analytics event",
         [](DeviceServices& s) {
             // A parameter without a value is written as null, not left out, so the log shows that
             // it was passed.
             s.AppAnalytics().LogEvent("level_up", {{"level", "3"}, {"score", std::nullopt}});
         },
         {{"sdk", "app_analytics"},
          {"call", "log_event"},
          {"name", "level_up"},
          {"params", {{"level", "3"}, {"score", nullptr}}},
          {"refused", "dependencies not available"}}},
    };
    // The cases share one runtime and therefore one growing file, so what a case sets up is still
    // there for those after it.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.Label);
        size_t before = EventLines().size();
        c.Act(Services());
        std::vector<json> lines = EventLines();
        // A new line must have been added, or lines.back() would be left over from the case
        // before. Key order does not matter in the comparison below.
        ASSERT_GT(lines.size(), before);
        EXPECT_EQ(lines.back(), c.Expected);
    }
}

// Secrets handed to the SDKs must not reach the file in any form the log writes.
TEST_F(SdkEventLogTest, SecretsNeverReachTheFile) {
    const std::string kitKey = "kit-secret-8f3a9c";
    const std::string secretKey = "0123456789abcdef0123456789abcdef01234567";
    const std::string clientToken = "client-token-77e1";
    const std::string appToken = "apptoken1234";
    KitSettings settings;
    settings.SdkKey = kitKey;
    Services().ConfigureKit(settings);
    Services().GameAnalytics().SetPlatformKeys(1, "fedcba9876543210fedcba9876543210", secretKey);
    Services().Social().SetClientToken(0, clientToken);
    Services().Attribution().Start({appToken, AttributionEnvironment::Production, true});
    // Gives work that finishes on later frames the time to write its lines before the file is
    // searched.
    Runner->RunSeconds(1);

    std::string text = TempFolder::ReadBytes(Folder / SdkEventLog::FileName);
    // An empty file would pass the search below without proving anything.
    ASSERT_FALSE(text.empty());
    for (const std::string& secret : {kitKey, secretKey, clientToken, appToken})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    // The log says that a key was given, as true, and never what it was.
    EXPECT_EQ(EventLines("kit", "start").at(0)["params"]["sdk_key_set"], true);
    EXPECT_EQ(EventLines("game_analytics", "set_platform_keys").at(0)["params"]["secret_key_set"], true);
}

// A second log on the same file (the next run) appends; lines from several threads all arrive whole.
TEST_F(SdkEventLogTest, AppendsKeepEarlierRunsAndLoseNoLinesAcrossThreads) {
    PELLO_NEEDS_THREADS();
    const std::string path = Folder / SdkEventLog::FileName;
    {
        // The inner scope closes the first log before the second opens the same file, as one run
        // ends before the next begins.
        SdkEventLog first(Folder.Path());
        first.Append("kit", "initialized");
    }
    SdkEventLog second(Folder.Path());
    constexpr int threads = 4;
    constexpr int perThread = 250;
    std::vector<std::thread> writers;
    // Each thread takes its own copy of t, because the loop variable changes while it runs. The
    // log is shared by reference and stays alive until the joins.
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([&second, t] {
            for (int i = 0; i < perThread; ++i)
                second.Append("app_analytics", "log_event", "e", {{"thread", t}, {"i", i}});
        });
    // All writers must have finished before the file is read and counted.
    for (std::thread& writer : writers)
        writer.join();

    auto read = SdkEventLog::Read(path);
    ASSERT_TRUE(read.Ok()) << read.Error();
    // One line from the first log and 4 times 250 from the threads make 1001.
    ASSERT_EQ(read.Value().size(), 1u + threads * perThread);
    EXPECT_EQ(read.Value().front()["call"], "initialized");
    // Holds the next number expected from each thread. Threads may interleave freely, but the
    // lines of any one must run 0, 1, 2 and so on, so a lost or doubled line breaks the count.
    std::vector<int> next(threads, 0);
    // Starts at 1 to pass over the line of the earlier run, which has no thread number.
    for (size_t i = 1; i < read.Value().size(); ++i) {
        int t = read.Value()[i]["params"]["thread"];
        EXPECT_EQ(read.Value()[i]["params"]["i"], next[t]++) << "lines of one thread stay in order";
    }
    // The count belongs to this log object, so it is 1000 and leaves out the line that was already
    // in the file.
    EXPECT_EQ(second.AppendedCount(), threads * perThread);
}

// However long the game runs, the log and its one rotated file stay within twice the file bound, the
// newest lines are kept, and a disk with little room left gets no lines at all.
TEST_F(SdkEventLogTest, TheLogRotatesAtItsBoundAndStopsWhenTheDiskIsNearlyFull) {
    const std::string path = Folder / SdkEventLog::FileName;
    const std::string rotated = path + SdkEventLog::RotatedSuffix;
    {
        SdkEventLog log(Folder.Path());
        // The padding makes each line longer than 200 bytes, so 8000 of them come to more than 1.6
        // million bytes, enough to make the log rotate.
        const std::string padding(200, 'p');
        for (int i = 0; i < 8000; ++i)
            log.Append("kit", "level_started", "level", {{"i", i}, {"pad", padding}});
    }
    std::error_code error;
    EXPECT_LE(std::filesystem::file_size(path), SdkEventLog::MaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(rotated), SdkEventLog::MaxFileBytes);
    // Shows that rotation waits until the file is well filled; rotating too early would throw away
    // history for nothing.
    EXPECT_GT(std::filesystem::file_size(rotated), SdkEventLog::MaxFileBytes / 2);
    auto read = SdkEventLog::Read(path);
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(read.Value().back()["params"]["i"], 7999) << "the newest line is kept";
    auto older = SdkEventLog::Read(rotated);
    ASSERT_TRUE(older.Ok()) << older.Error();
    // The two files must join without a gap: if the rotated one ends with number 5999, the current
    // one has to begin with 6000.
    EXPECT_EQ(older.Value().back()["params"]["i"].get<int>() + 1,
              read.Value().front()["params"]["i"].get<int>());

    // The whole disk is half the size of the reserve the log leaves free, so there is too little
    // room from the first line on. The rotation checks above have already run if this part has to
    // be skipped.
    SmallDisk disk(SdkEventLog::ReservedFreeBytes / 2);
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.WhyNot();
    SdkEventLog small(disk.Path());
    for (int i = 0; i < 100; ++i)
        small.Append("kit", "level_started");
    // Each refused line is counted, so the loss can be seen even though nothing reaches the file.
    EXPECT_EQ(small.SkippedCount(), 100);
    // An empty file is accepted as well as none. The existence check comes first because asking
    // for the size of a file that is not there would throw.
    EXPECT_FALSE(std::filesystem::exists(disk / SdkEventLog::FileName) &&
                 std::filesystem::file_size(disk / SdkEventLog::FileName) > 0);
}

TEST_F(SdkEventLogTest, WithoutADataFolderNothingIsWritten) {
    RestartRuntime("");
    Services().Kit().TrackTutorialCompleted(std::nullopt);
    // Lines are counted even when there is no file to hold them.
    EXPECT_EQ(Services().EventLog().AppendedCount(), 2); // start + tutorial
    EXPECT_TRUE(Services().EventLog().Path().empty());
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path()));
}

TEST(SdkEventLogRead, NamesTheFileAndLineOfADamagedLine) {
    TempFolder folder;
    const std::string path = folder / SdkEventLog::FileName;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"sdk\":\"kit\",\"call\":\"a\"}\n{\"sdk\":\"kit\",\"call\n", "line 2 is not a JSON object"},
        {"{\"sdk\":\"kit\",\"call\":\"a\"}\n\n[1,2]\n", "line 3 is not a JSON object"},
        {"{\"sdk\":1,\"call\":\"a\"}\n", "line 1 lacks the text fields sdk and call"},
    };
    for (const auto& [text, message] : cases) {
        TempFolder::WriteBytes(path, text);
        auto read = SdkEventLog::Read(path);
        EXPECT_EQ(read.Error(), path + ": " + message);
    }
    // A log that does not exist yet is no error; it is the normal state before the first line is
    // written.
    EXPECT_TRUE(SdkEventLog::Read(folder / "missing.jsonl").Ok());
}
