/*
 * Keeps no state of its own: each call reads or changes the current runtime, so a frame rate set
 * here belongs to that runtime, not to the process.
 */
#include "platform/Application.hpp"

#include "platform/Runtime.hpp"

namespace Engine {

int Application::GetTargetFrameRate() {
    return Runtime::Current().TargetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    Runtime::Current().TargetFrameRate = framesPerSecond;
}
void Application::Quit() {
    Runtime::Current().Quit();
}
bool Application::IsQuitRequested() {
    return Runtime::Current().IsQuitRequested();
}
const std::string& Application::GetPersistentDataPath() {
    return Runtime::Current().GetSettings().PersistentDataPath;
}

} // namespace Engine
