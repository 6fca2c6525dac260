/*
 * Walks text one character at a time to find malformed UTF-8, and repairs it by rerunning that
 * same walk on what follows each bad byte, so check and repair agree on what is well formed.
 */
#include "notifications/Utf8.hpp"

#include <cstdint>

namespace Velto::NotificationSamples {

std::optional<size_t> FirstInvalidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        uint8_t lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        // The allowed range of the second byte narrows for the leads that could start overlong forms,
        // surrogates or code points past U+10FFFF.
        uint8_t low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // ED A0 80 would decode to the surrogate U+D800, so after ED the second byte may not
            // exceed 9F.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else
            return i;
        // i is below the size here, so the subtraction cannot wrap. A character cut off by the end
        // is invalid before any byte past it is read.
        if (text.size() - i < length)
            return i;
        uint8_t second = static_cast<uint8_t>(text[i + 1]);
        if (second < low || second > high)
            return i;
        for (size_t k = 2; k < length; ++k) {
            uint8_t next = static_cast<uint8_t>(text[i + k]);
            if (next < 0x80 || next > 0xBF)
                return i;
        }
        i += length;
    }
    return std::nullopt;
}

std::string ToValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (std::optional<size_t> bad = FirstInvalidUtf8(text)) {
        out.append(text.substr(0, *bad));
        out.append("\xEF\xBF\xBD");
        // Only the offending byte is dropped, so C0 80 gives two replacement characters: C0 fails
        // as a lead, then 80 fails at offset 0 of the rest.
        text.remove_prefix(*bad + 1);
    }
    out.append(text);
    return out;
}

} // namespace Velto::NotificationSamples
