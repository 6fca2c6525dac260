/*
 * Shortens a long parser message by cutting out the start of its quoted token; a message without
 * that quote, or with a short enough rest, comes back unchanged.
 */
#include "core/JsonParseMessage.hpp"

#include <string_view>

namespace Velto::Core {

std::string JsonParseMessage::Bounded(std::string message, size_t keptBytes) {
    constexpr std::string_view opening = "; last read: '";
    const size_t at = message.find(opening);
    if (at == std::string::npos)
        return message;
    const size_t start = at + opening.size();
    if (message.size() - start <= keptBytes)
        return message;
    // For 500 bytes with 80 kept, the cut starts at 420.
    size_t cut = message.size() - keptBytes;
    // Never start inside a UTF-8 sequence.
    while (cut < message.size() && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80)
        ++cut;
    return message.substr(0, start) + "..." + message.substr(cut);
}

} // namespace Velto::Core
