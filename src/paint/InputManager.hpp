// Watches the first finger every frame: the first touch of a level ends its onboarding hint and the hand's
// idle animation; in step one lifting the finger springs the hand back and touching again stops it.
#pragma once

#include <vector>

#include "core/SingletonBehaviour.hpp"
#include "platform/input/Touch.hpp"

class InputManager : public Velto::Core::SingletonBehaviour<InputManager> {
public:
    void TutorialState(bool finished);
    void ToggleSpring(bool active);

    bool GetTutorialStatus() const { return _levelTutorialCompleted; }
    bool GetSpringStatus() const { return _canSpring; }

    void Update() override;

    // This frame's touches, rebuilt every frame.
    std::vector<Engine::Touch> touches;

private:
    bool _levelTutorialCompleted = false;
    bool _canSpring = false;
};
