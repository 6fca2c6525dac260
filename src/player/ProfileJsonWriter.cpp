/*
 * Builds the JSON text of a profile by appending to a single string that is passed down through
 * the helpers. Each record has a function that opens an ObjectWriter, asks it for a member and
 * appends that member's value to the string it returns; the closing brace comes from the
 * destructor. The member names must match those ProfileJsonReader compares with: a name changed on
 * one side is skipped there as unknown, and its field silently falls back to the default.
 */
#include "player/ProfileJsonWriter.hpp"

#include <charconv>
#include <cstdint>
#include <type_traits>

namespace Velto::Player {

namespace {

// Stands in for each byte DecodeUtf8 cannot use; a real U+FFFD in the text comes out the same way.
constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes one UTF-8 sequence at text[index], advancing index. Overlong forms, encoded surrogates and values
// past U+10FFFF are invalid; an invalid lead or continuation byte consumes one byte.
char32_t DecodeUtf8(std::string_view text, size_t& index) {
    const auto byteAt = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byteAt(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    // Leads C0 and C1 could only start overlong forms and F5 upwards only values past U+10FFFF, so
    // the ranges leave them out.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        ++index;
        return ReplacementCharacter;
    }
    // A sequence cut off by the end of the text; without this check the loop below would read past
    // the view.
    if (index + length > text.size()) {
        ++index;
        return ReplacementCharacter;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(index + i);
        if ((next & 0xC0) != 0x80) {
            // Skips the lead alone, so the byte that broke the sequence is decoded afresh: C3 41
            // gives U+FFFD and then A.
            ++index;
            return ReplacementCharacter;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Catches what the lead ranges let through: E0 80 80 decodes to 0, below its minimum of 0x800,
    // ED A0 80 to the surrogate D800, and F4 90 80 80 to 0x110000.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++index;
        return ReplacementCharacter;
    }
    index += length;
    return codePoint;
}

void AppendCodeUnit(std::string& out, char16_t unit) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += hexDigits[(unit >> shift) & 0xF];
    }
}

template <class Int> void AppendInt(std::string& out, Int value) {
    char digits[16];
    // to_chars ignores the locale and writes no terminator, so the text ends at end.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error; // 16 characters hold every 32-bit value
    out.append(digits, end);
}

void AppendBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

// Writes the number, not a name, so a value without a named member is kept too; ReadEnum takes it
// back the same way.
template <class Enum> void AppendEnum(std::string& out, Enum value) {
    AppendInt(out, static_cast<std::underlying_type_t<Enum>>(value));
}

// Opens a member: the separating comma unless it is the first, then the quoted name and the colon.
class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : _out(out) { _out += '{'; }
    // The brace is written when the writer goes out of scope, so the scope must end before
    // anything that follows the object is appended.
    ~ObjectWriter() { _out += '}'; }
    // A copy would write a second closing brace when destroyed.
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    // Returns the shared buffer, to which the caller must append exactly one value before asking
    // for the next member. The name is written as it is, without escaping.
    std::string& Member(std::string_view name) {
        if (!_first) {
            _out += ',';
        }
        _first = false;
        _out += '"';
        _out += name;
        _out += "\":";
        return _out;
    }

private:
    std::string& _out;
    bool _first = true;
};

// No trailing comma, and an empty list gives []; the levels 3 and 1 give [3,1].
template <class Element, class WriteElement>
void AppendList(std::string& out, const std::vector<Element>& list, WriteElement writeElement) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        writeElement(out, list[i]);
    }
    out += ']';
}

void AppendCurrency(std::string& out, const Velto::Currency::CurrencyState& currency) {
    ObjectWriter object(out);
    if (currency.Name) {
        ProfileJsonWriter::AppendString(object.Member("Name"), *currency.Name);
    } else {
        // Keeps a missing name apart from an empty one, which is written as "".
        object.Member("Name") += "null";
    }
    AppendEnum(object.Member("Type"), currency.Type);
    AppendInt(object.Member("Amount"), currency.Amount);
}

void AppendWallet(std::string& out, const Velto::Currency::WalletState& wallet) {
    ObjectWriter object(out);
    AppendList(object.Member("Currencies"), wallet.Currencies, AppendCurrency);
}

void AppendStats(std::string& out, const Stats& stats) {
    ObjectWriter object(out);
    AppendInt(object.Member("CurrentGameLevel"), stats.CurrentGameLevel);
    AppendBool(object.Member("TutorialComplete"), stats.TutorialComplete);
    // The template argument is spelled out because WriteElement cannot be deduced from a bare
    // function template name.
    AppendList(object.Member("RandomLevels"), stats.RandomLevels, AppendInt<int32_t>);
    AppendBool(object.Member("ShuffleLevels"), stats.ShuffleLevels);
    AppendBool(object.Member("SetInitialCurrency"), stats.SetInitialCurrency);
    AppendInt(object.Member("AdditiveGameLevel"), stats.AdditiveGameLevel);
    AppendBool(object.Member("ClaimedFreeCoins"), stats.ClaimedFreeCoins);
    AppendInt(object.Member("CurrentUnlockPercentage"), stats.CurrentUnlockPercentage);
    AppendBool(object.Member("OnboardingComplete"), stats.OnboardingComplete);
}

void AppendAudio(std::string& out, const std::optional<Velto::Audio::AudioState>& audio) {
    if (!audio) {
        out += "null";
        return;
    }
    ObjectWriter object(out);
    AppendBool(object.Member("UseSfx"), audio->UseSfx);
    AppendBool(object.Member("UseMusic"), audio->UseMusic);
    AppendBool(object.Member("UseVibration"), audio->UseVibration);
}

void AppendOutfit(std::string& out, const OutfitState& outfit) {
    ObjectWriter object(out);
    AppendInt(object.Member("Dress"), outfit.Dress);
    AppendInt(object.Member("Shirt"), outfit.Shirt);
    AppendInt(object.Member("Pant"), outfit.Pant);
    AppendBool(object.Member("Hat"), outfit.Hat);
    AppendBool(object.Member("Watch"), outfit.Watch);
    AppendBool(object.Member("Shoes"), outfit.Shoes);
}

void AppendItem(std::string& out, const Velto::Inventory::ItemState& item) {
    ObjectWriter object(out);
    AppendInt(object.Member("Id"), item.Id);
    AppendInt(object.Member("Level"), item.Level);
    AppendInt(object.Member("Amount"), item.Amount);
    AppendInt(object.Member("Slot"), item.Slot);
    AppendEnum(object.Member("Type"), item.Type);
}

void AppendInventory(std::string& out, const Velto::Inventory::InventoryState& inventory) {
    ObjectWriter object(out);
    AppendList(object.Member("Items"), inventory.Items, AppendItem);
}

} // namespace

std::string ProfileJsonWriter::Write(const ProfileState& state) {
    std::string out;
    out.reserve(512);
    {
        ObjectWriter object(out);
        AppendWallet(object.Member("WalletState"), state.WalletState);
        AppendStats(object.Member("Stats"), state.Stats);
        AppendAudio(object.Member("Audio"), state.Audio);
        AppendInventory(object.Member("Inventory"), state.Inventory);
        AppendOutfit(object.Member("Outfit"), state.Outfit);
        AppendInt(object.Member("Version"), state.Version);
    }
    return out;
}

void ProfileJsonWriter::AppendString(std::string& out, std::string_view text) {
    out += '"';
    size_t index = 0;
    while (index < text.size()) {
        const char32_t codePoint = DecodeUtf8(text, index);
        // The continue statements belong to the while loop, so an escaped character skips the
        // general output below.
        switch (codePoint) {
        case U'"':
            out += "\\\"";
            continue;
        case U'\\':
            out += "\\\\";
            continue;
        case U'\n':
            out += "\\n";
            continue;
        case U'\r':
            out += "\\r";
            continue;
        case U'\t':
            out += "\\t";
            continue;
        case U'\f':
            out += "\\f";
            continue;
        case U'\b':
            out += "\\b";
            continue;
        default:
            break;
        }
        if (codePoint >= 32 && codePoint <= 126) {
            out += static_cast<char>(codePoint);
        } else if (codePoint < 0x10000) {
            AppendCodeUnit(out, static_cast<char16_t>(codePoint));
        } else {
            const char32_t offset = codePoint - 0x10000;
            AppendCodeUnit(out, static_cast<char16_t>(0xD800 + (offset >> 10)));
            AppendCodeUnit(out, static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    out += '"';
}

} // namespace Velto::Player
