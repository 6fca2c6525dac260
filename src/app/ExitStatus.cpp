/*
 * Ends a command by throwing CLI11's RuntimeError, which carries the status.
 */
#include "app/ExitStatus.hpp"

#include <CLI/CLI.hpp>

namespace Pello {

void ExitWith(int status) {
    throw CLI::RuntimeError(status);
}

} // namespace Pello
