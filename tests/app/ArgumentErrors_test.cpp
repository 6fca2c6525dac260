/*
 * Runs the pello program with wrong command lines and checks the exit status and the start of what
 * it writes to stderr, then checks that the help texts list the exit statuses. The wrong command
 * lines sit in one table, so a new case is one more row. Accepted extremes of the seed are run as
 * well, which keeps the limits from being drawn too tightly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PelloProcess.hpp"

namespace {

// Message is the expected beginning of the error output, not the whole of it, so a row may stop at
// the part that matters.
struct BadCommandLine {
    std::string Arguments;
    std::string Message;
};

// Every wrong command line ends with 64 and one plain first line that names the command and what is wrong,
// then where to read more; nothing of the parser's own wording about ranges of doubles leaks through.
TEST(ArgumentErrors, EachBadCommandLineIsNamedInPlainWordsWithTheUsageStatus) {
    // Both texts state their limits, so a changed limit in the program has to be changed here too.
    const std::string levels = "pello autoplay: --levels must be a whole number from 1 to 100000";
    const std::string seed = "pello autoplay: --seed must be a whole number from 0 to 18446744073709551615";
    // The numeric rows sit just outside the limits or are no whole number at all: 100001 is one
    // too many levels, and 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can
    // hold.
    const std::vector<BadCommandLine> cases = {
        {"autoplay --levels -1", levels + " (not '-1')"},
        {"autoplay --levels 0", levels + " (not '0')"},
        {"autoplay --levels 100001", levels + " (not '100001')"},
        {"autoplay --levels abc", levels + " (not 'abc')"},
        {"autoplay --levels 2.5", levels + " (not '2.5')"},
        {"autoplay --levels 99999999999", levels + " (not '99999999999')"},
        {"autoplay --levels ''", levels + " (not '')"},
        {"autoplay --levels 1 --seed -1", seed + " (not '-1')"},
        {"autoplay --levels 1 --seed 18446744073709551616", seed + " (not '18446744073709551616')"},
        {"autoplay --levels 1 --seed x", seed + " (not 'x')"},
        {"autoplay", "pello autoplay: --levels is required"},
        {"autoplay --first-frame --levels 1", "pello autoplay: --levels excludes --first-frame"},
        {"autoplay --levels 1 --restart-at never", "pello autoplay: --restart-at: unknown moment 'never'"},
        {"autoplay --levels 1 --screenshot-size 10x10", "pello autoplay: --screenshot-size"},
        {"autoplay --levels 1 --frob", "pello autoplay: The following argument was not expected: --frob"},
        {"frob", "pello: The following argument was not expected: frob"},
        {"profile", "pello profile: A subcommand is required"},
        {"events --data-dir", "pello events: --data-dir: 1 required TEXT missing"},
        {"--quiet --verbose profile show", "pello profile show: --verbose excludes --quiet"},
    };
    for (const BadCommandLine& bad : cases) {
        SCOPED_TRACE(bad.Arguments);
        PelloOutcome run = PelloProcess(bad.Arguments, "", "", PelloStreams::ErrorOnly).Finish();
        EXPECT_EQ(run.Exit, 64) << run.Output;
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to come first.
        EXPECT_EQ(run.Output.rfind(bad.Message, 0), 0u) << run.Output;
        // These are the leading digits of the largest double, which would show up if a range of
        // doubles were printed.
        EXPECT_EQ(run.Output.find("1797693134862315708"), std::string::npos) << run.Output;
    }
    // The extreme values in range are taken.
    EXPECT_EQ(RunPello("autoplay --levels 1 --seed 18446744073709551615").Exit, 0);
    EXPECT_EQ(RunPello("autoplay --levels 1 --seed 0").Exit, 0);
}

TEST(ArgumentErrors, HelpShowsTheOneTableOfExitStatuses) {
    for (const std::string command : {"--help", "autoplay --help"}) {
        SCOPED_TRACE(command);
        PelloOutcome help = RunPello(command);
        EXPECT_EQ(help.Exit, 0);
        // The leading spaces are part of the match, so the numbers must stay aligned in their
        // column.
        for (const char* row :
             {"   0  done", "   1  the answer is no", "   2  a file or folder cannot be used",
              "   3  no display", "  64  the command line is wrong"})
            EXPECT_NE(help.Output.find(row), std::string::npos) << row << "\n" << help.Output;
    }
}

} // namespace
