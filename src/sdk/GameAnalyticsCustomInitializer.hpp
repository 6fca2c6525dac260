// Hands the game analytics SDK the SDK settings asset's iOS and Android keys when the scene is created.
#pragma once

#include "platform/MonoBehaviour.hpp"

class GameAnalyticsCustomInitializer final : public Engine::MonoBehaviour {
public:
    GameAnalyticsCustomInitializer() = default;
    PELLO_CLONEABLE(GameAnalyticsCustomInitializer)

    void Awake() override;
};
