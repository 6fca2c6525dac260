// Plays the reveal's confetti: activates the configured effect object and hides it again two seconds
// of game time later.
#pragma once

#include <vector>

#include "camera/ConfettiType.hpp"
#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

class ConfettiManager : public Engine::MonoBehaviour {
public:
    // Seconds of scaled game time an effect stays on.
    static constexpr float ConfettiTime = 2.0f;

    // Scene data: which effect to launch, and the effect objects indexed by ConfettiType value.
    struct Setup {
        ConfettiType Confetti = ConfettiType::BlastRainbowConfetti;
        std::vector<Engine::Ref<Engine::GameObject>> ConfettiPrefab;
    };

    ConfettiManager() = default;
    explicit ConfettiManager(Setup setup);

    // The registered manager, or nullptr.
    static ConfettiManager* Instance();

    void LaunchConfetti();

    // A second manager removes its own object; the first stays registered.
    void Awake() override;

private:
    Engine::Routine DisableConfetti(int chosenConfetti);
    // The effect object at that index, or nullptr when the list has none there.
    Engine::GameObject* Effect(int index) const;

    static inline Engine::Ref<ConfettiManager> _instance;
    ConfettiType _confetti = ConfettiType::BlastRainbowConfetti;
    std::vector<Engine::Ref<Engine::GameObject>> _confettiPrefab;
};
