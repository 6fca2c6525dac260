// Hands the social-network SDK the SDK settings asset's application id and client token when the scene
// is created.
#pragma once

#include "platform/MonoBehaviour.hpp"

class FacebookCustomInitializer final : public Engine::MonoBehaviour {
public:
    FacebookCustomInitializer() = default;
    PELLO_CLONEABLE(FacebookCustomInitializer)

    void Awake() override;
};
