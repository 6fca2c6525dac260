// The WebAssembly build has no threads: a test that starts one is skipped there, saying why.
#pragma once

#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
inline constexpr bool TestsHaveThreads = false;
#define PELLO_NEEDS_THREADS()                                                                                \
    GTEST_SKIP() << "the WebAssembly build has no threads; work that runs on a worker natively runs inline"
#else
inline constexpr bool TestsHaveThreads = true;
#define PELLO_NEEDS_THREADS() (void)0
#endif
