// The exit statuses every pello command shares, and their table as 'pello --help' and the README show it.
#pragma once

namespace Pello {

enum ExitStatus : int {
    Done = 0,
    // The command ran and its answer is no: no valid profile, a reset not confirmed, a configuration with
    // problems, a bot that got stuck.
    Refused = 1,
    // A file or folder it needs cannot be used: the data folder, the store, the event log, a picture.
    Unusable = 2,
    // No display or GL device to open a window or draw pictures with.
    NoDisplay = 3,
    // The command line itself is wrong: an unknown option, a bad or missing value, an option given before
    // the command it belongs to.
    BadCommandLine = 64,
};

inline constexpr const char* ExitStatusTable = "Exit status:\n"
                                               "   0  done\n"
                                               "   1  the answer is no: profile verify found no valid "
                                               "profile, profile reset was not confirmed, config check "
                                               "found problems, the autoplay bot got stuck\n"
                                               "   2  a file or folder cannot be used (data folder, "
                                               "store, event log, screenshots)\n"
                                               "   3  no display or GL device (window, pictures)\n"
                                               "  64  the command line is wrong (the message says which "
                                               "part)\n";

// Ends the running command with this status; the parser passes it on without printing anything more.
[[noreturn]] void ExitWith(int status);

} // namespace Pello
