/*
 * Exercises the DataManager and SdkManager singletons against real files on disk. The first call
 * of Data() loads the configuration from the assets folder, and PELLO_ASSETS_DIR can point that
 * folder elsewhere. A test that wants other content must therefore write its files and set the
 * variable before it first asks for Data(), or hand a configuration over with SetData. Outcomes
 * are read from the loaded values and from the log lines the fixture captures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ConfigTestData.hpp"
#include "EngineFixture.hpp"
#include "data/ConfigCheck.hpp"
#include "data/DataManager.hpp"
#include "data/SdkManager.hpp"

using Engine::LogLevel;
using Velto::Data::DataManager;
using Velto::Data::SdkManager;

namespace {

// A folder of its own per test, removed afterwards, for files the test writes.
class TempFolder {
public:
    // The process id in the name keeps test runs that happen side by side out of each other's
    // folder. The data subfolder is made here because opening an output file does not create
    // directories.
    explicit TempFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() /
                ("pello_config_" + name + "_" + std::to_string(static_cast<long>(::getpid())))) {
        std::filesystem::create_directories(_path / "data");
    }
    ~TempFolder() {
        // With an error code, remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    std::string Write(const std::string& relative, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Writing to the same name again replaces the old content.
        std::ofstream(_path / relative) << text;
        return (_path / relative).string();
    }
    std::string Path() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

// Points the assets folder setting somewhere else for one test.
class AssetsDirOverride {
public:
    // The last argument makes the new value replace one that is already set. The variable belongs
    // to the whole process, so the override must live as long as loading is still to happen.
    explicit AssetsDirOverride(const std::string& path) { ::setenv("PELLO_ASSETS_DIR", path.c_str(), 1); }
    ~AssetsDirOverride() { ::unsetenv("PELLO_ASSETS_DIR"); }
};

} // namespace

class ConfigManagers : public EngineTest {};

TEST_F(ConfigManagers, TheDefaultAssetsLoadOnFirstUse) {
    const Velto::Data::GameData& data = DataManager::Instance().Data();
    ASSERT_TRUE(data.Level.has_value());
    EXPECT_GE(data.Level->Levels.size(), 10u);
    // The names resolve in the runtime's own registry.
    auto& assets = Runtime->Service<Engine::AssetRegistry>();
    const Engine::MaterialAsset* red = assets.Get(data.GetPaintCylinderMaterial(PaintColorType::Red));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Name, "paint_red");
    EXPECT_EQ(red->Tint, Engine::Color::FromHex("#F25F5C"));

    EXPECT_EQ(SdkManager::Instance().Data().AdjustIosToken.size(), 12u);
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0);
}

TEST_F(ConfigManagers, AConfigurationHandedOverIsUsedInsteadOfTheFile) {
    Velto::Data::GameData data;
    data.RewardMultiplierValue = 7;
    TempFolder folder("handed_over");
    // The folder holds an empty data directory, so any attempt to load would fail and show up as a
    // logged error.
    AssetsDirOverride nowhere(folder.Path());

    DataManager::Instance().SetData(data);

    EXPECT_EQ(DataManager::Instance().Data().RewardMultiplierValue, 7);
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0) << "the missing file was never read";
}

TEST_F(ConfigManagers, ABrokenFileIsLoggedAndLeavesAnEmptyConfiguration) {
    TempFolder folder("broken");
    // The text is valid JSON with a value of the wrong type and nearly all fields absent. Both the
    // bad switch and the missing Level must be logged, so reading goes on after the first problem.
    folder.Write("data/game_data.json", "{\"UseNotifications\": \"sometimes\"}");
    folder.Write("data/sdk_data.json", "[]");
    AssetsDirOverride broken(folder.Path());

    const Velto::Data::GameData& data = DataManager::Instance().Data();

    EXPECT_FALSE(data.Level.has_value());
    EXPECT_EQ(data.GetLevelData(0), nullptr);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error,
                              "[DATA MANAGER] " + folder.Path() +
                                  "/data/game_data.json: $.UseNotifications: expected true or false"));
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "$.Level: missing"));
    EXPECT_TRUE(SdkManager::Instance().Data().FacebookAppId.empty());
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "[SDK MANAGER]"));
}

TEST_F(ConfigManagers, AFailedReloadKeepsTheConfigurationInUse) {
    TempFolder folder("reload");
    std::string broken = folder.Write("data/game_data.json", "{");
    // This first use loads the default assets and gives the manager something to keep when the
    // reload fails.
    ASSERT_TRUE(DataManager::Instance().Data().Level.has_value());

    EXPECT_FALSE(DataManager::Instance().Load(broken));

    EXPECT_TRUE(DataManager::Instance().Data().Level.has_value());
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "not JSON"));
}

TEST(ConfigCheck, ChecksAFileByItsKind) {
    TempFolder folder("check");
    nlohmann::json game = ConfigTestData::DefaultGameData();
    EXPECT_TRUE(Velto::Data::ConfigCheck::File(folder.Write("data/game_data.json", game.dump())).empty());
    game["Level"]["Levels"] = nlohmann::json::array();
    // With random cycling on, an empty level list would also be reported as having too few levels,
    // and the count of one below would not hold.
    game["CycleLevelsRandomly"] = false;
    auto gameErrors = Velto::Data::ConfigCheck::File(folder.Write("data/game_data.json", game.dump()));
    ASSERT_EQ(gameErrors.size(), 1u) << ConfigTestData::Lines(gameErrors);
    EXPECT_EQ(gameErrors[0].Path, "$.Level.Levels");

    // The SDK settings are recognised by their file name, and a game configuration is not one.
    EXPECT_TRUE(Velto::Data::ConfigCheck::File(
                    folder.Write("data/sdk_data.json", ConfigTestData::DefaultSdkData().dump()))
                    .empty());
    // The same game tree under the SDK file name is checked against the SDK fields, so
    // FacebookAppId is reported as missing.
    auto sdkErrors = Velto::Data::ConfigCheck::File(folder.Write("data/sdk_data.json", game.dump()));
    EXPECT_TRUE(ConfigTestData::HasError(sdkErrors, "$.FacebookAppId", "missing"));
}
