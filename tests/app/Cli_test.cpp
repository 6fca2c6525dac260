/*
 * Runs the pello program as its users do and checks its exit status and output for the profile and
 * config commands. The profile tests write a save straight into a temporary folder's key-value
 * store, let the program act on that folder, and for a reset open the store again to see what is
 * left. The config tests check shipped assets as they are and then altered copies, so the assets
 * themselves are not touched. Text and hash are stored as separate keys, which lets a test pair a
 * text with a hash that does not belong to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OutputLines.hpp"
#include "PelloProcess.hpp"
#include "TempFolder.hpp"
#include "platform/storage/SqliteKeyValueStore.hpp"
#include "player/Encryption.hpp"
#include "player/ProfileJsonWriter.hpp"
#include "player/ProfileState.hpp"

namespace {

using Outcome = PelloOutcome;

// The hash is taken as given and not computed here, so callers can store a pair that does not
// match. A failed assertion leaves only this helper, and the calling test runs on with its failure
// recorded.
void StoreProfile(const std::string& folder, const std::string& text, const std::string& hash) {
    Engine::SqliteKeyValueStore store(folder);
    store.Set("profile_data", text);
    store.Set("profile_hash", hash);
    // The save has to reach the folder before the helper returns, because the program reads it
    // from its own process.
    ASSERT_TRUE(store.Save().Ok());
}

TEST(Cli, VersionAndHelpNameTheCommands) {
    Outcome version = RunPello("--version");
    EXPECT_EQ(version.Exit, 0);
    EXPECT_NE(version.Output.find("pello 0."), std::string::npos);
    Outcome help = RunPello("--help");
    EXPECT_EQ(help.Exit, 0);
    EXPECT_NE(help.Output.find("profile"), std::string::npos);
    EXPECT_NE(help.Output.find("config"), std::string::npos);
}

// The steps build on one folder: no save, a valid one, an edited one, a declined reset and a
// confirmed reset. Their order matters, since each starts from what the one before left behind.
TEST(Cli, ProfileVerifyShowAndResetFollowTheStoredSave) {
    TempFolder folder;
    std::string dataDir = "--data-dir '" + folder.Path() + "'";
    EXPECT_EQ(RunPello("profile verify " + dataDir).Exit, 1) << "no stored profile";

    Velto::Player::ProfileState state;
    state.Stats.AdditiveGameLevel = 7;
    std::string text = Velto::Player::ProfileJsonWriter::Write(state);
    StoreProfile(folder.Path(), text, Velto::Player::Encryption::GenerateHashString(text));
    EXPECT_EQ(RunPello("profile verify " + dataDir).Exit, 0);
    Outcome shown = RunPello("profile show " + dataDir);
    EXPECT_EQ(shown.Exit, 0);
    EXPECT_NE(shown.Output.find("\"AdditiveGameLevel\": 7"), std::string::npos) << shown.Output;

    // One changed character is enough to fail the check.
    std::string edited = text;
    // The level of 7 set above guarantees that the text holds a 7. Which 7 is changed does not
    // matter, because the hash covers the whole text.
    edited[edited.find("7")] = '8';
    // The hash is still that of the unedited text, which is what makes the pair invalid.
    StoreProfile(folder.Path(), edited, Velto::Player::Encryption::GenerateHashString(text));
    EXPECT_EQ(RunPello("profile verify " + dataDir).Exit, 1);

    EXPECT_EQ(RunPello("profile reset " + dataDir, "n\\n").Exit, 1) << "declining keeps the save";
    EXPECT_EQ(RunPello("profile reset --yes " + dataDir).Exit, 0);
    // The store is opened only after the reset has finished, so it shows what the other process
    // left in the folder.
    Engine::SqliteKeyValueStore after(folder.Path());
    EXPECT_FALSE(after.Has("profile_data"));
    EXPECT_FALSE(after.Has("profile_hash"));
}

// What show says about the hash is what the game would do with the save; reset takes a typed yes.
TEST(Cli, ProfileShowJudgesTheHashAndResetDeletesBothKeysOnAYes) {
    TempFolder folder;
    std::string dataDir = "--data-dir '" + folder.Path() + "'";
    Velto::Player::ProfileState state;
    state.Stats.CurrentGameLevel = 4;
    std::string text = Velto::Player::ProfileJsonWriter::Write(state);
    std::string hash = Velto::Player::Encryption::GenerateHashString(text);
    StoreProfile(folder.Path(), text, hash);
    Outcome valid = RunPello("profile show " + dataDir);
    EXPECT_EQ(valid.Exit, 0);
    EXPECT_NE(valid.Output.find("Hash (\"profile_hash\"): valid"), std::string::npos) << valid.Output;

    std::string edited = text;
    // A space before the last character changes the hashed text but leaves the level's entry as it
    // was, so the output can still be searched for the level of 4 below.
    edited.insert(edited.size() - 1, " ");
    StoreProfile(folder.Path(), edited, hash);
    Outcome tampered = RunPello("profile show " + dataDir);
    // Showing a save with a wrong hash still succeeds and only reports it, whereas verify ends
    // with 1 for such a save.
    EXPECT_EQ(tampered.Exit, 0);
    EXPECT_NE(tampered.Output.find("Hash (\"profile_hash\"): INVALID"), std::string::npos) << tampered.Output;
    EXPECT_NE(tampered.Output.find("\"CurrentGameLevel\": 4"), std::string::npos) << tampered.Output;

    Outcome reset = RunPello("profile reset " + dataDir, "y\\n");
    EXPECT_EQ(reset.Exit, 0) << reset.Output;
    Engine::SqliteKeyValueStore after(folder.Path());
    EXPECT_FALSE(after.Has("profile_data"));
    EXPECT_FALSE(after.Has("profile_hash"));
    // An empty folder is no failure for show either, though verify answers 1 there.
    Outcome empty = RunPello("profile show " + dataDir);
    EXPECT_EQ(empty.Exit, 0);
    EXPECT_NE(empty.Output.find("No profile is stored."), std::string::npos) << empty.Output;
}

TEST(Cli, ADataFolderGivenBeforeACommandIsRefusedBeforeTheCommandActs) {
    TempFolder folder;
    Velto::Player::ProfileState state;
    std::string text = Velto::Player::ProfileJsonWriter::Write(state);
    StoreProfile(folder.Path(), text, Velto::Player::Encryption::GenerateHashString(text));
    // The folder belongs to the window run; the command would have reset the default folder instead.
    Outcome misplaced = RunPello("--data-dir '" + folder.Path() + "' profile reset --yes");
    EXPECT_EQ(misplaced.Exit, 64);
    EXPECT_NE(misplaced.Output.find("after the command"), std::string::npos) << misplaced.Output;
    // The save in this folder would also survive a reset of the default folder, so the absence of
    // this word is what shows that the command did not act.
    EXPECT_EQ(misplaced.Output.find("Deleted"), std::string::npos) << misplaced.Output;
    EXPECT_TRUE(Engine::SqliteKeyValueStore(folder.Path()).Has("profile_data"));
}

// The failing case here is a path with no file behind it; faults inside an asset are the subject
// of the next test.
TEST(Cli, ConfigCheckAcceptsTheDefaultAssetAndNamesEveryProblemOfABrokenOne) {
    std::string asset = std::string(PELLO_ASSETS) + "/data/game_data.json";
    Outcome good = RunPello("config check '" + asset + "'");
    EXPECT_EQ(good.Exit, 0) << good.Output;
    EXPECT_NE(good.Output.find("ok"), std::string::npos);

    Outcome missing = RunPello("config check /no/such/file.json");
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_NE(missing.Output.find("/no/such/file.json"), std::string::npos) << missing.Output;
}

// The three faults an author most often makes, in one copy of the default asset: the command names each
// with the file, its field and the offending value, one a line, and nothing else.
TEST(Cli, ConfigCheckNamesAllThreeProblemsOfABrokenCopyOfTheDefaultAsset) {
    std::string asset = std::string(PELLO_ASSETS) + "/data/game_data.json";
    // With exceptions turned off, a text that does not parse gives a discarded value, which the
    // next assertion catches because it is no object.
    nlohmann::json tree = nlohmann::json::parse(TempFolder::ReadBytes(asset), nullptr, false);
    ASSERT_TRUE(tree.is_object()) << asset;
    tree["Level"]["Levels"] = nlohmann::json::array();
    // Random cycling over no levels would be a fourth problem; the copy keeps to the three.
    tree["CycleLevelsRandomly"] = false;
    // This is a reference into the tree, so taking out the entry for White changes the copy that
    // is written below. The secret level still asks for White, and that dangling use is the second
    // fault.
    nlohmann::json& colours = tree["Colours"]["Colours"];
    for (size_t i = 0; i < colours.size(); ++i)
        if (colours[i]["PaintColorType"] == "White")
            colours.erase(i);
    // The expected path further down names exactly this place, so the test stops here if the
    // asset's first secret level no longer begins with White.
    ASSERT_EQ(tree["SecretLevel"]["Levels"][0]["PaintColors"][0], "White");
    tree["FreeIcon"] = "icon_free_typo";
    TempFolder folder;
    std::string broken = folder / "game_data.json";
    TempFolder::WriteBytes(broken, tree.dump(2));

    Outcome checked = RunPello("config check '" + broken + "'");

    EXPECT_EQ(checked.Exit, 1) << checked.Output;
    std::vector<std::string> lines = Lines(checked.Output);
    // Exactly three lines, together with the search for each expected problem below, leave no room
    // for a further complaint.
    ASSERT_EQ(lines.size(), 3u) << checked.Output;
    const char* expected[][2] = {{"$.Level.Levels:", "the level list is empty"},
                                 {"$.SecretLevel.Levels[0].PaintColors[0]:", "\"White\" has no entry"},
                                 {"$.FreeIcon:", "unknown picture \"icon_free_typo\""}};
    for (const auto& [path, message] : expected) {
        // The problems may come in any order; a line counts when it begins with the file and the
        // field's path and holds the message somewhere.
        bool named = false;
        for (const std::string& line : lines)
            named = named ||
                    (line.rfind(broken + ": " + path, 0) == 0 && line.find(message) != std::string::npos);
        EXPECT_TRUE(named) << path << " " << message << " not in:\n" << checked.Output;
    }
}

// Every shipped settings file passes under its own schema, and a broken copy is refused for what it is.
TEST(Cli, ConfigCheckKnowsEachShippedSettingsFile) {
    for (const char* name : {"settings/publisher_kit.json", "settings/sdk_defaults.json",
                             "data/game_data.json", "data/sdk_data.json"}) {
        SCOPED_TRACE(name);
        std::string asset = std::string(PELLO_ASSETS) + "/" + name;
        Outcome good = RunPello("config check '" + asset + "'");
        EXPECT_EQ(good.Exit, 0) << good.Output;
        EXPECT_EQ(good.Output, "ok\n");

        TempFolder folder;
        // Only the file name is kept, so settings/publisher_kit.json becomes publisher_kit.json,
        // and the check has to know the file without its folder.
        std::string copy = folder / std::filesystem::path(name).filename().string();
        std::string text = TempFolder::ReadBytes(asset);
        // The extra field goes in right after the first brace. Its trailing comma joins it to the
        // fields that follow, so the copy stays valid JSON and is refused for the unknown field
        // alone.
        TempFolder::WriteBytes(copy, text.insert(text.find('{') + 1, "\"Surplus\": 1,"));
        Outcome broken = RunPello("config check '" + copy + "'");
        EXPECT_EQ(broken.Exit, 1) << broken.Output;
        EXPECT_NE(broken.Output.find("$.Surplus"), std::string::npos) << broken.Output;
    }
}

// A stored text that is not JSON, with bytes that are not UTF-8, is shown escaped rather than stopping
// the command.
TEST(Cli, ProfileShowPrintsAnyStoredBytesEscaped) {
    TempFolder folder;
    // The byte C3 opens a two-byte UTF-8 sequence that 28, a plain bracket, cannot continue; FF
    // never occurs in UTF-8, and 01 is a control character. The object is also never closed, so
    // the text is no JSON.
    const std::string text = std::string("{\"Name\":\"") + "\xC3\x28\xFF\x01\"\\" + "\"";
    StoreProfile(folder.Path(), text, "not-a-hash");
    Outcome shown = RunPello("profile show --data-dir '" + folder.Path() + "'");
    EXPECT_EQ(shown.Exit, 0) << shown.Output;
    // The doubled backslashes stand for single ones in the output: the bad bytes appear as escapes
    // of four characters, while the bracket between them is printed as itself.
    EXPECT_NE(shown.Output.find("\\xC3(\\xFF\\x01"), std::string::npos) << shown.Output;
    EXPECT_NE(shown.Output.find("INVALID"), std::string::npos) << shown.Output;
}

} // namespace
