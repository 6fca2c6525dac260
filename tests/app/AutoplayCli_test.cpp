#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "OutputLines.hpp"
#include "PelloProcess.hpp"
#include "TempFolder.hpp"

namespace {

TEST(AutoplayCli, TwelveLevelsPlayToAVerifiedProfileAndTheirSocialEvents) {
    TempFolder folder;
    const std::string dataDir = "--data-dir '" + folder.Path() + "'";
    PelloOutcome run = RunPello("autoplay --levels 12 --seed 7 --json " + dataDir);
    ASSERT_EQ(run.Exit, 0) << run.Output;

    std::vector<nlohmann::json> levels = JsonObjects(run.Output);
    ASSERT_EQ(levels.size(), 12u) << run.Output;
    int32_t soft = levels.front().at("soft").get<int32_t>() - levels.front().at("coins").get<int32_t>();
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].dump());
        EXPECT_EQ(levels[i].at("day"), i + 1);
        EXPECT_EQ(levels[i].at("level"), i);
        EXPECT_GT(levels[i].at("colours").get<int>(), 0);
        EXPECT_GT(levels[i].at("likes").get<int>(), 0);
        soft += levels[i].at("coins").get<int32_t>();
        EXPECT_EQ(levels[i].at("soft"), soft);
    }
    for (const std::string& line : Lines(run.Output))
        EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;

    EXPECT_EQ(RunPello("profile verify " + dataDir).Exit, 0);
    PelloOutcome shown = RunPello("profile show " + dataDir);
    EXPECT_NE(shown.Output.find("\"AdditiveGameLevel\": 12"), std::string::npos) << shown.Output;

    std::ifstream events(folder / "sdk_events.jsonl");
    ASSERT_TRUE(events.good());
    std::stringstream text;
    text << events.rdbuf();
    int completed = 0;
    for (const nlohmann::json& line : JsonObjects(text.str()))
        if (line.value("sdk", "") == "social" && line.value("call", "") == "log_app_event" &&
            line.value("name", "") == "Level Completed")
            ++completed;
    EXPECT_EQ(completed, 12);
}

TEST(AutoplayCli, WithoutADataFolderItPlaysInAFreshOneAndSaysWhere) {
    PelloOutcome run = RunPello("autoplay --levels 1");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    const std::string marker = "fresh data folder ";
    const size_t at = run.Output.find(marker);
    ASSERT_NE(at, std::string::npos) << run.Output;
    const std::string folder =
        run.Output.substr(at + marker.size(), run.Output.find('\n', at) - at - marker.size());
    EXPECT_EQ(RunPello("profile verify --data-dir '" + folder + "'").Exit, 0);
    std::filesystem::remove_all(folder);
    EXPECT_NE(run.Output.find("DAY 1"), std::string::npos) << run.Output;
}

TEST(AutoplayCli, BadLevelCountsAreRefused) {
    EXPECT_NE(RunPello("autoplay --levels 0").Exit, 0);
    EXPECT_NE(RunPello("autoplay").Exit, 0);
}

// The short form of the crash test (scripts/crash-test kills hundreds of runs at random moments): a run
// killed outright right after a level's line still has that level, and every one before it, in a
// profile that verifies. The line comes once the next level is set up, after the level was saved.
TEST(AutoplayCli, AKilledRunKeepsEveryLevelThatFinishedBeforeTheKill) {
    for (int finished : {1, 3}) {
        SCOPED_TRACE(std::to_string(finished) + " levels finished");
        TempFolder folder;
        int output[2];
        ASSERT_EQ(pipe(output), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            execl(PELLO_BINARY, PELLO_BINARY, "autoplay", "--levels", "8", "--data-dir",
                  folder.Path().c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(output[1]);
        FILE* lines = fdopen(output[0], "r");
        int seen = 0;
        char line[512];
        while (seen < finished && std::fgets(line, sizeof line, lines) != nullptr)
            seen += std::string(line).rfind("DAY ", 0) == 0 ? 1 : 0;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::fclose(lines);
        ASSERT_EQ(seen, finished);

        PelloOutcome shown = RunPello("profile show --data-dir '" + folder.Path() + "'");
        EXPECT_NE(shown.Output.find("): valid"), std::string::npos) << shown.Output;
        const size_t at = shown.Output.find("\"AdditiveGameLevel\": ");
        ASSERT_NE(at, std::string::npos) << shown.Output;
        EXPECT_GE(std::stoi(shown.Output.substr(at + 21)), finished) << shown.Output;
    }
}

} // namespace
