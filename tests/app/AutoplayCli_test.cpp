/*
 * Plays whole levels with the autoplay command in a separate process and judges them by exit code,
 * printed text and the files left behind. The JSON objects picked out of the output stand for the
 * levels in playing order, and a running coin balance ties each one to the next. Later profile
 * commands and the event file are read from the same data folder, so they must come after the run
 * has finished.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

TEST(AutoplayCli, WithoutADataFolderItPlaysInAFreshOneAndSaysWhere) {
    PelloOutcome run = RunPello("autoplay --levels 1");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    const std::string marker = "fresh data folder ";
    const size_t at = run.Output.find(marker);
    ASSERT_NE(at, std::string::npos) << run.Output;
    // The path runs from the end of the marker to the line's end. With the marker at 10, its 18
    // characters and a newline at 40, that is 12 characters from position 28.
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

} // namespace
