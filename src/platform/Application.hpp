// Application-wide settings and requests of the current runtime.
#pragma once

#include <string>

namespace Engine {

class Application {
public:
    static int GetTargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static void Quit();
    static bool IsQuitRequested();
    // The folder for files the game keeps between runs (may be empty in tests that keep nothing).
    static const std::string& GetPersistentDataPath();
};

} // namespace Engine
