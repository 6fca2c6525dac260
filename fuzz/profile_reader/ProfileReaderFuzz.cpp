// Feeds arbitrary bytes to the profile reader. Whatever it accepts must survive write -> read -> write
// unchanged, and the same bytes used as a currency name must always give a text the reader accepts back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "player/ProfileJsonReader.hpp"
#include "player/ProfileJsonWriter.hpp"

namespace {

using Velto::Player::ProfileJsonReader;
using Velto::Player::ProfileJsonWriter;
using Velto::Player::ProfileState;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "profile_reader: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// The written text must read back to the same state and write again to the same bytes.
void CheckStable(const ProfileState& state) {
    const std::string first = ProfileJsonWriter::Write(state);
    const auto again = ProfileJsonReader::Read(first);
    if (!again.Ok() || !again.Value()) {
        Fail("the reader refused the writer's own text", again.Error() + "\n" + first);
    }
    if (!(*again.Value() == state)) {
        Fail("the state changed across write and read", first);
    }
    const std::string second = ProfileJsonWriter::Write(*again.Value());
    if (second != first) {
        Fail("write -> read -> write changed the text", first + "\n" + second);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const auto read = ProfileJsonReader::Read(bytes);
    if (read.Ok() && read.Value()) {
        CheckStable(*read.Value());
    } else if (!read.Ok() && read.Error().empty()) {
        Fail("a refusal without a message", std::string(bytes));
    } else if (read.Error().size() > 1024) {
        // Messages cut long values short, so no refusal can grow with the input.
        Fail("a refusal message as long as the input", read.Error().substr(0, 300));
    }

    ProfileState named;
    named.WalletState.Currencies.push_back({std::string(bytes), Velto::Currency::CurrencyType::Hard, 1});
    const auto namedRead = ProfileJsonReader::Read(ProfileJsonWriter::Write(named));
    if (!namedRead.Ok() || !namedRead.Value()) {
        Fail("a name made the written text unreadable", namedRead.Error());
    }
    CheckStable(*namedRead.Value());
    return 0;
}
