// The cameras and lights of the three steps (step one looks about 50 degrees down over the table and
// flies to the canvas, step two looks straight down on the canvas, step three frames the result), the
// camera director, the zoom with its chromatic aberration flash, and the reveal's confetti.
#pragma once

namespace Engine {
class Scene;
}

namespace Pello {

class CameraRig {
public:
    // Degrees the step-one camera looks down from the horizontal.
    static constexpr float StepOnePitch = 50.0f;

    static void Build(Engine::Scene& scene);

private:
    static void BuildConfetti(Engine::Scene& scene);
};

} // namespace Pello
