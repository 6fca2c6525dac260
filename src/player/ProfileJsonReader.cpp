/*
 * Turns profile text into a ProfileState in stages, each of which can refuse it. Read checks the
 * size and looks for NUL bytes, runs DepthLimiter over the text as a SAX handler that stores no
 * values, and parses a tree once that pass succeeds. TreeReader then walks the tree, with a method
 * per record handing ReadObject a callback that picks the target field by member name. A false
 * result travels straight up through the callers with the message left in Error, so the first
 * mismatch ends the read. The state is local to Read, so a half-filled one is never returned.
 */
#include "player/ProfileJsonReader.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/JsonParseMessage.hpp"

namespace Velto::Player {

namespace {

using Json = nlohmann::json;

// First pass over the text: refuses nesting beyond the limit before any tree is built, and keeps the
// parser's message for text that is not JSON.
class DepthLimiter : public nlohmann::json_sax<Json> {
public:
    // Returning true tells the parser to go on. Scalars add no nesting, so they pass here unseen;
    // TreeReader checks the kinds and ranges of the members it knows.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    // JSON text has no binary values; the override is there because the base class declares it
    // pure virtual.
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    // The parser calls this instead of throwing, also for a number too large for a double, such as
    // 1e999. Returning false makes sax_parse return false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        Error = Velto::Core::JsonParseMessage::Bounded(error.what());
        return false;
    }

    std::string Error;

private:
    // Counts before comparing, so 64 open objects and arrays are accepted and the 65th is refused.
    // The parser does not call parse_error when a handler stops it, so the message has to be set
    // here.
    bool Enter() {
        if (++_depth > ProfileJsonReader::MaxDepth) {
            Error = "nesting deeper than " + std::to_string(ProfileJsonReader::MaxDepth) + " levels";
            return false;
        }
        return true;
    }
    // Keeps _depth at the number of containers open now, not the number seen so far: [[],[]]
    // reaches 2, not 3.
    bool Leave() {
        --_depth;
        return true;
    }

    size_t _depth = 0;
};

// Maps a parsed tree onto the records, keeping the path of the member being read for error messages.
class TreeReader {
public:
    // Member order in the text does not matter, because the tree holds members sorted by name;
    // when a name occurs twice, the last value is the one kept. Pass a freshly constructed state,
    // since a member missing from the text leaves its field untouched.
    bool ReadProfile(const Json& value, ProfileState& state) {
        return ReadObject(value, [&](std::string_view key, const Json& member) {
            if (key == "WalletState") {
                return ReadRecord(member, state.WalletState, &TreeReader::ReadWallet);
            }
            if (key == "Stats") {
                return ReadRecord(member, state.Stats, &TreeReader::ReadStats);
            }
            if (key == "Audio") {
                // Null means absent here, unlike the records that go through ReadRecord, where it
                // gives a default one.
                if (member.is_null()) {
                    state.Audio.reset();
                    return true;
                }
                // The record must exist before ReadAudio can fill it, so an empty object gives a
                // present record with default switches, not an absent one.
                state.Audio.emplace();
                return ReadAudio(member, *state.Audio);
            }
            if (key == "Inventory") {
                return ReadRecord(member, state.Inventory, &TreeReader::ReadInventory);
            }
            if (key == "Outfit") {
                return ReadRecord(member, state.Outfit, &TreeReader::ReadOutfit);
            }
            if (key == "Version") {
                return ReadInt(member, state.Version);
            }
            return true;
        });
    }

    std::string Error;

private:
    // Points to the method that reads one Record. ReadInt fits the type when Record is int32_t,
    // which lets ReadList serve lists of numbers as well as lists of records.
    template <class Record> using RecordReader = bool (TreeReader::*)(const Json&, Record&);

    // A null record reads as a fresh one: these records are always present in a profile the game uses.
    template <class Record> bool ReadRecord(const Json& value, Record& record, RecordReader<Record> read) {
        // Resetting first puts members missing from the text at their defaults, whatever record
        // held before.
        record = Record{};
        return value.is_null() || (this->*read)(value, record);
    }

    bool ReadWallet(const Json& value, Velto::Currency::WalletState& wallet) {
        return ReadObject(value, [&](std::string_view key, const Json& member) {
            // Any other member short-circuits to true and is skipped without a look at its value.
            return key != "Currencies" || ReadList(member, wallet.Currencies, &TreeReader::ReadCurrency);
        });
    }

    bool ReadCurrency(const Json& value, Velto::Currency::CurrencyState& currency) {
        return ReadObject(value, [&](std::string_view key, const Json& member) {
            if (key == "Name") {
                return ReadOptionalString(member, currency.Name);
            }
            if (key == "Type") {
                return ReadEnum(member, currency.Type);
            }
            if (key == "Amount") {
                return ReadInt(member, currency.Amount);
            }
            return true;
        });
    }

    bool ReadStats(const Json& value, Stats& stats) {
        return ReadObject(value, [&](std::string_view key, const Json& member) {
            if (key == "CurrentGameLevel") {
                return ReadInt(member, stats.CurrentGameLevel);
            }
            if (key == "TutorialComplete") {
                return ReadBool(member, stats.TutorialComplete);
            }
            if (key == "RandomLevels") {
                // The entries are plain numbers, so a null among them is an error and is not
                // dropped: [3,null] fails at $.Stats.RandomLevels[1].
                return ReadList(member, stats.RandomLevels, &TreeReader::ReadInt);
            }
            if (key == "ShuffleLevels") {
                return ReadBool(member, stats.ShuffleLevels);
            }
            if (key == "SetInitialCurrency") {
                return ReadBool(member, stats.SetInitialCurrency);
            }
            if (key == "AdditiveGameLevel") {
                return ReadInt(member, stats.AdditiveGameLevel);
            }
            if (key == "ClaimedFreeCoins") {
                return ReadBool(member, stats.ClaimedFreeCoins);
            }
            if (key == "CurrentUnlockPercentage") {
                return ReadInt(member, stats.CurrentUnlockPercentage);
            }
            if (key == "OnboardingComplete") {
                return ReadBool(member, stats.OnboardingComplete);
            }
            return true;
        });
    }

    bool ReadAudio(const Json& value, Velto::Audio::AudioState& audio) {
        return ReadObject(value, [&](std::string_view key, const Json& member) {
            if (key == "UseSfx") {
                return ReadBool(member, audio.UseSfx);
            }
            if (key == "UseMusic") {
                return ReadBool(member, audio.UseMusic);
            }
            if (key == "UseVibration") {
                return ReadBool(member, audio.UseVibration);
            }
            return true;
        });
    }

    bool ReadOutfit(const Json& value, OutfitState& outfit) {
        return ReadObject(value, [&](std::string_view key, const Json& member) {
            if (key == "Dress") {
                return ReadInt(member, outfit.Dress);
            }
            if (key == "Shirt") {
                return ReadInt(member, outfit.Shirt);
            }
            if (key == "Pant") {
                return ReadInt(member, outfit.Pant);
            }
            if (key == "Hat") {
                return ReadBool(member, outfit.Hat);
            }
            if (key == "Watch") {
                return ReadBool(member, outfit.Watch);
            }
            if (key == "Shoes") {
                return ReadBool(member, outfit.Shoes);
            }
            return true;
        });
    }

    bool ReadInventory(const Json& value, Velto::Inventory::InventoryState& inventory) {
        return ReadObject(value, [&](std::string_view key, const Json& member) {
            return key != "Items" || ReadList(member, inventory.Items, &TreeReader::ReadItem);
        });
    }

    bool ReadItem(const Json& value, Velto::Inventory::ItemState& item) {
        return ReadObject(value, [&](std::string_view key, const Json& member) {
            if (key == "Id") {
                return ReadInt(member, item.Id);
            }
            if (key == "Level") {
                return ReadInt(member, item.Level);
            }
            if (key == "Amount") {
                return ReadInt(member, item.Amount);
            }
            if (key == "Slot") {
                return ReadInt(member, item.Slot);
            }
            if (key == "Type") {
                return ReadEnum(member, item.Type);
            }
            return true;
        });
    }

    // Calls readMember for each member with the member's name on the path; members it does not know it
    // answers true for, whatever their value.
    template <class ReadMember> bool ReadObject(const Json& value, ReadMember readMember) {
        if (!value.is_object()) {
            return Fail(value, "an object");
        }
        for (const auto& [key, member] : value.items()) {
            // The segment stays on the path while the member and anything nested in it is read,
            // and comes off only on success. A failure may leave it behind, because Fail has
            // already built its message and Read makes a new TreeReader for each text.
            _path.push_back("." + key);
            if (!readMember(std::string_view(key), member)) {
                return false;
            }
            _path.pop_back();
        }
        return true;
    }

    // A null list reads as an empty one. A null entry in a list of records holds nothing and is dropped.
    template <class Element>
    bool ReadList(const Json& value, std::vector<Element>& list, RecordReader<Element> readElement) {
        list.clear();
        if (value.is_null()) {
            return true;
        }
        if (!value.is_array()) {
            return Fail(value, "an array");
        }
        list.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            const Json& element = value[i];
            // Decided at compile time from the element type; for numbers the null check is not
            // compiled in, and a null reaches readElement.
            if constexpr (std::is_class_v<Element>) {
                if (element.is_null()) {
                    continue;
                }
            }
            // i is the position in the text's array, not in list, so the path still points at the
            // right entry after a dropped null: [null,{"Id":"x"}] is reported at
            // $.Inventory.Items[1].Id.
            _path.push_back("[" + std::to_string(i) + "]");
            // The entry is filled in place. The reference stays valid because nothing else is
            // added to list until it has been read.
            Element& read = list.emplace_back();
            if (!(this->*readElement)(element, read)) {
                return false;
            }
            _path.pop_back();
        }
        return true;
    }

    // The parser stores a non-negative whole number as unsigned and a negative one as signed, and
    // is_number_integer is true for both, hence the two branches. 1.0 and integers too big for 64
    // bits are stored as floating point, so they end in Fail.
    bool ReadInt(const Json& value, int32_t& out) {
        constexpr int64_t minimum = std::numeric_limits<int32_t>::min();
        constexpr int64_t maximum = std::numeric_limits<int32_t>::max();
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            const int64_t number = value.get<int64_t>();
            if (number >= minimum && number <= maximum) {
                out = static_cast<int32_t>(number);
                return true;
            }
        } else if (value.is_number_unsigned()) {
            // Fetched and compared as unsigned: 18446744073709551615 taken as int64_t would become
            // -1 and pass the range check.
            const uint64_t number = value.get<uint64_t>();
            if (number <= static_cast<uint64_t>(maximum)) {
                out = static_cast<int32_t>(number);
                return true;
            }
        }
        return Fail(value, "a whole number from -2147483648 to 2147483647");
    }

    // Any 32-bit number is kept, named member or not, so a save from a newer build survives a round trip.
    template <class Enum> bool ReadEnum(const Json& value, Enum& out) {
        // ReadInt delivers exactly the int32_t range, so an enum with another underlying type
        // stops the build here.
        static_assert(std::is_same_v<std::underlying_type_t<Enum>, int32_t>);
        int32_t number = 0;
        if (!ReadInt(value, number)) {
            return false;
        }
        out = static_cast<Enum>(number);
        return true;
    }

    bool ReadBool(const Json& value, bool& out) {
        if (!value.is_boolean()) {
            return Fail(value, "true or false");
        }
        out = value.get<bool>();
        return true;
    }

    // Null and "" stay distinct: the first leaves out without a value, the second gives it an
    // empty string.
    bool ReadOptionalString(const Json& value, std::optional<std::string>& out) {
        if (value.is_null()) {
            out.reset();
            return true;
        }
        if (!value.is_string()) {
            return Fail(value, "a string or null");
        }
        out = value.get<std::string>();
        return true;
    }

    // Returns false in every case, so a reader can report and stop in one statement. A Version of
    // "2" gives "$.Version: expected a whole number from -2147483648 to 2147483647, found "2"".
    bool Fail(const Json& value, std::string_view expected) {
        constexpr size_t shownCharacters = 60;
        // The replace handler substitutes invalid UTF-8, where the default handler would throw.
        std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (shown.size() > shownCharacters) {
            shown.resize(shownCharacters);
            shown += "...";
        }
        std::string path = "$";
        for (const std::string& segment : _path) {
            path += segment;
        }
        Error = path + ": expected " + std::string(expected) + ", found " + shown;
        return false;
    }

    // Segments from the root down to the value being read, each with its own punctuation, such as
    // .Stats, .RandomLevels and [1]; Fail joins them behind the $.
    std::vector<std::string> _path;
};

} // namespace

Engine::Result<std::optional<ProfileState>> ProfileJsonReader::Read(std::string_view text) {
    using Read = Engine::Result<std::optional<ProfileState>>;
    // Comes before anything scans the text; a text of exactly 1048576 bytes still passes.
    if (text.size() > MaxTextBytes)
        return Read::Failure("profile text of " + std::to_string(text.size()) +
                             " bytes is larger than the limit of " + std::to_string(MaxTextBytes));
    // The parser takes a NUL byte for the end of the input and would accept whatever follows it; JSON never
    // holds one outside an escape.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        return Read::Failure("profile text is not valid JSON: NUL byte at offset " + std::to_string(nul));
    DepthLimiter limiter;
    if (!Json::sax_parse(text, &limiter) || !limiter.Error.empty())
        return Read::Failure("profile text is not valid JSON: " + limiter.Error);
    // The false turns exceptions off, so a failed parse shows up as a discarded value, which the
    // next check turns into a Failure.
    const Json tree = Json::parse(text, nullptr, false);
    if (tree.is_discarded())
        return Read::Failure("profile text is not valid JSON");
    // A successful read that holds no profile, which the caller can tell apart from a Failure.
    if (tree.is_null())
        return Read::Success(std::nullopt);
    TreeReader reader;
    ProfileState state;
    if (!reader.ReadProfile(tree, state))
        return Read::Failure("profile text: " + reader.Error);
    return Read::Success(std::move(state));
}

} // namespace Velto::Player
