#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ProfileTestSupport.hpp"
#include "core/GameIdentity.hpp"

using namespace Velto::Player;
using Engine::LogLevel;

namespace {

struct KeyCase {
    const char* Name;
    const char* KeyFileContent; // nullptr: no key file at all
    const char* Reason;
};

// The key is read once per process, so each case runs in a process of its own, started afresh, in which
// nothing has asked for the key before the case points the asset folder elsewhere.
class ProfileKeyUnavailableTest : public ProfileTest {
protected:
    ProfileKeyUnavailableTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    std::string RunWithoutKey(const KeyCase& c, const std::string& text, const std::string& hash,
                              const std::string& key);
};

// A save made with the game's key, hashed without going through the game's own keyed context. Unused
// where the build cannot start a child process (the page's tests), which skip the case.
[[maybe_unused]] std::pair<std::string, std::string> GoodSave() {
    ProfileState state;
    state.Stats.AdditiveGameLevel = 30;
    std::string text = ProfileJsonWriter::Write(state);
    Engine::Result<std::string> setting =
        Encryption::ReadKeySetting(Velto::Core::GameIdentity::AssetPath(Encryption::KeySettingPath));
    auto digest = Encryption::HmacSha1(setting.HasValue() ? setting.Value() : "", text);
    return {text, digest ? Encryption::ToBase64(digest->data(), digest->size()) : ""};
}

// Runs in the fresh process: points the asset folder at a bad setting, then plays a load and a save.
// Returns what went wrong, empty when nothing did.
std::string ProfileKeyUnavailableTest::RunWithoutKey(const KeyCase& c, const std::string& text,
                                                     const std::string& hash, const std::string& key) {
    std::string problems;
    auto check = [&](bool ok, const char* what) {
        if (!ok)
            problems += std::string(what) + "; ";
    };
    std::string folder =
        (std::filesystem::temp_directory_path() / ("pello-no-key-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder + "/settings");
    if (c.KeyFileContent != nullptr)
        std::ofstream(folder + "/settings/profile_hash_key.txt") << c.KeyFileContent;
    setenv("PELLO_ASSETS_DIR", folder.c_str(), 1);
    StoreSave(text, hash);
    Profile& profile = CreateProfile(true);
    check(profile.IsInit(), "profile in place");
    check(profile.State() == Initial(), "the initial profile is used");
    check(Store().Get(Profile::DataKey) == text && Store().Get(Profile::HashKey) == hash,
          "stored keys untouched");
    check(Logs.Count(LogLevel::Warning) == 0, "not treated as a forged save");
    check(Logs.Count(LogLevel::Error, "hash key unavailable: ") == 1, "one error about the setting");
    check(Logs.Contains(LogLevel::Error, c.Reason), "the reason is named");
    check(Logs.Contains(LogLevel::Error, "left untouched"), "the profile says what it did");
    Events.clear();
    profile.State().Stats.AdditiveGameLevel = 1;
    Runtime->SendApplicationPause(true);
    check(Store().SaveCount() == 1 && Store().GetSaved(Profile::DataKey) == text, "nothing written");
    check(Events.empty(), "no save notices");
    check(Logs.Contains(LogLevel::Error, "the profile was not saved"), "the skipped save is reported");
    check(Encryption::GenerateHashString(text).empty() && !Encryption::VerifyHash(text, hash),
          "no hash without the key");
    for (const Engine::LogLine& line : Logs.Lines())
        check(line.Text.find(key) == std::string::npos, "the key never appears in a log line");
    std::filesystem::remove_all(folder);
    return problems;
}

TEST_F(ProfileKeyUnavailableTest, TheStoredProfileIsLeftAloneAndNothingUnsignedIsWritten) {
#if !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << "each case runs in a child process, and this build cannot start one";
#else
    const auto [text, hash] = GoodSave();
    ASSERT_EQ(hash.size(), 28u);
    const std::string key =
        Encryption::ReadKeySetting(Velto::Core::GameIdentity::AssetPath(Encryption::KeySettingPath)).Value();
    const KeyCase cases[] = {
        {"no key file", nullptr, "could not be opened"},
        {"a key of the wrong length", "too-short-to-be-a-key\n", "found 21"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EXIT(
            {
                std::string problems = RunWithoutKey(c, text, hash, key);
                std::fprintf(stderr, "%s", problems.empty() ? "all checks passed" : problems.c_str());
                std::fflush(stderr);
                _exit(problems.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "all checks passed");
    }
#endif
}

} // namespace
