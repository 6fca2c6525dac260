/*
 * Changes the engine's time scale and physics step from values captured when the singleton awakes.
 */
#include "game/TimeManager.hpp"

#include "platform/Time.hpp"

void TimeManager::OnSingletonAwake() {
    _fixedDeltaTime = Engine::Time::GetFixedDeltaTime();
    _timeScale = Engine::Time::GetTimeScale();
}

bool TimeManager::IsPaused() const {
    return Engine::Time::GetTimeScale() == 0.0f;
}

void TimeManager::SetTimeScale(float scale, bool silent) {
    (void)silent;
    Engine::Time::SetTimeScale(scale);
    Engine::Time::SetFixedDeltaTime(_fixedDeltaTime * scale);
    _timeScale = scale;
}

void TimeManager::Pause() {
    // Bypasses SetTimeScale so that _timeScale keeps the running scale: after SetTimeScale(0.5),
    // pausing and resuming returns to 0.5.
    if (Engine::Time::GetTimeScale() != 0.0f)
        Engine::Time::SetTimeScale(0.0f);
}

void TimeManager::UnPause() {
    if (Engine::Time::GetTimeScale() == 0.0f)
        Engine::Time::SetTimeScale(_timeScale);
}
