// Marks a hint object of the HUD with the kind of hint it shows, so the UI manager can switch it.
#pragma once

#include "data/TutorialType.hpp"
#include "platform/MonoBehaviour.hpp"

class Tutorial : public Engine::MonoBehaviour {
public:
    Tutorial() = default;
    explicit Tutorial(::TutorialType type) : TutorialType(type) {}
    PELLO_CLONEABLE(Tutorial)
    Tutorial(const Tutorial& other) = default;

    // Scene data.
    ::TutorialType TutorialType = ::TutorialType::Unassigned;
};
