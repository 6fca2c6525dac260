#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "OutputLines.hpp"
#include "PelloProcess.hpp"
#include "TempFolder.hpp"

namespace {

const std::string Log = "sdk_events.jsonl";

std::string DataDir(const TempFolder& folder) {
    return " --data-dir " + ShellQuoted(folder.Path());
}

// One real log for the whole suite: two levels the bot played.
class EventsCli : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Played = new TempFolder();
        PelloOutcome run = RunPello("autoplay --levels 2 --seed 7" + DataDir(*Played));
        ASSERT_EQ(run.Exit, 0) << run.Output;
        Recorded = TempFolder::ReadBytes(*Played / Log);
    }
    static void TearDownTestSuite() {
        delete Played;
        Played = nullptr;
    }
    static inline TempFolder* Played = nullptr;
    static inline std::string Recorded;
};

TEST_F(EventsCli, ListsARealRunsLogWithItsCountsAndFilters) {
    PelloOutcome json = RunPello("events --json" + DataDir(*Played));
    ASSERT_EQ(json.Exit, 0) << json.Output;
    std::vector<nlohmann::json> listed = JsonObjects(json.Output);
    std::vector<nlohmann::json> recorded = JsonObjects(Recorded);
    ASSERT_GT(recorded.size(), 10u);
    ASSERT_EQ(listed.size(), recorded.size() + 1) << json.Output;
    for (size_t i = 0; i < recorded.size(); ++i)
        EXPECT_EQ(listed[i], recorded[i]);
    const nlohmann::json& summary = listed.back().at("summary");
    EXPECT_EQ(summary.at("events"), recorded.size());
    EXPECT_EQ(summary.at("damaged"), 0);
    bool completedCounted = false;
    for (const nlohmann::json& row : summary.at("counts"))
        if (row.at("sdk") == "social" && row.at("name") == "Level Completed") {
            completedCounted = true;
            EXPECT_EQ(row.at("call"), "log_app_event");
            EXPECT_EQ(row.at("count"), 2);
        }
    EXPECT_TRUE(completedCounted) << summary.dump();

    PelloOutcome table = RunPello("events --sdk social --name Completed" + DataDir(*Played));
    ASSERT_EQ(table.Exit, 0) << table.Output;
    std::vector<std::string> lines = Lines(table.Output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("SDK ", 0), 0u) << table.Output;
    int rows = 0;
    for (const std::string& line : lines)
        if (line.rfind("social ", 0) == 0) {
            ++rows;
            EXPECT_NE(line.find("Completed"), std::string::npos) << line;
        }
    // "Level Completed" for each level; the social SDK's "level_completed" does not hold the text.
    EXPECT_EQ(rows, 2) << table.Output;
    EXPECT_NE(table.Output.find("2 events of that kind:"), std::string::npos) << table.Output;

    PelloOutcome none = RunPello("events --sdk nobody" + DataDir(*Played));
    EXPECT_EQ(none.Exit, 0);
    EXPECT_NE(none.Output.find("No SDK events of that kind are recorded in"), std::string::npos)
        << none.Output;
}

TEST_F(EventsCli, ReadsTheRotatedFileFirstAndSkipsDamagedLinesNamingThem) {
    TempFolder folder;
    std::vector<std::string> lines = Lines(Recorded);
    ASSERT_GT(lines.size(), 4u);
    // The older half went to the rotated file; the current file was cut off in the middle of a line, as a
    // crash in the middle of a write leaves it, and holds a line of garbage and an endless line.
    std::string older, current;
    for (size_t i = 0; i < lines.size() / 2; ++i)
        older += lines[i] + "\n";
    current += "not json at all\n";
    current += std::string(100000, 'x') + "\n";
    for (size_t i = lines.size() / 2; i + 1 < lines.size(); ++i)
        current += lines[i] + "\n";
    current += lines.back().substr(0, lines.back().size() / 2);
    TempFolder::WriteBytes(folder / (Log + ".1"), older);
    TempFolder::WriteBytes(folder / Log, current);

    PelloOutcome listed = RunPello("events --json" + DataDir(folder));
    ASSERT_EQ(listed.Exit, 0) << listed.Output;
    std::vector<nlohmann::json> objects = JsonObjects(listed.Output);
    ASSERT_EQ(objects.size(), lines.size()) << listed.Output;
    EXPECT_EQ(objects.front(), nlohmann::json::parse(lines.front()));
    EXPECT_EQ(objects[objects.size() - 2], nlohmann::json::parse(lines[lines.size() - 2]));
    EXPECT_EQ(objects.back().at("summary").at("damaged"), 3);
    const std::string path = folder / Log;
    EXPECT_NE(listed.Output.find("skipped " + path + ": line 1 is not a JSON object"), std::string::npos)
        << listed.Output;
    EXPECT_NE(listed.Output.find("skipped " + path + ": line 2 is longer than 65536 bytes"),
              std::string::npos);
    EXPECT_NE(listed.Output.find("skipped " + path + ": line " +
                                 std::to_string(lines.size() - lines.size() / 2 + 2) + " is cut off"),
              std::string::npos)
        << listed.Output;
}

TEST_F(EventsCli, AMissingFolderOrUnreadableLogIsRefused) {
    TempFolder folder;
    PelloOutcome missing = RunPello("events --data-dir " + ShellQuoted(folder / "nowhere"));
    EXPECT_EQ(missing.Exit, 2) << missing.Output;
    EXPECT_NE(missing.Output.find("nowhere"), std::string::npos) << missing.Output;
    PelloOutcome empty = RunPello("events" + DataDir(folder));
    EXPECT_EQ(empty.Exit, 0) << empty.Output;
    EXPECT_NE(empty.Output.find("No SDK events are recorded in"), std::string::npos) << empty.Output;
    // A folder where the log should be cannot be read as one.
    std::filesystem::create_directory(folder / Log);
    PelloOutcome unreadable = RunPello("events" + DataDir(folder));
    EXPECT_EQ(unreadable.Exit, 2) << unreadable.Output;
}

// What one listing of a folder's log cost: its peak memory and how long it took.
struct ListingCost {
    long PeakKilobytes = -1;
    double Seconds = 0;
};

// Lists the folder's log as JSON lines into a file beside it; a failed listing has no peak.
ListingCost ListAndMeasure(const TempFolder& folder, const std::string& output) {
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen(output.c_str(), "w", stdout) == nullptr)
            _exit(126);
        execl(PELLO_BINARY, PELLO_BINARY, "events", "--json", "--data-dir", folder.Path().c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    return {usage.ru_maxrss, took.count()};
}

// A log of that many megabytes, of the real run's last line over and over; the number of lines.
long long WriteLog(const std::string& path, const std::string& line, long long megabytes) {
    std::ofstream file(path, std::ios::binary);
    long long written = 0;
    for (long long bytes = 0; bytes < megabytes << 20;
         bytes += static_cast<long long>(line.size()), ++written)
        file << line;
    return written;
}

// The summary, the last of the listing's lines.
nlohmann::json LastSummary(const std::string& output) {
    std::ifstream file(output, std::ios::binary);
    std::string line, last;
    while (std::getline(file, line))
        last.swap(line);
    return nlohmann::json::parse(last, nullptr, false).value("summary", nlohmann::json());
}

// A log much larger than the memory the listing may take streams through: a log many times larger costs
// hardly more memory than a small one, and every line is counted. The suite uses 8 MB to stay quick in
// the debug and sanitizer builds; PELLO_EVENTS_HUGE_MB sets another size (scripts/bench-events runs
// 100 MB on the release build).
TEST_F(EventsCli, AHugeLogIsReadInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps what is freed and maps shadow memory, so the peak "
                    "does not show the reader's own use; the debug build measures it";
#endif
    const char* asked = std::getenv("PELLO_EVENTS_HUGE_MB");
    const long long megabytes = asked != nullptr ? std::atoll(asked) : 8;
    ASSERT_GE(megabytes, 4);
    const std::string line = Lines(Recorded).back() + "\n";
    TempFolder small, huge;
    const long long smallLines = WriteLog(small / Log, line, 1);
    const long long hugeLines = WriteLog(huge / Log, line, megabytes);

    const ListingCost smallCost = ListAndMeasure(small, small / "listed.jsonl");
    const ListingCost hugeCost = ListAndMeasure(huge, huge / "listed.jsonl");
    ASSERT_GT(smallCost.PeakKilobytes, 0);
    ASSERT_GT(hugeCost.PeakKilobytes, 0);
    // The listing keeps a line and the counts, so what a larger log adds to the peak stays far below
    // the size it adds: a quarter of it is the budget (a reader that held the log would use all of it).
    constexpr double growthBudget = 0.25;
    const double addedKilobytes = static_cast<double>((megabytes - 1) << 10);
    const double growth =
        static_cast<double>(hugeCost.PeakKilobytes - smallCost.PeakKilobytes) / addedKilobytes;
    std::printf("peak memory: %ld kB listing a 1 MB log, %ld kB listing a %lld MB log (%.3f x its size)\n"
                "growth: %ld kB for %lld MB more log = %.2f%% of it; budget %.0f%%, so %.3f of the budget\n"
                "time: %.2f s for the %lld MB log (%.0f MB/s), %.2f s for the 1 MB log\n",
                smallCost.PeakKilobytes, hugeCost.PeakKilobytes, megabytes,
                static_cast<double>(hugeCost.PeakKilobytes) / static_cast<double>(megabytes << 10),
                hugeCost.PeakKilobytes - smallCost.PeakKilobytes, megabytes - 1, growth * 100,
                growthBudget * 100, growth / growthBudget, hugeCost.Seconds, megabytes,
                static_cast<double>(megabytes) / hugeCost.Seconds, smallCost.Seconds);
    EXPECT_LT(growth, growthBudget);
    EXPECT_EQ(LastSummary(small / "listed.jsonl").value("events", -1), smallLines);
    EXPECT_EQ(LastSummary(huge / "listed.jsonl").value("events", -1), hugeLines);
}

} // namespace
