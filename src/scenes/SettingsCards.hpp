// The cards that stop the game: the settings card (music, sound, vibration, reset progress) of the Settings
// menu, and the small pause card with its keeper of the game's pause.
#pragma once

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Pello {

class SettingsCards {
public:
    static void Build(Engine::Scene& scene);

    // Every button and switch under root says it was pressed with the interface's click.
    static void AddClickSounds(Engine::GameObject& root);

private:
    static void BuildSettings(Engine::Scene& scene);
    static void BuildPauseCard(Engine::Scene& scene);
};

} // namespace Pello
