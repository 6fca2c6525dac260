// Gives every image of its scene the sprite of the registry picture its picture name names, whenever
// that name changes (the HUD names the level's goal-hand card at each level start). A goal-hand card is
// drawn in the paint colours of the level it belongs to, and only while that level is the one in play.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Image;
}

namespace Pello {

class PictureBinder final : public Engine::MonoBehaviour {
public:
    static constexpr const char* GoalHandGenerator = "goal_hand";

    // Takes every image of the scene, inactive ones included, and binds them at once.
    void Start() override;
    // Binds the images whose name has changed since the last frame.
    void LateUpdate() override;

private:
    struct Bound {
        Engine::Ref<Engine::Image> Image;
        // The name and level last looked at, so an unchanged image costs a comparison a frame.
        std::string SeenName;
        int32_t SeenLevel = -1;
        // What the sprite shows: its picture name and, for a goal-hand card, the colours it was drawn in.
        std::string DrawnName;
        std::vector<Engine::Color> DrawnColours;
        bool Drawn = false;
    };
    void Bind(Bound& bound, int32_t level);

    std::vector<Bound> _images;
};

} // namespace Pello
