#include "platform/gles/DriverLeakCheck.hpp"

#include <atomic>

namespace {

std::atomic<bool> glDriverLoaded{false};

} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define PELLO_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLO_LEAK_CHECKED 1
#endif
#endif

#if defined(PELLO_LEAK_CHECKED)
// LeakSanitizer asks this hook before it stops the world at exit; a true answer skips the scan.
extern "C" int __lsan_is_turned_off() { // NOLINT(bugprone-reserved-identifier): the sanitizer's own name
    return glDriverLoaded.load() ? 1 : 0;
}
#endif

namespace Engine {

void SkipExitLeakCheckForGlDriver() {
    glDriverLoaded.store(true);
}

bool ExitLeakCheckSkipped() {
    return glDriverLoaded.load();
}

} // namespace Engine
