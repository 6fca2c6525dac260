// The WebAssembly build has no threads: a test that starts one is skipped there, saying why.
#pragma once

#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define PELLO_NEEDS_THREADS()                                                                                \
    GTEST_SKIP() << "the WebAssembly build has no threads; work that runs on a worker natively runs inline"
#else
#define PELLO_NEEDS_THREADS() (void)0
#endif
