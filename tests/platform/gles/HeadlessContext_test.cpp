// The headless context reports a missing GL device as an error instead of crashing, a process that loads
// the driver skips only the sanitizer's exit leak scan, and screenshots round-trip through PNG files with
// their rows the right way up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "platform/gles/DriverLeakCheck.hpp"
#include "platform/gles/FrameImage.hpp"
#include "platform/gles/HeadlessGlContext.hpp"

#include "TempFolder.hpp"

using namespace Engine;

TEST(HeadlessContextDeathTest, NoEglDeviceIsAClearErrorNotACrash) {
    // The threadsafe style starts the test binary anew for the child instead of only forking, so
    // the variable set inside the block is in place before that process first touches EGL.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process whose EGL loader finds no vendor library at all.
    EXPECT_EXIT(
        {
            setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
            std::string error;
            auto context = HeadlessGlContext::Create(64, 64, error);
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(context == nullptr && !error.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "headless GL: ");
}

namespace {

// Loses 64 blocks of 64 bytes, 4096 bytes in all. The volatile write keeps the optimiser from
// dropping the allocations. A stale pointer in a register or on the stack can make the leak scan
// count a block as still reachable; with 64 of them the others are still reported.
[[gnu::noinline]] void LoseMemory() {
    for (int i = 0; i < 64; ++i) {
        volatile char* lost = static_cast<char*>(std::malloc(64));
        lost[0] = 1;
    }
}

// GCC announces AddressSanitizer with a macro and Clang through __has_feature, so both are asked.
// The answer is fixed when the test is built.
bool LeakCheckerRuns() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer);
#else
    return false;
#endif
}

} // namespace

// GoogleTest runs suites whose names end in DeathTest before the others, and the contexts here are
// created only in child processes. The parent therefore reaches the first check without having
// loaded the driver.
TEST(HeadlessContextDeathTest, OnlyAProcessThatLoadedTheDriverSkipsTheExitLeakScan) {
    if (!LeakCheckerRuns())
        GTEST_SKIP() << "the exit leak scan exists only in the sanitizer build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_FALSE(ExitLeakCheckSkipped()) << "nothing in this process has loaded the driver yet";
    // Accepts a non-zero exit code as well as death by a signal. The block itself asks for code 0,
    // so only something that runs at exit can turn the status into a failure.
    const auto reportedLeak = [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; };
    EXPECT_EXIT(
        {
            LoseMemory();
            std::exit(0);
        },
        reportedLeak, "LeakSanitizer")
        << "a process that never loads the driver keeps its leak check";
    // The same leak as above must now go unreported. Code 0 needs both the skip flag set and no
    // leak failure at exit, while 2 means the flag was not set. std::exit does not destroy locals,
    // so the context is not torn down first.
    EXPECT_EXIT(
        {
            std::string error;
            auto context = HeadlessGlContext::Create(16, 16, error);
            LoseMemory();
            std::exit(ExitLeakCheckSkipped() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// Index 0 is the bottom left pixel, and At(1, 1) is index 1 * 3 + 1 = 4, the second pixel of the
// upper row. The last pixel has alpha 0 but must keep 70, 80, 90, so colours may not be multiplied
// by alpha on the way.
TEST(FrameImageTest, PngRoundTripKeepsBottomRowFirst) {
    FrameImage image;
    image.Width = 3;
    image.Height = 2;
    image.Pixels = {{255, 0, 0, 255},  {0, 255, 0, 255},  {0, 0, 255, 255},
                    {10, 20, 30, 255}, {40, 50, 60, 128}, {70, 80, 90, 0}};
    TempFolder folder;
    const std::string path = folder / "frame.png";
    std::string error;
    ASSERT_TRUE(image.WritePng(path, error)) << error;
    std::optional<FrameImage> read = FrameImage::ReadPng(path, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->Width, 3);
    EXPECT_EQ(read->Height, 2);
    EXPECT_EQ(read->Pixels, image.Pixels);
    EXPECT_EQ(read->At(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(read->At(1, 1), (Rgba8{40, 50, 60, 128}));
}

TEST(FrameImageTest, WriteAndReadFailuresNameTheFile) {
    FrameImage image;
    image.Width = image.Height = 1;
    image.Pixels = {{1, 2, 3, 4}};
    std::string error;
    EXPECT_FALSE(image.WritePng("/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
    error.clear();
    TempFolder folder;
    EXPECT_FALSE(FrameImage{}.WritePng(folder / "empty.png", error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(FrameImage::ReadPng("/nonexistent-folder/missing.png", error).has_value());
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}
