// Stops the game while the player is away (the window unfocused or minimised, the page hidden) or while a
// card is up (the pause card, the settings): game time stands still, music and sounds fade out under the
// pause snapshot, and the profile saves. The game goes on where it stopped once nothing holds it.
#pragma once

#include <cstdint>

#include "core/SingletonBehaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

namespace Velto::UI {

class GamePause final : public Velto::Core::SingletonBehaviour<GamePause> {
public:
    // What holds the game; it runs again once none does.
    enum class Hold : uint8_t { Minimised = 1, Unfocused = 2, Card = 4, Settings = 8 };

    struct Setup {
        // The small card with "Paused", "Resume" and "Settings"; shown by the pause button.
        Engine::GameObject* Card = nullptr;
    };

    GamePause() = default;
    explicit GamePause(const Setup& setup) : _card(setup.Card) {}

    void SetHeld(Hold reason, bool held);
    bool IsPaused() const { return _held != 0; }

    // The pause button and the card's "Resume".
    void ShowCard(bool shown);

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

protected:
    void OnSingletonDestroy() override;

private:
    void Pause(Hold reason);
    void Resume();

    Engine::Ref<Engine::GameObject> _card;
    uint8_t _held = 0;
    // The time scale the game had when it stopped, given back when it goes on.
    float _timeScale = 1.0f;
};

} // namespace Velto::UI
