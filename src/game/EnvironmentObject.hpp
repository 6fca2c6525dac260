// Marks a scenery object as belonging to one environment, so the environment manager can show it only
// in levels of that environment.
#pragma once

#include "data/EnvironmentType.hpp"
#include "platform/MonoBehaviour.hpp"

class EnvironmentObject : public Engine::MonoBehaviour {
public:
    PELLO_CLONEABLE(EnvironmentObject)

    explicit EnvironmentObject(::EnvironmentType environmentType = ::EnvironmentType::Unassigned)
        : _environmentType(environmentType) {}

    ::EnvironmentType GetEnvironment() const { return _environmentType; }

    // Scene data.
    void SetEnvironmentType(::EnvironmentType environmentType) { _environmentType = environmentType; }

private:
    ::EnvironmentType _environmentType;
};
