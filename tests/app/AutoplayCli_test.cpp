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

#include <filesystem>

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
    // Taking the first level's coins off its balance gives what the player started with: a balance
    // of 150 after earning 50 means 100. The loop then adds each level's coins, so a payment that
    // is lost or made twice shows from the second level on.
    int32_t soft = levels.front().at("soft").get<int32_t>() - levels.front().at("coins").get<int32_t>();
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].dump());
        EXPECT_EQ(levels[i].at("day"), i + 1);
        // Days count from one and levels from zero, so the twelfth object must carry day 12 and
        // level 11.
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

// The run's own folder lives under TMPDIR; it goes at the end unless kept, and only a kept one is named.
TEST(AutoplayCli, ItsFreshDataFolderIsRemovedAtTheEndUnlessKept) {
    TempFolder temporary;
    const std::string prefix = "TMPDIR=" + ShellQuoted(temporary.Path()) + " ";
    PelloOutcome run = PelloProcess("autoplay --levels 1", "", prefix).Finish();
    ASSERT_EQ(run.Exit, 0) << run.Output;
    EXPECT_NE(run.Output.find("DAY 1"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find(temporary.Path()), std::string::npos) << run.Output;
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));

    PelloOutcome kept = PelloProcess("autoplay --levels 1 --keep-data", "", prefix).Finish();
    ASSERT_EQ(kept.Exit, 0) << kept.Output;
    const std::string marker = "kept the data folder ";
    const size_t at = kept.Output.find(marker);
    ASSERT_NE(at, std::string::npos) << kept.Output;
    const std::string folder =
        kept.Output.substr(at + marker.size(), kept.Output.find('\n', at) - at - marker.size());
    EXPECT_EQ(folder.rfind(temporary.Path(), 0), 0u) << folder;
    EXPECT_EQ(RunPello("profile verify --data-dir " + ShellQuoted(folder)).Exit, 0);

    // A folder of the player's own choosing is theirs already; keeping it as well is a contradiction.
    EXPECT_EQ(RunPello("autoplay --levels 1 --keep-data --data-dir " + ShellQuoted(temporary.Path())).Exit,
              64);
}

// Headless, with no sound card and no silent driver asked for: stderr holds nothing at all in a clean run,
// neither the sound library's complaints nor the game's information lines.
TEST(AutoplayCli, AHeadlessRunIsQuietOnStderr) {
    PelloOutcome quiet =
        PelloProcess("autoplay --levels 2", "", "env -u ALSOFT_DRIVERS ", PelloStreams::ErrorOnly).Finish();
    EXPECT_EQ(quiet.Exit, 0) << quiet.Output;
    EXPECT_EQ(quiet.Output, "");
    // --verbose shows the information lines, --quiet keeps even warnings back.
    PelloOutcome verbose =
        PelloProcess("autoplay --levels 1 --verbose", "", "", PelloStreams::ErrorOnly).Finish();
    EXPECT_NE(verbose.Output.find("[info] "), std::string::npos) << verbose.Output;
    EXPECT_NE(verbose.Output.find("playing silently"), std::string::npos) << verbose.Output;
    EXPECT_EQ(RunPello("autoplay --levels 1 --quiet --verbose").Exit, 64);
}

// Under a terminal (script gives it one) the bar redraws itself on one line: every line that ends is a
// level's line, and the only bar left standing is the finished one on the last line.
TEST(AutoplayCli, TheProgressBarStaysOnOneLineOnATerminal) {
    if (std::system("command -v script >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no script command to give the run a terminal";
    const std::string command = ShellQuoted(PELLO_BINARY) + " autoplay --levels 2 --verbose";
    PelloOutcome run = RunShell("script -qec " + ShellQuoted(command) + " /dev/null");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    std::vector<std::string> shown;
    for (std::string line : Lines(run.Output)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // What stays visible: the text after the last return, with the erase-line sequence taken out.
        std::string visible = line.substr(line.rfind('\r') == std::string::npos ? 0 : line.rfind('\r') + 1);
        const size_t erase = visible.find("\033[K");
        if (erase != std::string::npos)
            visible.erase(erase, 3);
        shown.push_back(visible);
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "[##############################] 2/2 levels") << run.Output;
    int levels = 0, info = 0;
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        EXPECT_EQ(shown[i].find(" levels"), std::string::npos) << "a bar left behind: " << shown[i];
        levels += shown[i].rfind("DAY ", 0) == 0 ? 1 : 0;
        info += shown[i].find("[info] ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(levels, 2) << run.Output;
    EXPECT_GT(info, 0) << run.Output;
    EXPECT_NE(run.Output.find("\r[###############...............] 1/2 levels"), std::string::npos)
        << run.Output;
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
