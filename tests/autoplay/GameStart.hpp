// The game started as a player starts it: a headless runtime with its own data folder (the store and the
// local SDKs' event log), the game installed and booted; the first level comes after the boot screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Runtime.hpp"
#include "scenes/PelloGame.hpp"

inline std::unique_ptr<Engine::Runtime> StartGame(uint64_t seed, const std::string& dataFolder) {
    Engine::Runtime::Settings settings;
    settings.Seed = seed;
    settings.PersistentDataPath = dataFolder;
    auto runtime = std::make_unique<Engine::Runtime>(settings);
    Pello::PelloGame::Install(*runtime);
    Pello::PelloGame::Boot(*runtime);
    return runtime;
}
