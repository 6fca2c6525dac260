/*
 * Converts a list of notifications to a little-endian byte string and back, and keeps that string
 * in a file. Saving runs Write, Encode and a rename; loading runs Read and then Decode, which
 * passes a Reader to ReadRecord once per record. The layout is fixed by the matching order of
 * Encode's puts and the reads in Decode and ReadRecord, so a change on one side needs the same
 * change on the other. Reader's stored error links the reading steps: once set, later reads yield
 * nothing, and Decode returns it beside the finished records.
 */
#include "notifications/PendingNotificationsFile.hpp"

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "notifications/Utf8.hpp"

namespace Velto::NotificationSamples {
namespace {

// A forward-only cursor over bytes it does not own, so the buffer must outlive it. _at moves only
// after the bytes it passes are known to exist, which keeps Left() from wrapping below zero.
class Reader {
public:
    Reader(std::string_view bytes, std::string source) : _bytes(bytes), _source(std::move(source)) {}

    size_t Left() const { return _bytes.size() - _at; }
    const std::string& Error() const { return _error; }

    // Every read fails once, with the error kept, and reads nothing after that.
    std::optional<uint8_t> Byte(const std::string& field) {
        if (!Need(1, field))
            return std::nullopt;
        return static_cast<uint8_t>(_bytes[_at++]);
    }
    // A byte such as 2 counts as damage rather than as true, because it suggests the cursor is no
    // longer at a field boundary.
    std::optional<bool> Flag(const std::string& field) {
        std::optional<uint8_t> value = Byte(field);
        if (value && *value > 1)
            return Fail(field + ": " + std::to_string(*value) + " is neither 0 nor 1"), std::nullopt;
        if (!value)
            return std::nullopt;
        return *value == 1;
    }
    std::optional<int32_t> Int32(const std::string& field) {
        std::optional<uint64_t> value = Little(4, field);
        if (!value)
            return std::nullopt;
        // Going through uint32_t keeps the bit pattern, so FF FF FF FF reads as -1.
        return static_cast<int32_t>(static_cast<uint32_t>(*value));
    }
    std::optional<int64_t> Int64(const std::string& field) {
        std::optional<uint64_t> value = Little(8, field);
        if (!value)
            return std::nullopt;
        return static_cast<int64_t>(*value);
    }
    std::optional<std::string> String(const std::string& field) {
        // Seven bits a byte, low group first; a 32-bit length never needs more than five bytes.
        uint64_t length = 0;
        // Example: the bytes AC 02 give 0x2C, then 2 shifted left by 7, so 44 + 256 = 300. The
        // clear top bit of 02 ends the loop.
        for (int shift = 0;; shift += 7) {
            // Shifts 0, 7, 14, 21 and 28 are the five permitted bytes; at 35 the loop stops before
            // reading a sixth.
            if (shift > 28)
                return Fail(field + ": the length runs over five bytes"), std::nullopt;
            std::optional<uint8_t> part = Byte(field + " length");
            if (!part)
                return std::nullopt;
            length |= static_cast<uint64_t>(*part & 0x7F) << shift;
            if ((*part & 0x80) == 0)
                break;
        }
        // The fifth byte can set bits up to 34. The 64-bit length keeps them, so an oversized
        // value is caught here instead of being cut to a small one.
        if (length > static_cast<uint64_t>(INT32_MAX))
            return Fail(field + ": length " + std::to_string(length) + " is out of range"), std::nullopt;
        // Comparing with Left() rather than adding to _at avoids overflow, and it comes before the
        // copy so that a false length allocates nothing.
        if (length > Left())
            return Fail(field + ": length " + std::to_string(length) + " is more than the " +
                        std::to_string(Left()) + " bytes left"),
                   std::nullopt;
        std::string_view text = _bytes.substr(_at, static_cast<size_t>(length));
        if (std::optional<size_t> bad = FirstInvalidUtf8(text))
            return Fail(field + ": not UTF-8 (byte " + std::to_string(*bad) + " of the text)"), std::nullopt;
        _at += static_cast<size_t>(length);
        return std::string(text);
    }

    void Fail(const std::string& what) {
        // Only the first error is kept, since later ones would merely follow from it.
        if (_error.empty())
            _error = _source + ": " + _prefix + what;
    }
    void SetPrefix(std::string prefix) { _prefix = std::move(prefix); }

private:
    bool Need(size_t count, const std::string& field) {
        if (!_error.empty())
            return false;
        if (Left() < count) {
            Fail(field + ": the file ends after " + std::to_string(Left()) + " of " + std::to_string(count) +
                 " bytes");
            return false;
        }
        return true;
    }
    // Low byte first: 2C 01 00 00 gives 0x2C + 0x100 = 300. The inner cast to uint8_t stops a
    // negative char from filling the higher bits with ones.
    std::optional<uint64_t> Little(size_t width, const std::string& field) {
        if (!Need(width, field))
            return std::nullopt;
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= static_cast<uint64_t>(static_cast<uint8_t>(_bytes[_at + i])) << (8 * i);
        _at += width;
        return value;
    }

    std::string_view _bytes;
    std::string _source;
    std::string _prefix;
    std::string _error;
    size_t _at = 0;
};

// One record, or none with the reader's error set.
std::optional<GameNotification> ReadRecord(Reader& reader, GameNotification notification) {
    std::optional<bool> hasId = reader.Flag("has id");
    if (!hasId)
        return std::nullopt;
    if (*hasId) {
        std::optional<int32_t> id = reader.Int32("id");
        if (!id)
            return std::nullopt;
        // Without a stored id, the notification keeps whatever id create gave it; the badge number
        // below works the same way.
        notification.Id = *id;
    }
    // Each read runs only if the one before succeeded, so a value in hasBadge proves that all four
    // texts are present and can be dereferenced.
    std::optional<std::string> title = reader.String("title");
    std::optional<std::string> body = title ? reader.String("body") : std::nullopt;
    std::optional<std::string> subtitle = body ? reader.String("subtitle") : std::nullopt;
    std::optional<std::string> group = subtitle ? reader.String("group") : std::nullopt;
    std::optional<bool> hasBadge = group ? reader.Flag("has badge") : std::nullopt;
    if (!hasBadge)
        return std::nullopt;
    notification.Title = std::move(*title);
    notification.Body = std::move(*body);
    notification.Subtitle = std::move(*subtitle);
    notification.Group = std::move(*group);
    if (*hasBadge) {
        std::optional<int32_t> badge = reader.Int32("badge number");
        if (!badge)
            return std::nullopt;
        notification.BadgeNumber = *badge;
    }
    std::optional<int64_t> ticks = reader.Int64("delivery time");
    if (!ticks)
        return std::nullopt;
    // Checked before it is stored, so no record leaves here with a time such as -1 ticks.
    LocalDateTime time{*ticks};
    if (!time.IsValid()) {
        reader.Fail("delivery time: " + std::to_string(*ticks) + " ticks is outside the calendar");
        return std::nullopt;
    }
    notification.DeliveryTime = time;
    return notification;
}

// The counterpart of Reader::Little: 300 at width 4 becomes 2C 01 00 00.
void PutLittle(std::string& out, uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Text a scene control hands over is not checked anywhere else, and one ill-formed string would make
// the strict reader drop it and every record after it on the next run.
void PutString(std::string& out, std::string_view given) {
    // Repair comes before measuring, because U+FFFD takes three bytes and can make the text longer
    // than what was given.
    const std::string text = ToValidUtf8(given);
    uint32_t length = static_cast<uint32_t>(text.size());
    // The body runs at least once, so an empty text still writes its single 0 length byte. 300 is
    // written as AC 02.
    do {
        uint8_t part = length & 0x7F;
        length >>= 7;
        out.push_back(static_cast<char>(length != 0 ? (part | 0x80) : part));
    } while (length != 0);
    out += text;
}

} // namespace

Engine::Result<PendingNotificationsFile::Contents>
PendingNotificationsFile::Decode(std::string_view bytes, const CreateFunction& create,
                                 const std::string& source) {
    Contents result;
    Reader reader(bytes, source);
    // The version byte is not used for anything yet.
    std::optional<uint8_t> version = reader.Byte("version");
    std::optional<int32_t> count = version ? reader.Int32("count") : std::nullopt;
    if (count && *count < 0)
        reader.Fail("count: " + std::to_string(*count) + " is negative");
    // The count is not trusted for room up front: records are read one by one until the count or the
    // file runs out, so a cut or overstated file keeps every whole record before the damage, and the list
    // never grows past what the bytes really hold.
    if (reader.Error().empty() && count) {
        // With a count of 100, 64 records are kept and Skipped becomes 36.
        const int32_t kept = std::min(*count, MaxRecords);
        for (int32_t i = 0; i < kept; ++i) {
            // An end exactly between records gets its own message; an end inside a record is
            // reported by the field that ran short.
            if (reader.Left() == 0) {
                reader.SetPrefix("");
                reader.Fail("count: " + std::to_string(*count) +
                            " records are listed but the file holds only " + std::to_string(i));
                break;
            }
            reader.SetPrefix("record " + std::to_string(i + 1) + " of " + std::to_string(*count) + ": ");
            std::optional<GameNotification> record =
                ReadRecord(reader, create ? create() : GameNotification{});
            // The reason is already in reader, and the half-read record is dropped whole.
            if (!record)
                break;
            result.Notifications.push_back(std::move(*record));
        }
    }
    // Left-over bytes are expected when records were skipped, so only a list within the limit is
    // checked for trailing data.
    if (reader.Error().empty() && count && *count > MaxRecords) {
        // What lies past the kept records is never decoded, so a huge list costs no memory.
        result.Skipped = *count - MaxRecords;
    } else if (reader.Error().empty() && reader.Left() != 0) {
        reader.SetPrefix("");
        reader.Fail(std::to_string(reader.Left()) + " bytes follow the last record");
    }
    if (!reader.Error().empty())
        return Engine::Result<Contents>::Failure(reader.Error(), std::move(result));
    return Engine::Result<Contents>::Success(std::move(result));
}

std::string PendingNotificationsFile::Encode(const std::vector<GameNotification>& notifications) {
    std::string out;
    out.push_back(0);
    PutLittle(out, static_cast<uint32_t>(notifications.size()), 4);
    for (const GameNotification& n : notifications) {
        // Optional values are a flag byte followed by the number only when present. The smallest
        // record is therefore 14 bytes: two flags, four empty texts and eight bytes of ticks.
        out.push_back(n.Id ? 1 : 0);
        if (n.Id)
            PutLittle(out, static_cast<uint32_t>(*n.Id), 4);
        PutString(out, n.Title);
        PutString(out, n.Body);
        PutString(out, n.Subtitle);
        PutString(out, n.Group);
        out.push_back(n.BadgeNumber ? 1 : 0);
        if (n.BadgeNumber)
            PutLittle(out, static_cast<uint32_t>(*n.BadgeNumber), 4);
        PutLittle(out, static_cast<uint64_t>(n.DeliveryTime.Ticks), 8);
    }
    return out;
}

Engine::Result<PendingNotificationsFile::Contents>
PendingNotificationsFile::Read(const std::string& path, const CreateFunction& create) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return Engine::Result<Contents>::Success({});
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return Engine::Result<Contents>::Unreadable(path + ": cannot be read: " + error.message());
    // Tested before the buffer below is sized from it, so a huge file never causes a huge
    // allocation.
    if (size > static_cast<std::uintmax_t>(MaxFileBytes))
        return Engine::Result<Contents>::Failure(
            path + ": " + std::to_string(size) + " bytes is more than a notification list can hold", {});
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    // A file that has shrunk since it was measured fails here. An empty one passes and then fails
    // in Decode, at the version byte.
    if (!file || !file.read(bytes.data(), static_cast<std::streamsize>(size)))
        return Engine::Result<Contents>::Unreadable(path + ": cannot be read: " + std::strerror(errno));
    return Decode(bytes, create, path);
}

Engine::Status PendingNotificationsFile::Write(const std::string& path,
                                               const std::vector<GameNotification>& notifications) {
    std::string bytes = Encode(notifications);
    // The temporary file sits in the same folder as the target, so the rename does not have to
    // cross file systems.
    std::string temporary = path + ".tmp";
    {
        // The block closes the stream before the rename. Flushing inside the condition brings out
        // errors that buffering would otherwise hide until the close, where nobody checks.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file || !file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush())
            return Engine::Status::Failure(temporary + ": cannot be written: " + std::strerror(errno));
    }
    std::error_code error;
    // Until this step the previous list at path is untouched, so a failed write above costs
    // nothing already saved.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return Engine::Status::Failure(path + ": cannot be replaced: " + error.message());
    }
    return Engine::Status::Success();
}

} // namespace Velto::NotificationSamples
