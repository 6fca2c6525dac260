// The first level's way to the step-two zone: once the hand has reached the last bucket of the level's
// colours, a pointing hand slides along the lane in front of the row, past the buckets the level does not
// use, to the zone, so a new player neither stops nor paints the hand white on the way.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Velto::UI {

class RouteHint final : public Engine::MonoBehaviour {
public:
    struct Setup {
        Engine::GameObject* Hand = nullptr;
        // In their row's order, left to right; the level's colours fill them from the first.
        std::vector<Engine::GameObject*> Buckets;
        Engine::GameObject* Zone = nullptr;
        // Shown only while step one is.
        Engine::GameObject* StepOnePanel = nullptr;
        // The sliding pointer, a rectangle on the HUD's canvas.
        Engine::GameObject* Pointer = nullptr;
        // World units in front of the buckets' centres (towards the camera) the lane runs at.
        float LaneOffset = 1.35f;
        // Seconds for one slide along the lane.
        float SlideSeconds = 1.4f;
    };

    RouteHint() = default;
    explicit RouteHint(Setup setup);

    // The lane's two ends in the world: in front of the last bucket of the level's colours, and in front of
    // the zone. None while the level or the scene parts are not there.
    std::optional<std::pair<Engine::Vector3, Engine::Vector3>> Lane() const;
    bool IsShowing() const;

    void Update() override;

private:
    // Notes the buckets the hand is in now; forgets them all when a new attempt of the level starts.
    void TrackDips(size_t colours);
    bool Wanted(size_t colours) const;
    bool HandInZone() const;

    Engine::Ref<Engine::GameObject> _hand, _zone, _stepOnePanel, _pointer;
    std::vector<Engine::Ref<Engine::GameObject>> _buckets;
    float _laneOffset;
    float _slideSeconds;
    float _slideTime = 0.0f;
    std::vector<bool> _dipped;
    const void* _attempt = nullptr;
};

} // namespace Velto::UI
