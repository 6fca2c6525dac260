// Gives every image of its scene the sprite of the registry picture its picture name names, whenever
// that name changes (the HUD names the level's goal-hand card at each level start). Goal-hand cards are
// drawn in the current level's paint colours.
#pragma once

#include <string>
#include <vector>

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
        // The name and level the sprite was made for.
        std::string Name;
        int32_t Level = -1;
    };
    void Bind(Bound& bound, int32_t level);

    std::vector<Bound> _images;
};

} // namespace Pello
