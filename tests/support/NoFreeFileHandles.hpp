// Leaves the process without a free file handle until lifted (or the end of the scope), so a test can
// meet "too many open files" for real.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

class NoFreeFileHandles {
public:
    // The sanitizers test memory through a pipe of their own, so without free handles they report
    // checks that cannot fail; those builds leave such tests out.
#if defined(__EMSCRIPTEN__)
    static constexpr bool Usable = false;
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
    static constexpr bool Usable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
    static constexpr bool Usable = false;
#else
    static constexpr bool Usable = true;
#endif
#else
    static constexpr bool Usable = true;
#endif
#if defined(__EMSCRIPTEN__)
    static constexpr const char* WhyNot = "the WebAssembly build has no limit on file handles to lower";
#else
    static constexpr const char* WhyNot = "the sanitizers need free file handles of their own";
#endif

    NoFreeFileHandles() {
        getrlimit(RLIMIT_NOFILE, &_limit);
        rlimit none = _limit;
        // A new handle takes the lowest free number; a limit at that number leaves none to take.
        int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoFreeFileHandles() {
        Lift();
    }
    NoFreeFileHandles(const NoFreeFileHandles&) = delete;
    NoFreeFileHandles& operator=(const NoFreeFileHandles&) = delete;

    void Lift() {
        setrlimit(RLIMIT_NOFILE, &_limit);
    }

private:
    rlimit _limit{};
};
