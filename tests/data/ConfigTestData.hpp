// Shared material of the configuration tests: the default asset files as JSON trees to break on
// purpose, and a registry with the default asset names.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameIdentity.hpp"
#include "data/ConfigErrors.hpp"
#include "data/DefaultAssets.hpp"

namespace ConfigTestData {

inline std::string ReadAssetFile(const std::string& relative) {
    std::ifstream file(Velto::Core::GameIdentity::AssetPath(relative));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline nlohmann::json DefaultGameData() {
    nlohmann::json tree = nlohmann::json::parse(ReadAssetFile("data/game_data.json"), nullptr, false);
    EXPECT_TRUE(tree.is_object()) << "the default game configuration is missing or not JSON";
    return tree;
}

inline nlohmann::json DefaultSdkData() {
    nlohmann::json tree = nlohmann::json::parse(ReadAssetFile("data/sdk_data.json"), nullptr, false);
    EXPECT_TRUE(tree.is_object()) << "the default SDK settings are missing or not JSON";
    return tree;
}

inline Engine::AssetRegistry DefaultRegistry() {
    Engine::AssetRegistry registry;
    Velto::Data::DefaultAssets::Register(registry);
    return registry;
}

inline std::string Lines(const std::vector<Velto::Data::ConfigError>& errors) {
    std::string text;
    for (const auto& error : errors)
        text += error.Text() + "\n";
    return text;
}

// Whether one error sits at exactly that path and its message holds the fragment.
inline bool HasError(const std::vector<Velto::Data::ConfigError>& errors, const std::string& path,
                     const std::string& fragment) {
    for (const auto& error : errors)
        if (error.Path == path && error.Message.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace ConfigTestData
