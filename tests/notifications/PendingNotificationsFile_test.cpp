/*
 * Pins down the byte layout of the remembered list with records spelled out by hand, then checks
 * what reading makes of damaged, cut, overlong and missing files. Most tests build bytes from
 * Fixture or SmallestRecords, pass them through the local Decode and compare the records kept and
 * the error. A result carries both at once: the records before the damage can be read from Value()
 * even when Ok() is false. The damage cases work with offsets into Fixture's strings, so a change
 * to those strings moves the offsets and must be matched there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.hpp"
#include "notifications/PendingNotificationsFile.hpp"

using Velto::NotificationSamples::GameNotification;
using Velto::NotificationSamples::LocalDateTime;
using Velto::NotificationSamples::PendingNotificationsFile;

namespace {

// Takes ints so that values above 0x7F need no casts; only the low eight bits count. Keeping
// lengths apart from text also matters: in one literal, "\x0D" followed by "Come" would swallow
// the C as a further hex digit.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// Two records written out by hand from the file's layout.
struct Fixture {
    // 15 January 2027 09:30:00 and 0.1234567 s, local; the sub-millisecond ticks must survive too.
    static constexpr int64_t FirstTicks = 639'356'022'001'234'567;

    // Numbers are stored lowest byte first. The record takes 45 bytes, and its last 13 are the
    // badge flag, the badge and the time, which the damage cases count back from.
    std::string First = Bytes({0x01, 0x07, 0x00, 0x00, 0x00}) +    // has id, id 7
                        Bytes({0x05}) + "Paint" +                  // title
                        Bytes({0x0D}) + "Come back \xE2\x9C\x8B" + // body, 13 bytes of UTF-8
                        Bytes({0x00}) +                            // subtitle: empty
                        Bytes({0x05}) + "daily" +                  // group
                        Bytes({0x01, 0x03, 0x00, 0x00, 0x00}) +    // has badge, badge 3
                        Bytes({0x87, 0xF2, 0x63, 0x20, 0xEA, 0x72, 0xDF, 0x08});
    // Lengths carry seven bits a byte, lowest first, with the top bit meaning that more follows:
    // 0xC8 0x01 is 72 + 128 = 200. An absent id or badge takes only its flag byte.
    std::string Second = Bytes({0x00}) +                                          // no id
                         Bytes({0xC8, 0x01}) + std::string(200, 'a') +            // title: a two-byte length
                         Bytes({0x00}) +                                          // body: empty
                         Bytes({0x03}) + "sub" +                                  // subtitle
                         Bytes({0x00}) +                                          // group: empty
                         Bytes({0x00}) +                                          // no badge
                         Bytes({0xFF, 0x3F, 0x37, 0xF4, 0x75, 0x28, 0xCA, 0x2B}); // the calendar's last tick
    // The version byte 0, then the count 2 in four bytes.
    std::string Header = Bytes({0x00, 0x02, 0x00, 0x00, 0x00});

    std::string File() const { return Header + First + Second; }
    // 5 + 45 = 50 with the strings above.
    size_t SecondStart() const { return Header.size() + First.size(); }
};

// Records in their least room: no id, four empty strings, no badge, the time in ticks. A reader that
// judged the count against this size up front would give up on a cut file before its whole records.
constexpr size_t SmallestRecordBytes = 14;
// Listed and written are separate so that the count can promise more than is there. Both must stay
// small, as each number goes into a single byte.
std::string SmallestRecords(int listed, int written) {
    std::string file = Bytes({0x00, listed, 0x00, 0x00, 0x00});
    // The times run 1, 2, 3, so a test can tell which records were kept and in what order.
    for (int i = 0; i < written; ++i)
        file += Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00}) + Bytes({i + 1, 0, 0, 0, 0, 0, 0, 0});
    return file;
}

// Stands in for the platform's maker: the file has no channel, so finding this one on a record
// shows that the reader started from a made notification.
GameNotification Made() {
    GameNotification n;
    n.ChannelId = "made by the platform";
    return n;
}

// Uses a fixed name for the file, which the error checks expect at the front of the message.
Engine::Result<PendingNotificationsFile::Contents> Decode(const std::string& bytes) {
    return PendingNotificationsFile::Decode(bytes, Made, "notifications.bin");
}

} // namespace

TEST(PendingNotificationsFile, TheHandWrittenFileReadsAndWritesBackByteForByte) {
    Fixture fixture;
    auto read = Decode(fixture.File());
    ASSERT_TRUE(read.Ok()) << read.Error();
    ASSERT_EQ(read.Value().Notifications.size(), 2u);

    const GameNotification& first = read.Value().Notifications[0];
    EXPECT_EQ(first.Id, 7);
    EXPECT_EQ(first.Title, "Paint");
    EXPECT_EQ(first.Body, "Come back \xE2\x9C\x8B");
    EXPECT_EQ(first.Subtitle, "");
    EXPECT_EQ(first.Group, "daily");
    EXPECT_EQ(first.BadgeNumber, 3);
    EXPECT_EQ(first.DeliveryTime.Ticks, Fixture::FirstTicks);
    EXPECT_EQ(first.ChannelId, "made by the platform");

    const GameNotification& second = read.Value().Notifications[1];
    // An absent id must stay absent and not turn into 0, which would be written back with a
    // different flag.
    EXPECT_FALSE(second.Id.has_value());
    EXPECT_EQ(second.Title, std::string(200, 'a'));
    EXPECT_EQ(second.Subtitle, "sub");
    EXPECT_FALSE(second.BadgeNumber.has_value());
    EXPECT_EQ(second.DeliveryTime.Ticks, LocalDateTime::MaxTicks);

    // Comparing whole files catches a field that is read and written wrongly in the same way,
    // which a plain round trip would miss.
    EXPECT_EQ(PendingNotificationsFile::Encode(read.Value().Notifications), fixture.File());
    // An empty list is still a file: the version and a zero count.
    EXPECT_EQ(PendingNotificationsFile::Encode({}), Bytes({0, 0, 0, 0, 0}));
}

TEST(PendingNotificationsFile, TextThatIsNotUtf8IsWrittenWithReplacementsAndReadsBack) {
    struct Row {
        const char* Case;
        std::string Given;
        std::string Written;
    };
    // U+FFFD in UTF-8. Each offending byte gets its own, so the three bytes of an encoded
    // surrogate become three replacements.
    const std::string replacement = "\xEF\xBF\xBD";
    const Row rows[] = {
        {"well-formed text untouched", "Come back \xE2\x9C\x8B", "Come back \xE2\x9C\x8B"},
        {"a lone continuation byte",
         "a\x80"
         "b",
         "a" + replacement + "b"},
        {"a cut sequence at the end", "ok\xE2\x9C", "ok" + replacement + replacement},
        {"an overlong slash", "\xC0\xAF", replacement + replacement},
        {"an encoded surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Case);
        GameNotification written = Made();
        written.Title = row.Given;
        written.Body = "after " + row.Given;
        // The record behind it proves that the stored length is that of the replaced text: "a",
        // 0x80, "b" is three bytes as given but five as written, and a length of 3 would throw the
        // reader off here.
        GameNotification next = Made();
        next.Title = "the record after it";
        auto read = Decode(PendingNotificationsFile::Encode({written, next}));
        ASSERT_TRUE(read.Ok()) << read.Error();
        ASSERT_EQ(read.Value().Notifications.size(), 2u);
        EXPECT_EQ(read.Value().Notifications[0].Title, row.Written);
        EXPECT_EQ(read.Value().Notifications[0].Body, "after " + row.Written);
        EXPECT_EQ(read.Value().Notifications[1].Title, "the record after it");
    }
}

TEST(PendingNotificationsFile, DamagedFilesKeepTheRecordsBeforeTheDamage) {
    Fixture f;
    // Works on a fresh copy for each case. The new bytes may be longer than the stretch they
    // replace, which shifts the rest of the file.
    auto replace = [&](size_t at, const std::string& with, size_t length) {
        std::string file = f.File();
        return file.replace(at, length, with);
    };
    // Skips the id flag and the four-byte id, landing on the title's length byte; the text starts
    // one further on.
    const size_t firstTitle = f.Header.size() + 5;
    // Skips only the flag, since the second record has no id.
    const size_t secondTitle = f.SecondStart() + 1;
    // The last eight bytes of the file are the second record's time.
    const size_t secondTime = f.File().size() - 8;
    struct Case {
        const char* Label;
        std::string Bytes;
        size_t Kept;
        const char* Error;
    };
    // Kept is 0, 1 or 2 depending on whether the damage sits in the first record, in the second or
    // behind both. Some values traced: 0xFF 0x7F is a length of 127 + 127 * 128 = 16383. Header +
    // 11 is the body's length, and 12 instead of 13 cuts the last character short. Setting the
    // time's top byte to 0x80 makes it negative, while 0x00 0x40 in place of 0xFF 0x3F is one tick
    // past the last.
    const std::vector<Case> cases = {
        {"empty file", "", 0, "version"},
        {"no count", Bytes({0x00, 0x02}), 0, "count"},
        {"count beyond the file", replace(1, Bytes({0xFF, 0xFF, 0xFF, 0x7F}), 4), 2,
         "count: 2147483647 records are listed but the file holds only 2"},
        {"negative count", replace(1, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 4), 0, "negative"},
        {"one record more than written", replace(1, Bytes({0x03}), 1), 2,
         "count: 3 records are listed but the file holds only 2"},
        {"more small records listed than written", SmallestRecords(5, 3), 3,
         "count: 5 records are listed but the file holds only 3"},
        {"a count larger than the bytes left, no records", Bytes({0x00, 0x10, 0x00, 0x00, 0x00, 0x00}), 0,
         "record 1 of 16: title length"},
        {"string longer than the file", replace(secondTitle, Bytes({0xFF, 0x7F}), 2), 1,
         "title: length 16383"},
        {"string length past 32 bits", replace(secondTitle, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), 2), 1,
         "out of range"},
        {"string length over five bytes",
         replace(secondTitle, Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), 2), 1, "five bytes"},
        {"overlong form", replace(firstTitle + 1, Bytes({0xC0, 0x80}), 2), 0, "title: not UTF-8 (byte 0"},
        {"surrogate", replace(firstTitle + 1, Bytes({0xED, 0xA0, 0x80}), 3), 0, "not UTF-8"},
        {"past U+10FFFF", replace(firstTitle + 1, Bytes({0xF4, 0x90, 0x80, 0x80}), 4), 0, "not UTF-8"},
        {"lone continuation byte", replace(firstTitle + 3, Bytes({0x80}), 1), 0, "not UTF-8 (byte 2"},
        {"character cut by the length", replace(f.Header.size() + 11, Bytes({0x0C}), 1), 0,
         "body: not UTF-8"},
        {"has id neither 0 nor 1", replace(f.Header.size(), Bytes({0x02}), 1), 0, "has id: 2"},
        {"has badge neither 0 nor 1", replace(f.SecondStart() - 13, Bytes({0x05}), 1), 0, "has badge: 5"},
        {"time before the calendar", replace(secondTime + 7, Bytes({0x80}), 1), 1, "outside the calendar"},
        {"time after the calendar", replace(secondTime, Bytes({0x00, 0x40}), 2), 1, "outside the calendar"},
        {"bytes after the last record", f.File() + "x", 2, "1 bytes follow"},
    };
    for (const Case& c : cases) {
        auto read = Decode(c.Bytes);
        // Checked without asking for Ok(), because the records come along with the error.
        EXPECT_EQ(read.Value().Notifications.size(), c.Kept) << c.Label;
        EXPECT_NE(read.Error().find(c.Error), std::string::npos) << c.Label << ": " << read.Error();
        // rfind from position 0 matches only at the very start, so the file's name must lead the
        // message.
        EXPECT_EQ(read.Error().rfind("notifications.bin: ", 0), 0u) << c.Label << ": " << read.Error();
    }
}

TEST(PendingNotificationsFile, EveryCutOfTheFileIsAnErrorAfterTheWholeRecords) {
    Fixture f;
    std::string file = f.File();
    // Stops one byte short of the whole file, so each length tried is a real cut and must fail.
    for (size_t length = 0; length < file.size(); ++length) {
        auto read = Decode(file.substr(0, length));
        EXPECT_FALSE(read.Ok()) << length;
        // From byte 50 on the first record is whole; the second never is within this loop.
        EXPECT_EQ(read.Value().Notifications.size(), length < f.SecondStart() ? 0u : 1u) << length;
    }
    std::string small = SmallestRecords(3, 3);
    for (size_t length = 0; length < small.size(); ++length) {
        auto read = Decode(small.substr(0, length));
        EXPECT_FALSE(read.Ok()) << length;
        // Below five bytes the header itself is cut. Beyond it, a length of 32 leaves 27 bytes,
        // which hold one whole record of 14.
        const size_t whole = length < 5 ? 0 : (length - 5) / SmallestRecordBytes;
        EXPECT_EQ(read.Value().Notifications.size(), whole) << length;
        for (size_t i = 0; i < read.Value().Notifications.size(); ++i)
            EXPECT_EQ(read.Value().Notifications[i].DeliveryTime.Ticks, static_cast<int64_t>(i + 1))
                << length;
    }
}

// A well-formed list far longer than the game can schedule costs only the records it keeps.
TEST(PendingNotificationsFile, AHugeListKeepsItsFirstRecordsAndSkipsTheRest) {
    Fixture f;
    constexpr int32_t listed = 700000;
    std::string bytes = Bytes({0x00});
    // Copies the int as it lies in memory, which matches the file on a little-endian machine.
    bytes += std::string(reinterpret_cast<const char*>(&listed), 4);
    // Five records past the limit, yet far fewer than listed: reading still succeeds, so the count
    // is not held against the file once the limit is reached.
    for (int32_t i = 0; i < PendingNotificationsFile::MaxRecords + 5; ++i)
        bytes += f.First;
    auto read = Decode(bytes);
    EXPECT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(read.Value().Notifications.size(), static_cast<size_t>(PendingNotificationsFile::MaxRecords));
    // Skipped is taken from the listed count, not from the five spare records actually present.
    EXPECT_EQ(read.Value().Skipped, listed - PendingNotificationsFile::MaxRecords);
    // Both come from the same First bytes, so the last record kept must be complete and not cut at
    // the limit.
    EXPECT_EQ(read.Value().Notifications.back(), Decode(f.File()).Value().Notifications.front());
}

TEST(PendingNotificationsFile, OnDiskAMissingFileIsEmptyAndAnOversizedOneIsRefused) {
    TempFolder folder;
    std::string path = folder / PendingNotificationsFile::FileName;
    // A first launch has no file, so this counts as an empty list and not as a failure.
    auto missing = PendingNotificationsFile::Read(path, Made);
    EXPECT_TRUE(missing.Ok());
    EXPECT_TRUE(missing.Value().Notifications.empty());

    Fixture f;
    auto fixture = Decode(f.File());
    ASSERT_TRUE(PendingNotificationsFile::Write(path, fixture.Value().Notifications).Ok());
    EXPECT_EQ(TempFolder::ReadBytes(path), f.File());
    EXPECT_EQ(PendingNotificationsFile::Read(path, Made).Value().Notifications,
              fixture.Value().Notifications);
    // Rewritten whole: a shorter list leaves nothing of the longer one behind.
    ASSERT_TRUE(PendingNotificationsFile::Write(path, {fixture.Value().Notifications[0]}).Ok());
    // The 218 bytes of the second record must be gone; left behind, they would read as bytes after
    // the last record.
    EXPECT_EQ(TempFolder::ReadBytes(path), Bytes({0x00, 0x01, 0x00, 0x00, 0x00}) + f.First);

    // Sparse, so the test writes almost nothing.
    std::filesystem::resize_file(path, PendingNotificationsFile::MaxFileBytes + 1);
    // One byte over the limit is enough to refuse the file, although a valid record still stands
    // at its start.
    auto huge = PendingNotificationsFile::Read(path, Made);
    EXPECT_TRUE(huge.Value().Notifications.empty());
    EXPECT_NE(huge.Error().find(path), std::string::npos) << huge.Error();

    // Writing does not create folders; the failure comes back in the result.
    EXPECT_FALSE(PendingNotificationsFile::Write(folder / "no such folder/notifications.bin", {}).Ok());
}
