// Leaves the process without a free file handle until lifted (or the end of the scope), so a test can
// meet "too many open files" for real.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

class NoFreeFileHandles {
public:
    NoFreeFileHandles() {
        getrlimit(RLIMIT_NOFILE, &_limit);
        rlimit none = _limit;
        // A new handle takes the lowest free number; a limit at that number leaves none to take.
        int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoFreeFileHandles() { Lift(); }
    NoFreeFileHandles(const NoFreeFileHandles&) = delete;
    NoFreeFileHandles& operator=(const NoFreeFileHandles&) = delete;

    void Lift() { setrlimit(RLIMIT_NOFILE, &_limit); }

private:
    rlimit _limit{};
};
