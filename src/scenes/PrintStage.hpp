// Step two's world beyond the table: the canvas, the print hand hovering over it with its lay-down and
// lift, the printed hand and the animal picture that appear on the canvas, and the reveal's effects.
// Also a template of every animal the levels name, registered for copying onto the canvas.
#pragma once

#include "platform/Math.hpp"

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Pello {

struct GameSceneParts;

class PrintStage {
public:
    // World position of the canvas's centre, on the table plane far beyond the buckets: the step-one
    // camera sees that plane only as far as z = 14.6 (and the hovering hand's height as far as about
    // z = 12), so the canvas and its hand stay out of step one until the camera flies over to them.
    static Engine::Vector3 CanvasCentre() { return {0.0f, 0.0f, 18.0f}; }
    // World units.
    static constexpr float CanvasWidth = 3.2f;
    static constexpr float CanvasDepth = 4.0f;
    // Seconds of game time into the lay-down at which its events fire, and its length.
    static constexpr float HapticEventTime = 0.15f;
    static constexpr float PrintEventTime = 1.2f;
    static constexpr float LayDownLength = 1.5f;

    static void Build(Engine::Scene& scene, GameSceneParts& parts);

private:
    static void BuildPrintHand(Engine::GameObject& canvas, GameSceneParts& parts);
    // sheetTop: the canvas sheet's top face, world units above the canvas centre.
    static void BuildPrint(Engine::GameObject& canvas, float sheetTop, GameSceneParts& parts);
    static void BuildEffects(Engine::GameObject& canvas, GameSceneParts& parts);
    static void RegisterAnimals(Engine::Scene& scene);
};

} // namespace Pello
