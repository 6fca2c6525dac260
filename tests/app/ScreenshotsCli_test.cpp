// "pello autoplay --screenshots": pictures of the first level drawn headless, and a run that plays the
// same with or without them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "OutputLines.hpp"
#include "PelloProcess.hpp"
#include "TempFolder.hpp"
#include "platform/gles/FrameImage.hpp"

namespace {

// Colours in the picture after quantising to 16 levels per channel: a flat or empty frame has one or two.
size_t QuantisedColours(const Engine::FrameImage& image) {
    // The top four bits of each channel are packed into one number, so the set counts distinct
    // colours. Red 255, green 128, blue 0 gives 15, 8 and 0, packed as 3968. Small shading
    // differences within a step of 16 count as one colour.
    std::set<int> colours;
    for (const Engine::Rgba8& p : image.Pixels)
        colours.insert((p.R >> 4) << 8 | (p.G >> 4) << 4 | (p.B >> 4));
    return colours.size();
}

// Mean brightness of the picture, 0..255.
double MeanBrightness(const Engine::FrameImage& image) {
    // Each pixel adds the mean of its three channels, so pure red at 255 counts as 85. A picture
    // without pixels gives 0 instead of a division by zero.
    double total = 0;
    for (const Engine::Rgba8& p : image.Pixels)
        total += (p.R + p.G + p.B) / 3.0;
    return image.Pixels.empty() ? 0.0 : total / static_cast<double>(image.Pixels.size());
}

// Mean absolute difference per channel between two pictures of one size, 0..255.
double MeanDifference(const Engine::FrameImage& a, const Engine::FrameImage& b) {
    // The sum covers three channels per pixel, hence the division by three times the pixel count.
    // If every pixel differed by 30 in red alone, the result would be 10.
    double total = 0;
    for (size_t i = 0; i < a.Pixels.size() && i < b.Pixels.size(); ++i)
        total += std::abs(a.Pixels[i].R - b.Pixels[i].R) + std::abs(a.Pixels[i].G - b.Pixels[i].G) +
                 std::abs(a.Pixels[i].B - b.Pixels[i].B);
    return a.Pixels.empty() ? 0.0 : total / (3.0 * static_cast<double>(a.Pixels.size()));
}

TEST(ScreenshotsCli, TheFirstLevelsMomentsArePicturedAndTheRunPlaysAsWithoutPictures) {
    TempFolder folder;
    const std::string pictures = folder / "pictures";
    const std::string run = "autoplay --levels 1 --seed 5 --json --data-dir ";
    // Both at once: each plays the whole level, and together they take the time of one.
    PelloProcess plain(run + "'" + (folder / "plain") + "'");
    PelloProcess drawn(run + "'" + (folder / "drawn") + "' --screenshots '" + pictures +
                       "' --screenshot-size 360x640");
    const PelloOutcome without = plain.Finish();
    const PelloOutcome with = drawn.Finish();
    if (with.Exit == 3)
        GTEST_SKIP() << "no headless GL device: " << with.Output;
    ASSERT_EQ(without.Exit, 0) << without.Output;
    ASSERT_EQ(with.Exit, 0) << with.Output;
    const std::vector<nlohmann::json> levels = JsonObjects(without.Output);
    ASSERT_EQ(levels.size(), 1u) << without.Output;
    EXPECT_EQ(JsonObjects(with.Output), levels) << "pictures must not change what the bot plays";

    const std::vector<std::string> names = {"01_loading.png",  "02_dipped.png",     "03_print.png",
                                            "04_reveal.png",   "05_step_three.png", "06_win.png",
                                            "07_wardrobe.png", "08_settings.png",   "09_paused.png"};
    std::vector<Engine::FrameImage> images;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = (std::filesystem::path(pictures) / name).string();
        EXPECT_NE(with.Output.find("wrote " + path), std::string::npos) << with.Output;
        std::string error;
        std::optional<Engine::FrameImage> image = Engine::FrameImage::ReadPng(path, error);
        ASSERT_TRUE(image.has_value()) << error;
        EXPECT_EQ(image->Width, 360);
        EXPECT_EQ(image->Height, 640);
        EXPECT_GE(QuantisedColours(*image), 12u) << "a flat picture";
        EXPECT_GT(MeanBrightness(*image), 60.0) << "a dark picture";
        images.push_back(std::move(*image));
    }
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(pictures))
        ++files;
    EXPECT_EQ(files, names.size());
    // A frame that stopped changing would give the same picture twice.
    for (size_t i = 1; i < images.size(); ++i)
        EXPECT_GT(MeanDifference(images[i - 1], images[i]), 2.0) << names[i - 1] << " and " << names[i];
}

TEST(ScreenshotsCli, AnUnusableFolderOrSizeIsRefusedBeforeAnyPlaying) {
    TempFolder folder;
    const std::string file = folder / "a-file";
    TempFolder::WriteBytes(file, "not a folder");
    struct Case {
        std::string Arguments;
        std::string Named;
        int Exit; // 2 for a folder that cannot be used, 64 for a size that is not one
    };
    const std::vector<Case> cases = {
        {"--screenshots '" + file + "'", file, 2},
        {"--screenshots '" + file + "/below'", file + "/below", 2},
        {"--screenshots '" + (folder / "pictures") + "' --screenshot-size 360by640", "360by640", 64},
        {"--screenshots '" + (folder / "pictures") + "' --screenshot-size 4x4", "4x4", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        PelloOutcome run = RunPello("autoplay --levels 1 --json " + c.Arguments);
        EXPECT_EQ(run.Exit, c.Exit) << run.Output;
        EXPECT_NE(run.Output.find("'" + c.Named + "'"), std::string::npos) << run.Output;
        EXPECT_TRUE(JsonObjects(run.Output).empty()) << "nothing was played";
    }
    EXPECT_NE(RunPello("autoplay --levels 1 --screenshot-size 360x640").Exit, 0) << "a size needs a folder";
}

// The start's timing run: the boot screen is drawn once, then the run stops without playing a level and
// without writing any picture.
TEST(ScreenshotsCli, TheFirstFrameRunDrawsTheBootScreenAndStops) {
    PelloOutcome run = RunPello("autoplay --first-frame");
    if (run.Exit == 3)
        GTEST_SKIP() << "no headless GL device: " << run.Output;
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_NE(run.Output.find("pello autoplay: drew the first frame"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("DAY "), std::string::npos) << "no level was played: " << run.Output;
}

} // namespace
