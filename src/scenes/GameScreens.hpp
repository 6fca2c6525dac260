// The screens over the HUD: the hold progress bar and the transition word popups, the win screen of the
// Victory menu, the wardrobe menu with the mascot, and the full-screen ad overlay.
#pragma once

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Pello {

class GameScreens {
public:
    static void Build(Engine::Scene& scene);

private:
    static void BuildProgressBar(Engine::Scene& scene);
    static void BuildTransition(Engine::Scene& scene);
    static void BuildWinScreen(Engine::Scene& scene);
    static void BuildWardrobe(Engine::Scene& scene);
};

} // namespace Pello
