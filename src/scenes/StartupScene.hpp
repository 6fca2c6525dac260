// The first scene, "scn_boot": the boot screen with its loading label, and every manager that survives
// the scene change (profile, configuration, level flow, scene loader, time, audio, ads, analytics,
// notifications) with the three SDK initialisers.
#pragma once

namespace Engine {
class Scene;
}

namespace Pello {

class StartupScene {
public:
    static constexpr const char* Name = "scn_boot";
    // Seconds of scaled time the boot screen shows at least.
    static constexpr float MinimumBootSeconds = 3.0f;

    static void Build(Engine::Scene& scene);

private:
    static void BuildBootScreen(Engine::Scene& scene);
    static void BuildAudio(Engine::Scene& scene);
};

} // namespace Pello
