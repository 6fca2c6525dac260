// Feeds arbitrary bytes to the reader of the remembered notifications file. Whatever it keeps, whole file
// or the records before an error, must be valid UTF-8 and survive write -> read -> write unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "notifications/PendingNotificationsFile.hpp"
#include "notifications/Utf8.hpp"

namespace {

using Velto::NotificationSamples::FirstInvalidUtf8;
using Velto::NotificationSamples::GameNotification;
using Velto::NotificationSamples::PendingNotificationsFile;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "notifications_reader: %s\n%s\n", what, detail.c_str());
    std::abort();
}

bool Utf8(const GameNotification& n) {
    for (const std::string* text : {&n.Title, &n.Body, &n.Subtitle, &n.Group})
        if (FirstInvalidUtf8(*text))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = PendingNotificationsFile::Decode(bytes, {}, "fuzz");
    if (read.Value().Notifications.size() > size / 14)
        Fail("more records than the bytes can hold", std::to_string(read.Value().Notifications.size()));
    for (const GameNotification& n : read.Value().Notifications) {
        if (!Utf8(n))
            Fail("a kept text is not UTF-8", n.Title);
        if (!n.DeliveryTime.IsValid())
            Fail("a kept delivery time is outside the calendar", std::to_string(n.DeliveryTime.Ticks));
    }

    const std::string written = PendingNotificationsFile::Encode(read.Value().Notifications);
    const auto again = PendingNotificationsFile::Decode(written, {}, "fuzz");
    if (!again.Ok())
        Fail("the reader refused the writer's own bytes", again.Error());
    if (again.Value().Notifications != read.Value().Notifications)
        Fail("the records changed across write and read", read.Error());
    if (PendingNotificationsFile::Encode(again.Value().Notifications) != written)
        Fail("write -> read -> write changed the bytes", read.Error());
    // A whole file in the shortest form is the writer's form exactly, but for the version byte, which
    // the reader ignores and the writer always writes as 0. A file with records past the bound is not
    // whole: the reader keeps the first ones and the writer writes just those.
    if (read.Ok() && read.Value().Skipped == 0 && written.size() == size &&
        written.substr(1) != bytes.substr(1))
        Fail("an accepted file of the same length wrote back differently", read.Error());
    return 0;
}
