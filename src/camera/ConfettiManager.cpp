/*
 * Switches on one effect object from a list and switches it off after a timed wait or, if sooner,
 * when the level attempt ends. Awake registers the first manager for Instance, and launching and
 * both ways of hiding find the object through the same checked lookup.
 */
#include "camera/ConfettiManager.hpp"

#include <string>

#include "core/LevelAttempt.hpp"
#include "platform/Log.hpp"
#include "platform/Objects.hpp"

ConfettiManager::ConfettiManager(Setup setup)
    : _confetti(setup.Confetti), _confettiPrefab(std::move(setup.ConfettiPrefab)) {}

ConfettiManager* ConfettiManager::Instance() {
    return _instance.Get();
}

void ConfettiManager::Awake() {
    // A registered manager that has been destroyed reads as null here, so a later one can take its
    // place.
    if (ConfettiManager* registered = _instance.Get(); registered != nullptr && registered != this) {
        Engine::Destroy(&GetGameObject());
        return;
    }
    _instance = this;
}

Engine::GameObject* ConfettiManager::Effect(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _confettiPrefab.size())
        return nullptr;
    return _confettiPrefab[index].Get();
}

void ConfettiManager::LaunchConfetti() {
    int chosen = 0;
    switch (_confetti) {
    case ConfettiType::BlastRainbowConfetti:
    case ConfettiType::ConfettiFxPro:
    case ConfettiType::QuenzaConfetti:
        chosen = static_cast<int>(_confetti);
        if (Engine::GameObject* effect = Effect(chosen))
            effect->SetActive(true);
        else
            Engine::Log::Error("[CONFETTI] No confetti effect object for type " + std::to_string(chosen));
        break;
    default:
        break;
    }
    LevelAttempt::Run(*this, DisableConfetti(chosen));
    // A restart before the confetti is over takes it away with the attempt.
    Engine::Ref<ConfettiManager> self(this);
    // The callback can outlive this component, so it looks the manager up again through the Ref
    // instead of using this.
    LevelAttempt::AtEnd([self, chosen] {
        if (ConfettiManager* manager = self.Get())
            if (Engine::GameObject* effect = manager->Effect(chosen))
                effect->SetActive(false);
    });
}

Engine::Routine ConfettiManager::DisableConfetti(int chosenConfetti) {
    co_await Engine::WaitForSeconds{ConfettiTime};
    // Looked up only after the wait, since the object may have gone meanwhile.
    if (Engine::GameObject* effect = Effect(chosenConfetti))
        effect->SetActive(false);
}
