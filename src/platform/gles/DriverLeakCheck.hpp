// Keeps the sanitizer build's exit leak check away from processes that loaded the GL driver.
#pragma once

namespace Engine {

// Called before a GL driver is loaded (headless EGL or a window). LeakSanitizer stops the world at exit to
// scan for leaks, and now and then its tracer crashes on Mesa's rasteriser threads, which are still running
// then, so a passing run fails by chance under load. Address and undefined-behaviour checks stay on; the
// leak check stays on for every process that never loads the driver, which runs the same engine and game
// code. Outside the sanitizer build it only sets the flag below.
void SkipExitLeakCheckForGlDriver();

// Whether a GL driver was loaded in this process, so its exit leak check (if any) is skipped.
bool ExitLeakCheckSkipped();

} // namespace Engine
