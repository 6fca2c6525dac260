// The reminder texts and the days after which reminders are delivered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velto::Data {

class Messages {
public:
    std::string Title;
    std::string Body;
};

class NotificationsData {
public:
    std::vector<Messages> DailyMessages;
    // Days after the moment of scheduling, one reminder per entry.
    std::vector<int32_t> DailyMessagesRate;
};

} // namespace Velto::Data
