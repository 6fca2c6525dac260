/*
 * Compares the exact text that ProfileJsonWriter produces with fixed expectations, character by
 * character. Two tests write whole profiles, one default and one filled, and pin down member
 * order, the absence of whitespace and how unset values appear. The third runs single strings
 * through AppendString to cover escaping and malformed UTF-8. Adding, renaming or moving a profile
 * member changes the whole-document expectations, so they have to be edited together with the
 * writer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "player/ProfileJsonWriter.hpp"

using Velto::Currency::CurrencyState;
using Velto::Currency::CurrencyType;
using Velto::Inventory::InventoryType;
using Velto::Inventory::ItemState;
using Velto::Player::ProfileJsonWriter;
using Velto::Player::ProfileState;

namespace {

// AppendString adds to the end of the string it is given and writes the surrounding quotes itself,
// so an empty input gives two quote characters.
std::string Quoted(std::string_view text) {
    std::string out;
    ProfileJsonWriter::AppendString(out, text);
    return out;
}

} // namespace

TEST(ProfileJsonWriter, FreshProfileHasEveryMemberInOrderAndNoWhitespace) {
    EXPECT_EQ(
        ProfileJsonWriter::Write(ProfileState{}),
        R"({"WalletState":{"Currencies":[]},"Stats":{"CurrentGameLevel":0,"TutorialComplete":false,)"
        R"("RandomLevels":[],"ShuffleLevels":false,"SetInitialCurrency":false,"AdditiveGameLevel":0,)"
        R"("ClaimedFreeCoins":false,"CurrentUnlockPercentage":0,"OnboardingComplete":false},"Audio":null,)"
        R"("Inventory":{"Items":[]},"Outfit":{"Dress":0,"Shirt":0,"Pant":0,"Hat":false,"Watch":false,)"
        R"("Shoes":false},"Version":0})");
}

TEST(ProfileJsonWriter, FilledProfileWritesEnumsAsNumbersAndMissingNamesAsNull) {
    ProfileState state;
    state.WalletState.Currencies.push_back(CurrencyState{"Coins", CurrencyType::Soft, 120});
    // The bytes C3 A9 are UTF-8 for U+00E9: the low five bits of C3 give 3, the low six of A9 give
    // 0x29, and 3 * 64 + 0x29 = 0xE9. The writer must therefore emit one escape, not one per byte.
    state.WalletState.Currencies.push_back(CurrencyState{"G\xC3\xA9m", CurrencyType::Hard, -5});
    // No name must become null rather than an empty string, the cast value must come out as the
    // plain number 7, and INT_MIN is the one int whose magnitude does not fit in an int.
    state.WalletState.Currencies.push_back(
        CurrencyState{std::nullopt, static_cast<CurrencyType>(7), INT_MIN});
    state.Stats.CurrentGameLevel = 3;
    state.Stats.TutorialComplete = true;
    state.Stats.RandomLevels = {2, 0, -1, INT_MAX};
    state.Stats.ShuffleLevels = true;
    state.Stats.AdditiveGameLevel = 41;
    state.Stats.CurrentUnlockPercentage = 100;
    state.Stats.OnboardingComplete = true;
    // Only the first two members are given; the third, UseVibration, keeps its default, which the
    // expected text shows as true.
    state.Audio = Velto::Audio::AudioState{true, false};
    state.Inventory.Items.push_back(ItemState{4, 2, 1, 3, InventoryType::HoopSkin});
    state.Inventory.Items.push_back(ItemState{});
    state.Outfit = Velto::Player::OutfitState{3, 2, 4, true, false, true};
    state.Version = 1;

    EXPECT_EQ(
        ProfileJsonWriter::Write(state),
        R"({"WalletState":{"Currencies":[{"Name":"Coins","Type":0,"Amount":120},)"
        R"({"Name":"G\u00E9m","Type":1,"Amount":-5},{"Name":null,"Type":7,"Amount":-2147483648}]},)"
        R"("Stats":{"CurrentGameLevel":3,"TutorialComplete":true,"RandomLevels":[2,0,-1,2147483647],)"
        R"("ShuffleLevels":true,"SetInitialCurrency":false,"AdditiveGameLevel":41,"ClaimedFreeCoins":false,)"
        R"("CurrentUnlockPercentage":100,"OnboardingComplete":true},"Audio":{"UseSfx":true,"UseMusic":false,)"
        R"("UseVibration":true},)"
        R"("Inventory":{"Items":[{"Id":4,"Level":2,"Amount":1,"Slot":3,"Type":2},)"
        R"({"Id":0,"Level":0,"Amount":0,"Slot":0,"Type":0}]},)"
        R"("Outfit":{"Dress":3,"Shirt":2,"Pant":4,"Hat":true,"Watch":false,"Shoes":true},"Version":1})");
}

TEST(ProfileJsonWriter, EscapesEverythingOutsidePrintableAscii) {
    struct Row {
        const char* Case;
        std::string Input;
        std::string Expected;
    };
    // Malformed input yields one U+FFFD for each rejected byte, so the two bytes of a truncated
    // sequence give two. F0 9F 98 80 is U+1F600: less 0x10000 that leaves 0xF600, whose upper ten
    // bits 0x3D give D83D and lower ten 0x200 give DE00. The control-character row passes its
    // length because a plain literal would end at the leading zero byte.
    const Row rows[] = {
        {"printable ASCII unchanged, slash included", " azAZ09/~!'", R"(" azAZ09/~!'")"},
        {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
        {"short control escapes", "\n\r\t\f\b", R"("\n\r\t\f\b")"},
        {"other control characters", std::string("\x00\x01\x1F\x0B", 4), R"("\u0000\u0001\u001F\u000B")"},
        {"DEL is not printable", "\x7F", R"("\u007F")"},
        {"two-byte letter, upper-case hex", "\xC3\xA9", R"("\u00E9")"},
        {"three-byte character", "\xE2\x82\xAC\xEF\xBF\xBF", R"("\u20AC\uFFFF")"},
        {"outside the basic plane as a surrogate pair", "\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},
        {"highest code point", "\xF4\x8F\xBF\xBF", R"("\uDBFF\uDFFF")"},
        {"stray continuation and invalid lead bytes", "a\x80\xFF", R"("a\uFFFD\uFFFD")"},
        {"truncated sequence", "\xE2\x82", R"("\uFFFD\uFFFD")"},
        {"overlong slash", "\xC0\xAF", R"("\uFFFD\uFFFD")"},
        {"encoded surrogate", "\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R"("\uFFFD\uFFFD\uFFFD\uFFFD")"},
        {"empty", "", R"("")"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Quoted(row.Input), row.Expected) << row.Case;
    }
}
