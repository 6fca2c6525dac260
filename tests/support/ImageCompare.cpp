/*
 * Measures how far a drawn picture is from a reference and turns that into a test result. The
 * drawn picture is written out first, so it can be looked at even when a later step fails. After
 * that the reference is either rewritten or read and compared.
 */
#include "ImageCompare.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace ImageCompare {

namespace {

// Mean channel difference (0..255) and share of far-off pixels a picture may show against its reference:
// the driver's rounding, not a changed picture.
constexpr double MeanTolerance = 1.5;
// Half a percent: of 10000 pixels, 49 far-off ones pass and 50 fail, as the check is a strict
// less-than.
constexpr double FarOffTolerance = 0.005;
// A channel off by more than this counts its pixel as far off.
constexpr int FarOffChannel = 32;

} // namespace

ImageDifference Compare(const Engine::FrameImage& a, const Engine::FrameImage& b) {
    // Also keeps the divisions below from dividing by zero pixels.
    if (a.Width != b.Width || a.Height != b.Height || a.Pixels.empty())
        return {255.0, 1.0};
    double total = 0;
    size_t far = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i) {
        const Engine::Rgba8 p = a.Pixels[i], q = b.Pixels[i];
        const int d[3] = {std::abs(p.R - q.R), std::abs(p.G - q.G), std::abs(p.B - q.B)};
        total += d[0] + d[1] + d[2];
        if (d[0] > FarOffChannel || d[1] > FarOffChannel || d[2] > FarOffChannel)
            ++far;
    }
    const double pixels = static_cast<double>(a.Pixels.size());
    // Alpha is left out, hence three channels. One pixel in four with red off by 40 gives a mean
    // of 40 / 12 = 3.33 and a far-off share of 0.25.
    return {total / (3.0 * pixels), static_cast<double>(far) / pixels};
}

void ExpectMatchesReference(const Engine::FrameImage& image, const ReferenceFile& file) {
    std::string error;
    ASSERT_TRUE(image.WritePng(file.LookPath, error)) << error;
    const char* source = std::getenv("PELLO_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "PELLO_SOURCE_DIR is not set";
    const std::string reference = std::string(source) + "/" + file.Folder + "/" + file.Name + ".png";
    const char* update = std::getenv("PELLO_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(image.WritePng(reference, error)) << error;
        return;
    }
    std::optional<Engine::FrameImage> expected = Engine::FrameImage::ReadPng(reference, error);
    ASSERT_TRUE(expected.has_value()) << error;
    // Compare would report a size mismatch as a total difference; checking here names the sizes
    // instead.
    ASSERT_EQ(expected->Width, image.Width) << file.Name;
    ASSERT_EQ(expected->Height, image.Height) << file.Name;
    const ImageDifference difference = Compare(image, *expected);
    EXPECT_LT(difference.Mean, MeanTolerance)
        << file.Name << ": see " << file.LookPath << " beside the test binary";
    EXPECT_LT(difference.FarOff, FarOffTolerance)
        << file.Name << ": see " << file.LookPath << " beside the test binary";
}

} // namespace ImageCompare
