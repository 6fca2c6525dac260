// Feeds arbitrary text to the reader of the local notification service's file in the data folder. What
// it accepts must write out as a file it accepts again, and that file must not change on a second round.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/services/NotificationFile.hpp"

namespace {

using Engine::NotificationFile;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "device_notifications_reader: %s\n%s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Engine::Result<NotificationFile::Contents> read = NotificationFile::Parse("fuzz", text);
    if (!read.Ok()) {
        if (read.HasValue())
            Fail("a refused file still gave contents", read.Error());
        return 0;
    }
    const std::string written = NotificationFile::Format(read.Value());
    const Engine::Result<NotificationFile::Contents> again = NotificationFile::Parse("fuzz", written);
    if (!again.Ok())
        Fail("the reader refused the writer's own file", again.Error() + "\n" + written);
    if (again.Value().Channels.size() != read.Value().Channels.size() ||
        again.Value().Notifications.size() != read.Value().Notifications.size())
        Fail("entries were lost across write and read", written);
    if (NotificationFile::Format(again.Value()) != written)
        Fail("write -> read -> write changed the file", written);
    return 0;
}
