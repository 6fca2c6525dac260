/*
 * Runs the profile component through loading, saving, remote replacement and destruction against
 * an in-memory store. Most tests fill the store first, then create the profile, because loading
 * happens during creation, and afterwards compare the state, the stored keys, the notices and the
 * log lines. A stored text counts only together with a matching hash. Saves are triggered by
 * pausing, quitting, SaveLocal or LoadRemote, and tests that look only at later notices clear
 * Events first to drop the one from loading.
 */
#include <gtest/gtest.h>

#include "ProfileTestSupport.hpp"
#include "player/ProfileMigrator.hpp"

using namespace Velto::Player;
using Engine::LogLevel;

namespace {

// A std::string rather than a literal, so that Tag + "..." joins the prefix and the message.
const std::string Tag = Profile::DebugTag;

std::string TextOf(const ProfileState& state) {
    return ProfileJsonWriter::Write(state);
}

TEST_F(ProfileTest, AFirstRunStartsTheInitialProfileAndWritesNothingUntilPaused) {
    for (bool verbose : {true, false}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        Restart();
        // Taken after Restart, which installs a new store; a reference from the previous pass
        // would not refer to it.
        auto& store = Store();
        Profile& profile = CreateProfile(verbose);
        EXPECT_TRUE(profile.IsInit());
        EXPECT_EQ(profile.State(), Initial());
        EXPECT_EQ(Events, std::vector<std::string>{"load " + TextOf(Initial())});
        EXPECT_EQ(Logs.Count(LogLevel::Info, Tag + "Init new game save"), verbose ? 1 : 0);
        // Running frames shows that time passing alone does not trigger a save.
        Runner->RunFrames(3);
        EXPECT_EQ(store.SaveCount(), 0);
        EXPECT_FALSE(store.Has(Profile::DataKey));

        // State() gives access to the live profile, so this edit needs no further call to be part
        // of the next save.
        profile.State().Stats.AdditiveGameLevel = 2;
        Runtime->SendApplicationPause(true);
        EXPECT_EQ(store.SaveCount(), 1);
        std::string text = TextOf(profile.State());
        EXPECT_EQ(store.GetSaved(Profile::DataKey), text);
        EXPECT_TRUE(Encryption::VerifyHash(text, store.GetSaved(Profile::HashKey).value_or("")));
        Runtime->SendApplicationPause(false);
        EXPECT_EQ(store.SaveCount(), 1) << "resuming saves nothing";
        Runtime->Quit();
        EXPECT_EQ(store.SaveCount(), 2);
        // Two lines for two saves, one from the pause and one from quitting.
        EXPECT_EQ(Logs.Count(LogLevel::Info, Tag + " Save local data."), verbose ? 2 : 0);
        if (!verbose) {
            EXPECT_EQ(Logs.Lines().size(), 0u);
        }
    }
}

TEST_F(ProfileTest, AStoredProfileWithAValidHashIsTakenAsItIs) {
    StoreSave(Played());
    Profile& profile = CreateProfile(true);
    EXPECT_TRUE(profile.IsInit());
    EXPECT_EQ(profile.State(), Played());
    EXPECT_EQ(Events, std::vector<std::string>{"load " + TextOf(Played())});
    EXPECT_EQ(Logs.Count(LogLevel::Info, Tag + "Init existing local save."), 1);
    EXPECT_EQ(Logs.Count(LogLevel::Info, "Init new game save"), 0);
    // The migrator holds the address of the profile's own state, not a copy, so its changes show
    // up in the profile directly.
    EXPECT_EQ(ProfileMigrator::GetProfileState(), &profile.State());
    EXPECT_EQ(ProfileMigrator::GetJsonData()["Stats"]["AdditiveGameLevel"], 12);
}

// Saves damaged on disk or edited by hand: each is refused, both keys go, the initial profile is used.
TEST_F(ProfileTest, TruncatedAndFlippedSavesAreRejectedAndCleared) {
    const std::string text = TextOf(Played());
    const std::string hash = Encryption::GenerateHashString(text);
    // Flipping the lowest bit keeps the length and usually gives another printable character: '5'
    // (0x35) becomes '4' (0x34), so the amount 250 turns into 240. That is still well-formed JSON,
    // so only the hash can reveal the change.
    auto flipped = [](std::string s, size_t at) {
        s[at] = static_cast<char>(s[at] ^ 0x01);
        return s;
    };
    struct Case {
        const char* Name;
        std::string Text, Hash;
    };
    const Case cases[] = {
        {"text truncated by one byte", text.substr(0, text.size() - 1), hash},
        {"text truncated to half", text.substr(0, text.size() / 2), hash},
        {"bit flipped in a number", flipped(text, text.find("250") + 1), hash},
        {"bit flipped in a member name", flipped(text, 3), hash},
        {"a space added", text + " ", hash},
        {"hash truncated", text, hash.substr(0, 20)},
        {"bit flipped in the hash", text, flipped(hash, 7)},
        {"hash of another text", text, Encryption::GenerateHashString(TextOf(Initial()))},
        {"hash that is not Base64", text, "%%%%not-base-64%%%%%%%%%%%%%"},
    };
    // The flag may change only what is logged; clearing the keys and falling back to the initial
    // profile must be the same in both passes.
    for (bool verbose : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (verbose ? ", verbose" : ", quiet"));
            Restart();
            auto& store = Store();
            store.Set(Profile::DataKey, c.Text);
            store.Set(Profile::HashKey, c.Hash);
            Profile& profile = CreateProfile(verbose);
            EXPECT_EQ(profile.State(), Initial());
            EXPECT_TRUE(profile.IsInit());
            EXPECT_FALSE(store.Has(Profile::DataKey));
            EXPECT_FALSE(store.Has(Profile::HashKey));
            EXPECT_EQ(Events, std::vector<std::string>{"load " + TextOf(Initial())});
            if (verbose) {
                EXPECT_EQ(
                    Logs.Count(LogLevel::Warning, Tag + "Profile Hash key is invalid! Data will be cleared."),
                    1);
                EXPECT_EQ(Logs.Count(LogLevel::Info, Tag + "Init new game save"), 1);
                // Exactly the warning and the new-game line; a further message from reading the
                // rejected text would break this count.
                EXPECT_EQ(Logs.Lines().size(), 2u);
            } else {
                EXPECT_EQ(Logs.Lines().size(), 0u);
            }
        }
    }
}

// Unlike a hash that does not match, these cases must not delete anything or log a warning. A
// missing or empty half means there is nothing to check, and a text that passes the check but
// holds no usable profile is kept as well.
TEST_F(ProfileTest, OnlyOneKeyOrAnUnreadableCheckedTextGivesANewProfileAndKeepsTheKeys) {
    const std::string unreadable = R"({"Version":"one"})";
    struct Case {
        const char* Name;
        // Optional, so that a key that is absent can be told apart from one holding an empty
        // string, as in the empty hash row.
        std::optional<std::string> Text, Hash;
        int Errors;
    };
    // Only the last row logs an error: its hash matches, but Version holds a string where a number
    // is needed. A checked "null" simply counts as no profile.
    const Case cases[] = {
        {"text without hash", TextOf(Played()), std::nullopt, 0},
        {"hash without text", std::nullopt, Encryption::GenerateHashString(TextOf(Played())), 0},
        {"empty hash", TextOf(Played()), "", 0},
        {"checked null", "null", Encryption::GenerateHashString("null"), 0},
        {"checked but unreadable", unreadable, Encryption::GenerateHashString(unreadable), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        auto& store = Store();
        if (c.Text)
            store.Set(Profile::DataKey, *c.Text);
        if (c.Hash)
            store.Set(Profile::HashKey, *c.Hash);
        Profile& profile = CreateProfile(true);
        EXPECT_EQ(profile.State(), Initial());
        EXPECT_TRUE(profile.IsInit());
        // Get returns an optional, so this comparison also proves that a key absent before loading
        // is still absent.
        EXPECT_EQ(store.Get(Profile::DataKey), c.Text) << "left until the next save overwrites it";
        EXPECT_EQ(store.Get(Profile::HashKey), c.Hash);
        EXPECT_EQ(Logs.Count(LogLevel::Warning), 0);
        EXPECT_EQ(Logs.Count(LogLevel::Info, Tag + "Init new game save"), 1);
        EXPECT_EQ(Logs.Count(LogLevel::Error), c.Errors);
        if (c.Errors > 0) {
            EXPECT_TRUE(Logs.Contains(LogLevel::Error, "Version"));
        }
    }
}

TEST_F(ProfileTest, SavingAnnouncesTheSaveThenTheChangeAndRepeatsItselfExactly) {
    Profile& profile = CreateProfile(false);
    profile.State().Stats.TutorialComplete = true;
    Events.clear();
    profile.SaveLocal();
    std::string text = TextOf(profile.State());
    EXPECT_EQ(Events, (std::vector<std::string>{"save " + text, "change"}));
    // Copied out, because the next save writes the same keys again.
    std::string firstText = *Store().GetSaved(Profile::DataKey);
    std::string firstHash = *Store().GetSaved(Profile::HashKey);
    profile.SaveLocal();
    // The second save is not skipped although nothing changed, and both its text and its hash must
    // match the first.
    EXPECT_EQ(Store().SaveCount(), 2);
    EXPECT_EQ(*Store().GetSaved(Profile::DataKey), firstText);
    EXPECT_EQ(*Store().GetSaved(Profile::HashKey), firstHash);
    EXPECT_EQ(Events.size(), 4u);
    EXPECT_EQ(Logs.Lines().size(), 0u);
}

// A device store whose disk refuses writes until told otherwise.
class RefusingStore final : public Engine::IKeyValueStore {
public:
    std::optional<std::string> Get(const std::string& key) const override { return Values.Get(key); }
    void Set(const std::string& key, const std::string& value) override { Values.Set(key, value); }
    bool Has(const std::string& key) const override { return Values.Has(key); }
    void Delete(const std::string& key) override { Values.Delete(key); }
    // While refusing, earlier Set calls remain in Values but are not committed, so a failed save
    // leaves GetSaved unchanged.
    Engine::Status Save() override {
        return Accepting ? Values.Save() : Engine::Status::Failure("the disk refuses writes");
    }
    bool Accepting = false;
    Engine::MemoryKeyValueStore Values;
};

TEST_F(ProfileTest, ASaveTheStoreRefusesIsReportedAndNotAnnounced) {
    // Must come before CreateProfile, which already reads from the installed store. The fixture's
    // Store() still refers to the store it installed itself, so this test uses its own reference.
    auto& store = Runtime->Service<Engine::KeyValueStorage>().Install(std::make_unique<RefusingStore>());
    Profile& profile = CreateProfile(true);
    Events.clear();
    Runtime->SendApplicationPause(true);
    EXPECT_TRUE(Events.empty()) << "nothing was saved, so nothing is announced as saved";
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, Tag + "The profile could not be written"));
    EXPECT_EQ(Logs.Count(LogLevel::Info, "Save local data."), 0);
    store.Accepting = true;
    // Quitting saves again, which shows that the refused attempt neither lost the state nor
    // stopped later saves.
    Runtime->Quit();
    EXPECT_EQ(store.Values.GetSaved(Profile::DataKey), TextOf(profile.State()));
    EXPECT_EQ(Events, (std::vector<std::string>{"save " + TextOf(profile.State()), "change"}));
}

TEST_F(ProfileTest, RemoteTextReplacesTheProfileWhenItReadsAndIsSavedEitherWay) {
    StoreSave(Initial());
    Profile& profile = CreateProfile(true);
    // Remembered to check that remote data is copied into the existing state object; the migrator
    // keeps a pointer to it, which a replaced object would leave dangling.
    ProfileState* kept = &profile.State();
    struct Case {
        const char* Name;
        std::string Remote;
        ProfileState Expected;
        bool Mapped;
    };
    ProfileState other = Played();
    other.Stats.CurrentGameLevel = 9;
    // The rows share one profile and depend on their order: the three unreadable texts expect
    // Played() because the first row put it there. The last row shows that a readable text is
    // still accepted after them.
    const Case cases[] = {
        {"a profile", TextOf(Played()), Played(), true},
        {"empty text", "", Played(), false},
        {"null", "null", Played(), false},
        {"not a profile", "[1,2]", Played(), false},
        {"another profile", TextOf(other), other, true},
    };
    // Starts from the current count because StoreSave has already saved once.
    int saves = Store().SaveCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Logs.Clear();
        Events.clear();
        profile.LoadRemote(c.Remote);
        EXPECT_EQ(profile.State(), c.Expected);
        EXPECT_EQ(&profile.State(), kept);
        // One save per call, even if the remote text was unusable; the current profile is then
        // written again.
        EXPECT_EQ(Store().SaveCount(), ++saves);
        EXPECT_EQ(Store().GetSaved(Profile::DataKey), TextOf(c.Expected));
        EXPECT_TRUE(Encryption::VerifyHash(TextOf(c.Expected), *Store().GetSaved(Profile::HashKey)));
        EXPECT_EQ(Logs.Count(LogLevel::Info, Tag + "Remote Data Mapped Correctly."), c.Mapped ? 1 : 0);
        EXPECT_EQ(Events, (std::vector<std::string>{"save " + TextOf(c.Expected), "change"}))
            << "no load notice";
    }
}

TEST_F(ProfileTest, InitLoadsTheStoreAgain) {
    Profile& profile = CreateProfile(true);
    // Filled after creation, so the profile in memory still holds the initial state until Init
    // reads the store.
    StoreSave(Played());
    Events.clear();
    profile.Init();
    EXPECT_EQ(profile.State(), Played());
    EXPECT_EQ(Events, std::vector<std::string>{"load " + TextOf(Played())});
}

TEST_F(ProfileTest, TheMigratorWorksOnTheProfileInUseAndForgetsItWhenTheProfileGoes) {
    StoreSave(Played());
    Profile& profile = CreateProfile(false);
    ProfileMigrator::MigrateToVersion2();
    EXPECT_EQ(profile.State().Version, 2);
    ProfileMigrator::ClearGameInProgress(5);
    EXPECT_EQ(profile.State().Version, 5);
    // Destroying the object ends the life of the state the migrator points to, so the pointer has
    // to be reset to null with it.
    Engine::DestroyImmediate(&profile.GetGameObject());
    EXPECT_EQ(ProfileMigrator::GetProfileState(), nullptr);
    // With no profile left, the call must report an error instead of following the pointer, and it
    // does so even though the profile was created quiet.
    ProfileMigrator::MigrateToVersion2();
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "ProfileMigrator"));
}

} // namespace
