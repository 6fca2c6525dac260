// A file system of a few kilobytes (tmpfs) mounted on a fresh temporary folder for the length of a test,
// so a test can fill a disk for real. Mounting needs the right to mount; without it the disk is not
// available and the test says why it skips.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "TempFolder.hpp"

class SmallDisk {
public:
    explicit SmallDisk(size_t bytes) {
#if defined(__EMSCRIPTEN__)
        (void)bytes;
        _reason = "the WebAssembly build cannot mount a file system";
#else
        std::string options = "size=" + std::to_string(bytes);
        if (mount("tmpfs", _folder.Path().c_str(), "tmpfs", 0, options.c_str()) == 0)
            _mounted = true;
        else
            _reason = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
#endif
    }
    ~SmallDisk() {
#if !defined(__EMSCRIPTEN__)
        if (_mounted)
            umount2(_folder.Path().c_str(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsMounted() const {
        return _mounted;
    }
    const std::string& WhyNot() const {
        return _reason;
    }
    const std::string& Path() const {
        return _folder.Path();
    }
    std::string operator/(const std::string& name) const {
        return _folder / name;
    }

    // Writes zeros to a file until the disk refuses more; returns the bytes written.
    size_t Fill(const std::string& name = "filler") const {
        std::ofstream file(_folder / name, std::ios::binary);
        const std::string block(512, '\0');
        size_t written = 0;
        while (file.write(block.data(), static_cast<std::streamsize>(block.size())) && file.flush())
            written += block.size();
        return written;
    }

private:
    TempFolder _folder;
    bool _mounted = false;
    std::string _reason;
};
