/*
 * Checks how the data folder and the assets folder are chosen from an explicit path, environment
 * variables and the game's folder name. The data folder tests build their paths under a TempFolder
 * of their own and set XDG_DATA_HOME and HOME through ScopedEnvironment, so the machine's own
 * values do not decide the outcome. Environment variables belong to the whole process, so these
 * tests must not run on parallel threads of one process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "TempFolder.hpp"
#include "platform/storage/AssetFolder.hpp"
#include "platform/storage/DataFolder.hpp"

using Engine::AssetFolder;
using Engine::DataFolder;
namespace fs = std::filesystem;

namespace {

// The names a game hands the engine for its folders.
constexpr const char* GameFolder = "pello";
const AssetFolder::Settings GameAssets{"PELLO_ASSETS_DIR", GameFolder};

// Sets or clears an environment variable for one scope and puts the old value back afterwards.
class ScopedEnvironment {
public:
    // The old value is copied before Apply runs, because the text getenv points to may change once
    // the variable is set. A variable that was not set leaves _old empty, so the destructor unsets
    // it again.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name))
            _old = old;
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(_old); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // No value removes the variable, while an empty string sets it to nothing. The "empty xdg is
    // ignored" case depends on that difference.
    void Apply(const std::optional<std::string>& value) {
        if (value)
            setenv(_name, value->c_str(), 1);
        else
            unsetenv(_name);
    }
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolder, ResolvesInOrderOfPreferenceAndCreatesTheFolder) {
    TempFolder root;
    struct Case {
        const char* Name;
        std::optional<std::string> Explicit, Xdg, Home;
        std::string Expected;
    };
    const Case cases[] = {
        {"explicit wins", root / "given/nested", root / "xdg", root / "home", root / "given/nested"},
        {"xdg data home", std::nullopt, root / "xdg", root / "home", root / "xdg/pello"},
        {"relative xdg is ignored", std::nullopt, "relative/xdg", root / "home",
         root / "home/.local/share/pello"},
        {"empty xdg is ignored", std::nullopt, "", root / "home", root / "home/.local/share/pello"},
        {"home", std::nullopt, std::nullopt, root / "home", root / "home/.local/share/pello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both variables are set or cleared for every case, so a case that leaves one out really
        // runs without it.
        ScopedEnvironment xdg("XDG_DATA_HOME", c.Xdg);
        ScopedEnvironment home("HOME", c.Home);
        Engine::Result<std::string> result = DataFolder::Resolve(c.Explicit, GameFolder);
        EXPECT_TRUE(result.Ok()) << result.Error();
        EXPECT_EQ(result.Value(), c.Expected);
        EXPECT_TRUE(fs::is_directory(c.Expected));
    }
}

TEST(DataFolder, ReportsWhatIsWrongInsteadOfGuessing) {
    TempFolder root;
    TempFolder::WriteBytes(root / "plain-file", "x");
    ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnvironment home("HOME", std::nullopt);
    EXPECT_NE(DataFolder::Resolve(std::nullopt, GameFolder).Error().find("HOME"), std::string::npos);
    // An explicit but empty path is an error of its own and does not fall through to the
    // environment.
    EXPECT_NE(DataFolder::Resolve(std::string(), GameFolder).Error().find("--data-dir"), std::string::npos);
    Engine::Result<std::string> onFile = DataFolder::Resolve(root / "plain-file", GameFolder);
    EXPECT_NE(onFile.Error().find(root / "plain-file"), std::string::npos);
    EXPECT_NE(onFile.Error().find("not a folder"), std::string::npos);
    // Without a name of its own the game would scatter its files over the data home.
    ScopedEnvironment xdgSet("XDG_DATA_HOME", root / "xdg");
    EXPECT_NE(DataFolder::Resolve(std::nullopt, "").Error().find("names no folder"), std::string::npos);
    // The refusal has to come before anything is created, the data home included.
    EXPECT_FALSE(fs::exists(root / "xdg"));
}

TEST(DataFolder, LookingWithoutCreatingLeavesNoFolderBehind) {
    TempFolder root;
    Engine::Result<std::string> result =
        DataFolder::Resolve(root / "absent", GameFolder, DataFolder::Create::Never);
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.Value(), root / "absent");
    EXPECT_FALSE(fs::exists(root / "absent"));
}

TEST(AssetFolder, TheEnvironmentIsTakenAsGivenAndOtherwiseTheGamesAssetsAreFound) {
    {
        ScopedEnvironment assets("PELLO_ASSETS_DIR", "/nonexistent/assets");
        // The folder does not exist, yet it is returned unchanged: the variable's value is not
        // checked or replaced by a search.
        EXPECT_EQ(AssetFolder::Find(GameAssets), "/nonexistent/assets");
        EXPECT_EQ(AssetFolder::PathOf(GameAssets, "settings/x.txt"), "/nonexistent/assets/settings/x.txt");
        // A variable is only the game's when the game names it.
        EXPECT_NE(AssetFolder::Find({}), "/nonexistent/assets");
    }
    ScopedEnvironment assets("PELLO_ASSETS_DIR", std::nullopt);
    std::string found = AssetFolder::Find(GameAssets);
    // Stops here on an empty result, which would turn the next path into one relative to the
    // working directory.
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(fs::is_regular_file(fs::path(found) / "settings" / "profile_hash_key.txt")) << found;
}

} // namespace
