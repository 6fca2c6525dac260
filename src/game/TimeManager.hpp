// The one place that changes the engine's time scale: slows or speeds up time together with the physics
// step, pauses and resumes. Scene controls call it; no game code does.
#pragma once

#include "core/IndestructibleSingletonBehaviour.hpp"

class TimeManager : public Velto::Core::IndestructibleSingletonBehaviour<TimeManager> {
public:
    // True when the engine's time scale is exactly 0.
    bool IsPaused() const;
    // Sets the time scale and the physics step, always from the base step so calls do not compound.
    // silent has no effect; controls pass it.
    void SetTimeScale(float scale, bool silent);
    void Pause();
    // Restarts game time at the last scale set.
    void UnPause();

protected:
    void OnSingletonAwake() override;

private:
    // Seconds: the engine's physics step when this manager started (the unscaled base step).
    float _fixedDeltaTime = 0.02f;
    // The last scale set through SetTimeScale, or the engine's scale at start; what UnPause restores.
    float _timeScale = 1.0f;
};
