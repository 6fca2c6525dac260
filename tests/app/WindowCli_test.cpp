// "pello" with no command: the game in a window, or a pointer to the headless run where no display is.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/types.h>

#include "PelloProcess.hpp"
#include "TempFolder.hpp"

namespace {

TEST(WindowCli, WithoutADisplayItSaysSoAndPointsToTheHeadlessRun) {
    TempFolder folder;
    PelloOutcome run =
        PelloProcess("--data-dir '" + folder.Path() + "'", "", "env -u DISPLAY -u WAYLAND_DISPLAY ").Finish();
    EXPECT_EQ(run.Exit, 3) << run.Output;
    EXPECT_NE(run.Output.find("no display"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("pello autoplay"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("--screenshots"), std::string::npos) << run.Output;
}

// On a virtual display: the window opens, a SIGTERM closes it the normal way, and the profile is saved.
TEST(WindowCli, ASigtermEndsTheWindowRunAndTheProfileIsSaved) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run for a virtual display";
    TempFolder folder;
    const std::string dataDir = "--data-dir '" + folder.Path() + "'";
    // The shell says its process id and becomes pello, so the signal goes to pello and not the wrapper.
    const std::string wrapper = folder / "as-pello.sh";
    TempFolder::WriteBytes(wrapper, "echo \"pid $$\"\nexec \"$@\"\n");
    // The signal's note is an information line, shown with --verbose.
    PelloProcess window("--verbose " + dataDir, "",
                        "xvfb-run -a -s '-screen 0 640x1024x24' sh '" + wrapper + "' ");
    pid_t pid = 0;
    bool playing = false;
    for (std::string line; !playing && window.ReadLine(line);) {
        if (line.rfind("pid ", 0) == 0)
            pid = static_cast<pid_t>(std::stol(line.substr(4)));
        playing = line.find("playing in a window") != std::string::npos;
    }
    if (!playing) {
        PelloOutcome early = window.Finish();
        if (early.Exit == 3)
            GTEST_SKIP() << "the virtual display has no GL ES 3 window: " << early.Output;
        FAIL() << early.Output;
    }
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    PelloOutcome run = window.Finish();
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_NE(run.Output.find("stopping on signal 15"), std::string::npos) << run.Output;
    EXPECT_EQ(RunPello("profile verify " + dataDir).Exit, 0) << "the quit saved the profile";
}

} // namespace
