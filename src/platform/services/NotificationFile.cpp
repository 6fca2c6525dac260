/*
 * Turns channels and notifications into versioned JSON text and back, checking types and integer
 * ranges on the way in. Parse walks the root and hands one FieldReader to ReadChannel and
 * ReadNotification, which report problems through its single error text; Parse tests that text
 * between items and before it returns. Format builds the same keys through ChannelJson and
 * NotificationJson, so a key renamed on one side must be renamed on the other. Read and Write wrap
 * Parse and Format with the disk access.
 */
#include "platform/services/NotificationFile.hpp"

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Engine {
namespace {

using Json = nlohmann::json;

// Written by Format and demanded by Parse: a file with any other number is refused whole.
constexpr int FormatVersion = 1;

// Reads typed fields of one JSON object and remembers the first problem, named by its path.
class FieldReader {
public:
    // Keeps references, so both strings must outlive the reader, and error must start out empty
    // because an empty text means no problem yet.
    FieldReader(const std::string& file, std::string& error) : _file(file), _error(error) {}

    bool Failed() const { return !_error.empty(); }

    void Fail(const std::string& path, const std::string& what, const Json* value) {
        if (!Failed())
            _error = _file + ": " + path + " " + what +
                     (value != nullptr
                          ? " (found " + value->dump(-1, ' ', false, Json::error_handler_t::replace) + ")"
                          : std::string());
    }

    // The object must already be known to be a JSON object. A key that is present with null counts
    // as found, so the type checks of the callers refuse it; an absent optional key returns
    // nullptr with no error.
    const Json* Field(const Json& object, const std::string& path, const char* key, bool required) {
        auto found = object.find(key);
        if (found == object.end()) {
            if (required)
                Fail(path + "." + key, "is missing", nullptr);
            return nullptr;
        }
        return &*found;
    }

    // Leaves out as it was when the key is absent or wrong, so the member's default stays.
    void Text(const Json& object, const std::string& path, const char* key, std::string& out,
              bool required = true) {
        const Json* value = Field(object, path, key, required);
        if (value == nullptr)
            return;
        if (!value->is_string())
            return Fail(path + "." + key, "must be text", value);
        out = value->get<std::string>();
    }

    void Flag(const Json& object, const std::string& path, const char* key, bool& out) {
        const Json* value = Field(object, path, key, false);
        if (value == nullptr)
            return;
        if (!value->is_boolean())
            return Fail(path + "." + key, "must be true or false", value);
        out = value->get<bool>();
    }

    // True means out was set. False covers both an absent optional field and a recorded problem;
    // Failed() tells them apart.
    bool Integer(const Json& object, const std::string& path, const char* key, int64_t low, int64_t high,
                 int64_t& out, bool required) {
        const Json* value = Field(object, path, key, required);
        if (value == nullptr)
            return false;
        // Holds for signed and unsigned storage alike, but not for fractions: 3.0 is stored as a
        // float and refused.
        if (!value->is_number_integer()) {
            Fail(path + "." + key, "must be a whole number", value);
            return false;
        }
        // The parser stores non-negative integers as unsigned. Comparing those as uint64_t catches
        // 9223372036854775808, which would turn negative if converted to int64_t first. The low
        // bound is tested for signed values alone, which is enough while callers pass a low of
        // zero or less.
        bool isUnsigned = value->is_number_unsigned();
        if ((isUnsigned && value->get<uint64_t>() > static_cast<uint64_t>(high)) ||
            (!isUnsigned && (value->get<int64_t>() < low || value->get<int64_t>() > high))) {
            Fail(path + "." + key, "is out of range", value);
            return false;
        }
        out = value->get<int64_t>();
        return true;
    }

    // Checks the int32_t range, not the list of enumerators: an importance of 1 is kept as 1 and
    // written back as 1.
    template <class E> void Enum(const Json& object, const std::string& path, const char* key, E& out) {
        int64_t raw = 0;
        if (Integer(object, path, key, std::numeric_limits<int32_t>::min(),
                    std::numeric_limits<int32_t>::max(), raw, false))
            out = static_cast<E>(raw);
    }

    std::optional<int32_t> OptionalInt32(const Json& object, const std::string& path, const char* key) {
        int64_t raw = 0;
        if (Integer(object, path, key, std::numeric_limits<int32_t>::min(),
                    std::numeric_limits<int32_t>::max(), raw, false))
            return static_cast<int32_t>(raw);
        return std::nullopt;
    }

private:
    const std::string& _file;
    std::string& _error;
};

// The enums go out as their numbers, which ReadChannel casts back, so changing an enumerator's
// value changes what existing files mean.
Json ChannelJson(const NotificationChannel& channel) {
    return {{"id", channel.Id},
            {"name", channel.Name},
            {"description", channel.Description},
            {"importance", static_cast<int32_t>(channel.Importance)},
            {"shows_badge", channel.ShowsBadge},
            {"lights", channel.EnableLights},
            {"vibrates", channel.EnableVibration},
            {"vibration_pattern", channel.VibrationPattern},
            {"visibility", static_cast<int32_t>(channel.Visibility)}};
}

// The delivery time is a count of milliseconds since the system clock's epoch, the unit
// ReadNotification rebuilds it from.
Json NotificationJson(const Notification& notification) {
    Json out = {{"title", notification.Title},
                {"body", notification.Body},
                {"subtitle", notification.Subtitle},
                {"group", notification.Group},
                {"delivery_ms", notification.DeliveryTime.time_since_epoch().count()},
                {"small_icon", notification.SmallIcon},
                {"large_icon", notification.LargeIcon},
                {"channel", notification.ChannelId}};
    // An unset id or badge is left out rather than written as null, since Integer would refuse a
    // null when the file is read back.
    if (notification.Id)
        out["id"] = *notification.Id;
    if (notification.BadgeNumber)
        out["badge"] = *notification.BadgeNumber;
    return out;
}

// Just id and name are required; other absent keys keep the defaults of NotificationChannel, so a
// channel without "vibrates" still vibrates. After a problem the result is partly filled, and
// Parse drops it.
NotificationChannel ReadChannel(FieldReader& reader, const Json& item, const std::string& path) {
    NotificationChannel channel;
    reader.Text(item, path, "id", channel.Id);
    reader.Text(item, path, "name", channel.Name);
    reader.Text(item, path, "description", channel.Description, false);
    reader.Enum(item, path, "importance", channel.Importance);
    reader.Flag(item, path, "shows_badge", channel.ShowsBadge);
    reader.Flag(item, path, "lights", channel.EnableLights);
    reader.Flag(item, path, "vibrates", channel.EnableVibration);
    reader.Enum(item, path, "visibility", channel.Visibility);
    // Read by hand because the elements need paths of their own: a bad second entry is reported as
    // "vibration_pattern[1]". An absent key leaves the pattern empty.
    if (const Json* pattern = reader.Field(item, path, "vibration_pattern", false)) {
        if (!pattern->is_array())
            reader.Fail(path + ".vibration_pattern", "must be a list of whole numbers", pattern);
        else
            for (size_t i = 0; i < pattern->size() && !reader.Failed(); ++i) {
                if (!(*pattern)[i].is_number_integer())
                    reader.Fail(path + ".vibration_pattern[" + std::to_string(i) + "]",
                                "must be a whole number", &(*pattern)[i]);
                else
                    channel.VibrationPattern.push_back((*pattern)[i].get<int64_t>());
            }
    }
    return channel;
}

Notification ReadNotification(FieldReader& reader, const Json& item, const std::string& path) {
    Notification notification;
    notification.Id = reader.OptionalInt32(item, path, "id");
    reader.Text(item, path, "title", notification.Title);
    reader.Text(item, path, "body", notification.Body);
    reader.Text(item, path, "subtitle", notification.Subtitle, false);
    reader.Text(item, path, "group", notification.Group, false);
    notification.BadgeNumber = reader.OptionalInt32(item, path, "badge");
    int64_t delivery = 0;
    // Takes the whole int64_t range, so times before the epoch are accepted. This field is
    // required.
    if (reader.Integer(item, path, "delivery_ms", std::numeric_limits<int64_t>::min(),
                       std::numeric_limits<int64_t>::max(), delivery, true))
        notification.DeliveryTime = DeviceTime(std::chrono::milliseconds(delivery));
    reader.Text(item, path, "small_icon", notification.SmallIcon, false);
    reader.Text(item, path, "large_icon", notification.LargeIcon, false);
    reader.Text(item, path, "channel", notification.ChannelId);
    return notification;
}

} // namespace

Result<NotificationFile::Contents> NotificationFile::Read(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return Result<Contents>::Success({});
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Result<Contents>::Unreadable(path + ": cannot be opened for reading (" + std::strerror(errno) +
                                            ")");
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        return Result<Contents>::Unreadable(path + ": cannot be read");
    return Parse(path, text);
}

Result<NotificationFile::Contents> NotificationFile::Parse(const std::string& path, const std::string& text) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return Result<Contents>::Failure(path + ": not a JSON object");
    Contents contents;
    std::string error;
    FieldReader reader(path, error);
    int64_t version = 0;
    // The comparison runs only after Integer succeeded, so a missing or mistyped version keeps its
    // own message, and root["version"] finds an existing key rather than inserting one.
    if (reader.Integer(root, "$", "version", 0, std::numeric_limits<int32_t>::max(), version, true) &&
        version != FormatVersion)
        reader.Fail("$.version", "is not a version this build reads", &root["version"]);
    const char* lists[] = {"channels", "notifications"};
    for (const char* list : lists) {
        const Json* items = reader.Field(root, "$", list, true);
        if (items != nullptr && !items->is_array())
            reader.Fail(std::string("$.") + list, "must be a list", items);
        // Also guards the loop below: items is null only when the required list was missing, which
        // has already set the error.
        if (reader.Failed())
            break;
        for (size_t i = 0; i < items->size() && !reader.Failed(); ++i) {
            std::string itemPath = std::string("$.") + list + "[" + std::to_string(i) + "]";
            const Json& item = (*items)[i];
            if (!item.is_object()) {
                reader.Fail(itemPath, "must be an object", &item);
                break;
            }
            // Compares pointers, not text; this works because list is copied from the same array.
            if (list == lists[0])
                contents.Channels.push_back(ReadChannel(reader, item, itemPath));
            else
                contents.Notifications.push_back(ReadNotification(reader, item, itemPath));
        }
    }
    // One bad field refuses the whole file; the items read before it are not returned.
    if (reader.Failed())
        return Result<Contents>::Failure(error);
    return Result<Contents>::Success(std::move(contents));
}

std::string NotificationFile::Format(const Contents& contents) {
    // The explicit empty arrays make a list without items come out as [], where a null would fail
    // Parse's "must be a list" check.
    Json root = {{"version", FormatVersion}, {"channels", Json::array()}, {"notifications", Json::array()}};
    for (const NotificationChannel& channel : contents.Channels)
        root["channels"].push_back(ChannelJson(channel));
    for (const Notification& notification : contents.Notifications)
        root["notifications"].push_back(NotificationJson(notification));
    // Invalid UTF-8 in a title or name is written as the replacement character instead of making
    // dump throw.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Status NotificationFile::Write(const std::string& path, const Contents& contents) {
    // Sits beside the target, so the rename stays within one folder. Truncating on open discards
    // whatever an interrupted write left there.
    std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return Status::Failure(temporary + ": cannot be opened for writing");
        file << Format(contents);
        // Buffered output may fail only when it is pushed out, so the stream is tested after the
        // flush. The block then closes the file before the rename, and a failure up to here leaves
        // the old file untouched.
        file.flush();
        if (!file)
            return Status::Failure(temporary + ": writing failed");
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        return Status::Failure(path + ": cannot replace the file (" + error.message() + ")");
    return Status::Success();
}

} // namespace Engine
