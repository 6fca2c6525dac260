/*
 * Checks how profile text becomes a profile state, mostly by tables of texts. A read has three
 * outcomes: an error, success without a profile for the text null, and success with a state.
 * Accepted texts are judged by writing the state again and comparing the result with the expected
 * save text, so those tests depend on the writer's member order and escaping as well. Refused
 * texts are judged by a part of the error message. The last test covers the limits on nesting and
 * size.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "player/ProfileJsonReader.hpp"
#include "player/ProfileJsonWriter.hpp"

using Velto::Currency::CurrencyState;
using Velto::Currency::CurrencyType;
using Velto::Inventory::InventoryType;
using Velto::Inventory::ItemState;
using Velto::Player::ProfileJsonReader;
using Velto::Player::ProfileJsonWriter;
using Velto::Player::ProfileState;

namespace {

// The outfit of a save from before the wardrobe was kept: the plain one.
const std::string PlainOutfit = R"({"Dress":0,"Shirt":0,"Pant":0,"Hat":false,"Watch":false,"Shoes":false})";

// The profile text with its Stats, Audio, Version and Outfit members replaced; everything else as written
// fresh.
std::string ProfileText(std::string_view stats, std::string_view audio = "null",
                        std::string_view version = "0", std::string_view outfit = PlainOutfit) {
    // The pieces are joined as they are, without quoting or checking, so each argument has to be
    // finished JSON. The member order is the writer's, because the result is compared with its
    // output character by character.
    return std::string(R"({"WalletState":{"Currencies":[]},"Stats":)") + std::string(stats) + R"(,"Audio":)" +
           std::string(audio) + R"(,"Inventory":{"Items":[]},"Outfit":)" + std::string(outfit) +
           R"(,"Version":)" + std::string(version) + "}";
}

// The defaults in the order the writer gives them. A new member of the stats has to be added here
// and in the longer texts below that spell out all the stats.
const std::string FreshStats =
    R"({"CurrentGameLevel":0,"TutorialComplete":false,"RandomLevels":[],)"
    R"("ShuffleLevels":false,"SetInitialCurrency":false,"AdditiveGameLevel":0,)"
    R"("ClaimedFreeCoins":false,"CurrentUnlockPercentage":0,"OnboardingComplete":false})";
// Built while the program starts, in the order of definition, so PlainOutfit and FreshStats have
// to stay above it; otherwise the call would use strings that are not constructed yet.
const std::string FreshText = ProfileText(FreshStats);

// A state that is hard to carry through text: names with a quote, a line break and characters of
// three and four UTF-8 bytes, a missing name, both ends of the int range, and enumeration values
// given as bare numbers. Members left alone keep their defaults.
ProfileState FilledProfile() {
    ProfileState state;
    state.WalletState.Currencies.push_back(CurrencyState{"Co\"ins\n", CurrencyType::Soft, 120});
    state.WalletState.Currencies.push_back(
        CurrencyState{"\xE2\x82\xAC \xF0\x9F\x98\x80", CurrencyType::Hard, 50});
    state.WalletState.Currencies.push_back(
        CurrencyState{std::nullopt, static_cast<CurrencyType>(7), INT_MIN});
    state.Stats.CurrentGameLevel = 9;
    state.Stats.RandomLevels = {4, 1, 3};
    state.Stats.ShuffleLevels = true;
    state.Stats.SetInitialCurrency = true;
    state.Stats.ClaimedFreeCoins = true;
    state.Stats.AdditiveGameLevel = INT_MAX;
    state.Audio = Velto::Audio::AudioState{false, true};
    state.Inventory.Items.push_back(ItemState{1, 2, 3, 4, InventoryType::BallSkin});
    state.Inventory.Items.push_back(ItemState{5, 0, 0, 0, static_cast<InventoryType>(-3)});
    state.Version = 2;
    return state;
}

} // namespace

TEST(ProfileJsonReader, WriteReadWriteKeepsTheStateAndTheText) {
    // The default state covers the empty lists and the absent Audio, the filled one the opposite.
    for (const ProfileState& original : {ProfileState{}, FilledProfile()}) {
        const std::string text = ProfileJsonWriter::Write(original);
        const auto read = ProfileJsonReader::Read(text);
        ASSERT_TRUE(read.Ok()) << read.Error();
        ASSERT_TRUE(read.Value().has_value());
        EXPECT_EQ(*read.Value(), original);
        // Comparing the text as well catches a member that the state's own comparison might leave
        // out.
        EXPECT_EQ(ProfileJsonWriter::Write(*read.Value()), text);
    }
}

// null is a valid text that holds no profile, so it is a success with an empty value, not an
// error. Callers have to check both Ok and has_value before using the state.
TEST(ProfileJsonReader, NullTextGivesNoProfile) {
    for (const char* text : {"null", " \n null\t"}) {
        const auto read = ProfileJsonReader::Read(text);
        EXPECT_TRUE(read.Ok()) << read.Error();
        EXPECT_FALSE(read.Value().has_value()) << text;
    }
}

// Each accepted text is read and written again; the row gives the text the game would then save.
TEST(ProfileJsonReader, AcceptedTextsReadAsTheGameWouldSaveThem) {
    struct Row {
        const char* Case;
        std::string Input;
        std::string Written;
    };
    // Ends before OnboardingComplete; statsStored is the same text with that member added at its
    // default, false.
    const std::string statsWithoutOnboarding =
        R"({"CurrentGameLevel":5,"TutorialComplete":true,"RandomLevels":[3,1],"ShuffleLevels":true,)"
        R"("SetInitialCurrency":true,"AdditiveGameLevel":12,"ClaimedFreeCoins":true,"CurrentUnlockPercentage":7})";
    const std::string statsStored =
        R"({"CurrentGameLevel":5,"TutorialComplete":true,"RandomLevels":[3,1],"ShuffleLevels":true,)"
        R"("SetInitialCurrency":true,"AdditiveGameLevel":12,"ClaimedFreeCoins":true,"CurrentUnlockPercentage":7,)"
        R"("OnboardingComplete":false})";
    // Opens the root object and leaves it open. Either walletTail or a row's own text has to
    // supply the remaining members and the closing brace.
    const std::string wallet = R"({"WalletState":{"Currencies":[{"Name":"Coins","Type":0,"Amount":10}]})";
    const std::string walletTail = R"(,"Stats":)" + FreshStats +
                                   R"(,"Audio":null,"Inventory":{"Items":[]},"Outfit":)" + PlainOutfit +
                                   R"(,"Version":0})";
    // null depends on its place: a whole record or list reads as a fresh one, and null entries in
    // Currencies are dropped, so two nulls around Coins leave one entry. An Audio object with no
    // known member is not an absent Audio: it gives sound and music off and vibration on. Unknown
    // members are skipped with all they contain, so the Version 9 inside "G" does not replace the
    // 2 at the root. "stats" in lower case is unknown too, which is why its "x" for a number
    // raises no error.
    const Row rows[] = {
        {"empty object keeps every default", "{}", FreshText},
        {"missing member keeps its default", ProfileText(statsWithoutOnboarding), ProfileText(statsStored)},
        {"members in another order", R"({"Version":3,"Audio":{"UseMusic":true,"UseSfx":true},"Stats":{}})",
         ProfileText(FreshStats, R"({"UseSfx":true,"UseMusic":true,"UseVibration":true})", "3")},
        {"vibration switched off is kept",
         R"({"Audio":{"UseSfx":true,"UseMusic":false,"UseVibration":false}})",
         ProfileText(FreshStats, R"({"UseSfx":true,"UseMusic":false,"UseVibration":false})")},
        {"a saved outfit reads back",
         R"({"Outfit":{"Dress":3,"Shirt":2,"Pant":4,"Hat":true,"Watch":false,"Shoes":true}})",
         ProfileText(FreshStats, "null", "0",
                     R"({"Dress":3,"Shirt":2,"Pant":4,"Hat":true,"Watch":false,"Shoes":true})")},
        {"a partial outfit keeps the plain pieces", R"({"Outfit":{"Hat":true}})",
         ProfileText(FreshStats, "null", "0",
                     R"({"Dress":0,"Shirt":0,"Pant":0,"Hat":true,"Watch":false,"Shoes":false})")},
        {"missing Audio stays absent", R"({"Version":1})", ProfileText(FreshStats, "null", "1")},
        {"unknown string, number, float, bool, null, array and object members",
         R"({"A":"x","B":-4,"C":1.5e300,"D":true,"E":null,"F":[1,[{}],"s"],"G":{"Version":9,"H":{"I":[]}},"Version":2})",
         ProfileText(FreshStats, "null", "2")},
        {"unknown members inside nested records",
         R"({"WalletState":{"Future":[1],"Currencies":[{"Name":"Coins","Glow":{"x":1},"Type":0,"Amount":10}]},)"
         R"("Stats":{"NewFlag":"yes"},"Audio":{"Volume":0.5}})",
         wallet + R"(,"Stats":)" + FreshStats +
             R"(,"Audio":{"UseSfx":false,"UseMusic":false,"UseVibration":true},)"
             R"("Inventory":{"Items":[]},"Outfit":)" +
             PlainOutfit + R"(,"Version":0})"},
        {"names match case-sensitively", R"({"version":5,"stats":{"CurrentGameLevel":"x"}})", FreshText},
        {"null Audio and Name",
         R"({"WalletState":{"Currencies":[{"Name":null,"Type":1,"Amount":2}]},"Audio":null})",
         R"({"WalletState":{"Currencies":[{"Name":null,"Type":1,"Amount":2}]})" + walletTail},
        {"null records and lists read as fresh ones",
         R"({"WalletState":null,"Stats":{"RandomLevels":null},"Inventory":{"Items":null}})", FreshText},
        {"null entries of a record list hold nothing",
         R"({"WalletState":{"Currencies":[null,{"Name":"Coins","Type":0,"Amount":10},null]}})",
         wallet + walletTail},
        {"enumeration numbers without a named member",
         R"({"WalletState":{"Currencies":[{"Type":7}]},"Inventory":{"Items":[{"Type":0},{"Type":-2147483648}]}})",
         R"({"WalletState":{"Currencies":[{"Name":null,"Type":7,"Amount":0}]},"Stats":)" + FreshStats +
             R"(,"Audio":null,"Inventory":{"Items":[{"Id":0,"Level":0,"Amount":0,"Slot":0,"Type":0},)"
             R"({"Id":0,"Level":0,"Amount":0,"Slot":0,"Type":-2147483648}]},"Outfit":)" +
             PlainOutfit + R"(,"Version":0})"},
        {"ends of the 32-bit range", R"({"Stats":{"RandomLevels":[2147483647,-2147483648,-0]}})",
         ProfileText(
             R"({"CurrentGameLevel":0,"TutorialComplete":false,"RandomLevels":[2147483647,-2147483648,0],)"
             R"("ShuffleLevels":false,"SetInitialCurrency":false,"AdditiveGameLevel":0,)"
             R"("ClaimedFreeCoins":false,"CurrentUnlockPercentage":0,"OnboardingComplete":false})")},
        {"escapes in any JSON form are written back in the save's form",
         R"({"WalletState":{"Currencies":[{"Name":"\u00e9\/\u0041\ud83d\ude00\u007f","Type":0,"Amount":0}]}})",
         R"({"WalletState":{"Currencies":[{"Name":"\u00E9/A\uD83D\uDE00\u007F","Type":0,"Amount":0}]})" +
             walletTail},
        {"raw UTF-8 in a string", "{\"WalletState\":{\"Currencies\":[{\"Name\":\"G\xC3\xA9m\",\"Type\":1}]}}",
         R"({"WalletState":{"Currencies":[{"Name":"G\u00E9m","Type":1,"Amount":0}]})" + walletTail},
        {"whitespace around tokens", " {\n\t\"Version\" : 4 }\r\n", ProfileText(FreshStats, "null", "4")},
    };
    for (const Row& row : rows) {
        const auto read = ProfileJsonReader::Read(row.Input);
        ASSERT_TRUE(read.Ok()) << row.Case << ": " << read.Error();
        ASSERT_TRUE(read.Value().has_value()) << row.Case;
        EXPECT_EQ(ProfileJsonWriter::Write(*read.Value()), row.Written) << row.Case;
    }
}

// A message begins with the path to the value, where $ is the root, a dot leads to a member and
// [1] is the second entry of a list. It then says what was expected and what was found.
TEST(ProfileJsonReader, RefusedTextsNameThePathAndTheValue) {
    struct Row {
        const char* Case;
        std::string Input;
        std::string ErrorPart;
    };
    // Numbers are judged by form as well as size: 1e2 is whole in value but is read as the
    // fraction type, hence "found 100.0". 4294967297 is 2^32 + 1 and would turn into a
    // valid-looking 1 if it were cut to 32 bits before the range check. Unlike null among the
    // currencies, null among plain numbers is refused. In the last row the quote and 59 letters
    // make 60 characters, and then the value is cut.
    const Row rows[] = {
        {"null int", R"({"Version":null})",
         "$.Version: expected a whole number from -2147483648 to 2147483647, "
         "found null"},
        {"null bool", R"({"Stats":{"TutorialComplete":null}})",
         "$.Stats.TutorialComplete: expected true or false"},
        {"null enumeration", R"({"WalletState":{"Currencies":[{"Type":null}]}})",
         "$.WalletState.Currencies[0].Type: expected a whole number"},
        {"null int in a list", R"({"Stats":{"RandomLevels":[1,null]}})",
         "$.Stats.RandomLevels[1]: expected a whole"},
        {"string for an int", R"({"Stats":{"CurrentGameLevel":"3"}})",
         R"($.Stats.CurrentGameLevel: expected a whole number from -2147483648 to 2147483647, found "3")"},
        {"fraction for an int", R"({"Version":1.5})", "$.Version: expected a whole number"},
        {"exponent for an int", R"({"Version":1e2})", "found 100.0"},
        {"bool for an int", R"({"Inventory":{"Items":[{"Slot":true}]}})",
         "$.Inventory.Items[0].Slot: expected a "},
        {"number for a bool", R"({"Audio":{"UseSfx":1}})", "$.Audio.UseSfx: expected true or false, found 1"},
        {"string for a bool", R"({"Stats":{"ShuffleLevels":"true"}})", R"(found "true")"},
        {"number for a string", R"({"WalletState":{"Currencies":[{"Name":5}]}})",
         "$.WalletState.Currencies[0].Name: expected a string or null, found 5"},
        {"object for a list", R"({"Stats":{"RandomLevels":{}}})",
         "$.Stats.RandomLevels: expected an array, found {}"},
        {"array for a record", R"({"Audio":[]})", "$.Audio: expected an object, found []"},
        {"number for a list entry record", R"({"Inventory":{"Items":[{},3]}})",
         "$.Inventory.Items[1]: expected an object"},
        {"array at the root", "[]", "$: expected an object, found []"},
        {"string at the root", R"("profile")", R"($: expected an object, found "profile")"},
        {"just above the int range", R"({"Version":2147483648})",
         "$.Version: expected a whole number from "
         "-2147483648 to 2147483647, found 2147483648"},
        {"just below the int range", R"({"Version":-2147483649})", "found -2147483649"},
        {"enumeration above the int range", R"({"Inventory":{"Items":[{"Type":4294967297}]}})",
         "$.Inventory.Items[0].Type: expected a whole number"},
        {"beyond 64 bits", R"({"Version":123456789012345678901234567890})",
         "$.Version: expected a whole number"},
        {"long values are cut short in the message", R"({"Version":")" + std::string(5000, 'x') + R"("})",
         "\"" + std::string(59, 'x') + "..."},
    };
    for (const Row& row : rows) {
        const auto read = ProfileJsonReader::Read(row.Input);
        EXPECT_FALSE(read.Ok()) << row.Case;
        // A failed read must not offer a half-filled state either.
        EXPECT_FALSE(read.HasValue()) << row.Case;
        EXPECT_NE(read.Error().find(row.ErrorPart), std::string::npos) << row.Case << ": " << read.Error();
    }
}

TEST(ProfileJsonReader, TextThatIsNotJsonIsRefused) {
    // Mostly near misses that a lenient parser would take: a comma too many, a second value after
    // the first, single quotes, a leading zero, a number too large for a double, a byte that is
    // not UTF-8, half a surrogate pair and a raw line break in a string. The last row gives its
    // length, 14, because the text has 13 characters and the zero byte after them would otherwise
    // end the string unseen.
    const std::string rows[] = {
        "",
        "{",
        R"({"Version":1,})",
        R"({"Version":1} {})",
        "{'Version':1}",
        R"({"Version":NaN})",
        R"({"Version":1e400})",
        R"({"Version":01})",
        "{\"WalletState\":{\"Currencies\":[{\"Name\":\"\xFF\"}]}}",
        R"({"WalletState":{"Currencies":[{"Name":"\ud800"}]}})",
        "{\"WalletState\":{\"Currencies\":[{\"Name\":\"a\nb\"}]}}",
        "nul",
        std::string("{\"Version\":1}\0", 14),
    };
    for (const std::string& text : rows) {
        const auto read = ProfileJsonReader::Read(text);
        EXPECT_FALSE(read.Ok()) << text;
        EXPECT_FALSE(read.HasValue()) << text;
        EXPECT_NE(read.Error().find("not valid JSON"), std::string::npos) << text << ": " << read.Error();
    }
}

TEST(ProfileJsonReader, DeepOrHugeTextEndsWithAnError) {
    // A depth of 3 gives {"Future":[[]]}: the root object and two arrays. The depth has to be at
    // least 1, since 0 would wrap around in the unsigned subtraction.
    const auto nested = [](size_t depth) {
        // depth counts the root object too.
        return R"({"Future":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    // Exactly at the limit is still accepted. The nesting sits in an unknown member, so the pair
    // of checks also shows that skipped content counts towards the depth.
    EXPECT_TRUE(ProfileJsonReader::Read(nested(ProfileJsonReader::MaxDepth)).Ok());

    const auto tooDeep = ProfileJsonReader::Read(nested(ProfileJsonReader::MaxDepth + 1));
    EXPECT_NE(tooDeep.Error().find("nesting deeper than 64"), std::string::npos) << tooDeep.Error();

    // None of these brackets is closed, yet the error has to be about depth: the limit must stop
    // the read long before the end of the text, where the missing brackets would show.
    const auto veryDeep = ProfileJsonReader::Read(std::string(500000, '['));
    EXPECT_NE(veryDeep.Error().find("nesting deeper"), std::string::npos) << veryDeep.Error();

    // The name alone is as long as the whole text may be, so the JSON around it takes the text
    // over the limit.
    const std::string giantName = R"({"WalletState":{"Currencies":[{"Name":")" +
                                  std::string(ProfileJsonReader::MaxTextBytes, 'x') + R"("}]}})";
    const auto giant = ProfileJsonReader::Read(giantName);
    EXPECT_NE(giant.Error().find("larger than the limit"), std::string::npos) << giant.Error();

    // The parser quotes the string it was reading; the message shows only its end, where the fault is.
    const std::string brokenGiant =
        R"({"WalletState":{"Currencies":[{"Name":")" + std::string(500000, 'x') + "\xFF\"}]}}";
    // The text has to be smaller than MaxTextBytes to get this far; with a limit below about
    // 500000 bytes the size error would come instead of the parser's.
    const auto broken = ProfileJsonReader::Read(brokenGiant);
    EXPECT_NE(broken.Error().find("not valid JSON"), std::string::npos) << broken.Error().substr(0, 300);
    // Holds the message to a bounded length although the faulty string has half a million
    // characters. The failure output is cut to 300 for the same reason.
    EXPECT_LT(broken.Error().size(), 400u) << broken.Error().substr(0, 300);
}
