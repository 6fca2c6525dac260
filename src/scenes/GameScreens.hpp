// The screens over the HUD: the hold progress bar, the location bar and the transition word popups under one
// holder, the win screen of the Victory menu, the wardrobe menu with the mascot, and the full-screen ad
// overlay.
#pragma once

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Pello {

class GameScreens {
public:
    static void Build(Engine::Scene& scene);

    // The root object the level's popups sit under; its group hides them all at once.
    static constexpr const char* PopupsName = "LevelPopups";

private:
    static void BuildProgressBar(Engine::GameObject& popups);
    static void BuildLocationProgressBar(Engine::GameObject& popups);
    static void BuildTransition(Engine::GameObject& popups);
    static void BuildWinScreen(Engine::Scene& scene);
    static void BuildWardrobe(Engine::Scene& scene);
};

} // namespace Pello
