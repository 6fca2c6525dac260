// The game's one entry into a runtime: registers the scenes, the SDK start-up hook and the services the
// game reaches, then boots into the start-up scene. The window, the autoplay bot and the tests all start
// the game this way.
#pragma once

namespace Engine {
class Runtime;
}

namespace Pello {

class PelloGame {
public:
    // Everything the game needs before its first scene; call once per runtime, before Boot.
    static void Install(Engine::Runtime& runtime);
    // Runs the start-up hooks and opens the start-up scene.
    static void Boot(Engine::Runtime& runtime);
};

} // namespace Pello
