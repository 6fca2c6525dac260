// The cameras and lights of the three steps (step one looks about 50 degrees down over the table and
// flies to the canvas, step two looks straight down on the canvas, step three frames the result), the
// camera director, the zoom with its chromatic aberration flash, and the reveal's confetti cannons.
#pragma once

#include <string>

#include "platform/Math.hpp"

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Pello {

class CameraRig {
public:
    // Degrees the step-one camera looks down from the horizontal.
    static constexpr float StepOnePitch = 50.0f;
    // The screen shape the views are framed for: taller screens see more above and below the table and
    // canvas, wider ones more at the sides, and none loses the width a portrait phone shows.
    static constexpr float FramedAspect = 9.0f / 16.0f;

    static void Build(Engine::Scene& scene);
    // A confetti cannon under parent: tumbling paper pieces in every confetti colour, thrown along the
    // cannon's up axis (aimed by localAngles, Euler degrees) in one burst when it is switched on, rising a
    // little and falling back under gravity within the confetti's two seconds.
    static Engine::GameObject& AddConfettiCannon(Engine::GameObject& parent, const std::string& name,
                                                 Engine::Vector3 localPosition, Engine::Vector3 localAngles,
                                                 int piecesPerColor);

private:
    static void BuildConfetti(Engine::Scene& scene);
};

} // namespace Pello
