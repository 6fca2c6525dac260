// On the start-up screen of a build without threads (the page), synthesises the game's sounds one a
// frame from its third frame on (the first picture goes out at once, the second frame starts the menu
// theme), so the hand-over to the game finds them made. Natively a worker makes them and this ends at once.
#pragma once

#include "platform/MonoBehaviour.hpp"
#include "platform/Routine.hpp"

namespace Velto::Audio {

class ClipMaker final : public Engine::MonoBehaviour {
public:
    void Start() override;

private:
    Engine::Routine MakeOneAFrame();
};

} // namespace Velto::Audio
