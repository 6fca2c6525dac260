/*
 * Decides in each Update whether to show a pointer, and slides it along a lane from the level's
 * last used bucket to the zone. Lane supplies the two end points, TrackDips remembers which
 * buckets the hand has reached, and Wanted weighs those dips with the player's progress, the panel
 * and the hand's place. Lane has to come first: its result proves that the profile, the data
 * manager, the hand and the zone exist, which the later steps use without checking.
 */
#include "ui/RouteHint.hpp"

#include <algorithm>
#include <cmath>

#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "platform/Runtime.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/UILayout.hpp"
#include "player/Profile.hpp"

namespace Velto::UI {

namespace {

// Centre to centre on the table, the hand is in a bucket's paint: the paint's radius and the hand's half
// depth.
constexpr float DipDistance = 0.95f;

size_t LevelColours() {
    const Velto::Data::Level* level = Velto::Data::DataManager::Instance().Data().GetLevelData(
        Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel);
    return level != nullptr ? level->PaintColors.size() : 0;
}

} // namespace

RouteHint::RouteHint(Setup setup)
    : _hand(setup.Hand), _zone(setup.Zone), _stepOnePanel(setup.StepOnePanel), _pointer(setup.Pointer),
      _laneOffset(setup.LaneOffset), _slideSeconds(setup.SlideSeconds) {
    for (Engine::GameObject* bucket : setup.Buckets)
        _buckets.emplace_back(bucket);
}

std::optional<std::pair<Engine::Vector3, Engine::Vector3>> RouteHint::Lane() const {
    if (!Velto::Player::Profile::Exists() || !Velto::Data::DataManager::Exists())
        return std::nullopt;
    const auto& stats = Velto::Player::Profile::Instance().State().Stats;
    const Velto::Data::Level* level =
        Velto::Data::DataManager::Instance().Data().GetLevelData(stats.CurrentGameLevel);
    const Engine::GameObject* zone = _zone.Get();
    // Refusing a level with more colours than buckets keeps the index below, and the loop in
    // TrackDips, inside _buckets.
    if (level == nullptr || level->PaintColors.empty() || level->PaintColors.size() > _buckets.size() ||
        zone == nullptr)
        return std::nullopt;
    const Engine::GameObject* last = _buckets[level->PaintColors.size() - 1].Get();
    const Engine::GameObject* hand = _hand.Get();
    if (last == nullptr || hand == nullptr)
        return std::nullopt;
    const float height = hand->GetTransform().GetPosition().y;
    const Engine::Vector3 bucket = last->GetTransform().GetPosition();
    const Engine::Vector3 end = zone->GetTransform().GetPosition();
    // Both ends share this z and the hand's height, so the pointer travels along x only. A bucket
    // at z 2 with an offset of 0.5 puts the lane at 1.5.
    const float laneZ = bucket.z - _laneOffset;
    return std::make_pair(Engine::Vector3(bucket.x, height, laneZ), Engine::Vector3(end.x, height, laneZ));
}

bool RouteHint::IsShowing() const {
    const Engine::GameObject* pointer = _pointer.Get();
    return pointer != nullptr && pointer->IsActiveSelf();
}

void RouteHint::TrackDips(size_t colours) {
    const void* attempt = GameManager::Exists() ? GameManager::Instance().GetAttempt() : nullptr;
    // Dips count for one attempt: a different attempt or number of colours clears them. The stored
    // pointer is only compared, never followed.
    if (attempt != _attempt || _dipped.size() != colours) {
        _attempt = attempt;
        _dipped.assign(colours, false);
    }
    const Engine::Vector3 hand = _hand.Get()->GetTransform().GetPosition();
    for (size_t index = 0; index < colours; ++index)
        if (const Engine::GameObject* bucket = _buckets[index].Get()) {
            const Engine::Vector3 at = bucket->GetTransform().GetPosition();
            // Height is ignored. A hand 0.6 away in x and 0.7 in z is about 0.92 off, which
            // counts; the mark then stays when the hand moves on.
            if (std::hypot(hand.x - at.x, hand.z - at.z) < DipDistance)
                _dipped[index] = true;
        }
}

bool RouteHint::HandInZone() const {
    const Engine::GameObject* zone = _zone.Get();
    const auto* box = zone->GetComponent<Engine::BoxCollider>();
    // Half the box's width reaches to either side of the zone's centre, so a width of 3 accepts
    // 1.5 each way. Without a box only an exactly equal x is inside.
    const float half = box != nullptr ? box->Size.x / 2.0f : 0.0f;
    return std::abs(_hand.Get()->GetTransform().GetPosition().x - zone->GetTransform().GetPosition().x) <=
           half;
}

bool RouteHint::Wanted(size_t colours) const {
    // Only the first day teaches the way; a player who found it once knows it.
    if (Velto::Player::Profile::Instance().State().Stats.AdditiveGameLevel != 0)
        return false;
    const Engine::GameObject* panel = _stepOnePanel.Get();
    if (panel == nullptr || !panel->IsActiveInHierarchy())
        return false;
    const bool allDipped = std::all_of(_dipped.begin(), _dipped.end(), [](bool dipped) { return dipped; });
    // all_of is true for an empty list, so the count is tested as well.
    return allDipped && colours > 0 && !HandInZone();
}

void RouteHint::Update() {
    Engine::GameObject* pointer = _pointer.Get();
    if (pointer == nullptr)
        return;
    const auto lane = Lane();
    if (lane.has_value())
        TrackDips(LevelColours());
    const bool wanted = lane.has_value() && Wanted(_dipped.size());
    // Acting only on a change lets the slide run on between frames, while each new showing begins
    // at the lane's start.
    if (pointer->IsActiveSelf() != wanted) {
        pointer->SetActive(wanted);
        _slideTime = 0.0f;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!wanted || camera == nullptr)
        return;
    // Slides on real time, eased at both ends, then starts again from the lane's start.
    _slideTime = std::fmod(_slideTime + Engine::Time::GetUnscaledDeltaTime(), _slideSeconds);
    const float t = _slideTime / _slideSeconds;
    // Two parabolas meeting at one half: t 0.25 gives 0.125 and t 0.75 gives 0.875, so the pointer
    // is slow at the ends and fastest midway.
    const float eased = t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    const Engine::Vector3 at = lane->first + (lane->second - lane->first) * eased;
    const Engine::Runtime& runtime = Engine::Runtime::Current();
    const Engine::Vector2 screen(static_cast<float>(runtime.ScreenWidth()),
                                 static_cast<float>(runtime.ScreenHeight()));
    const Engine::Vector3 pixel = camera->WorldToScreenPoint(at, screen);
    Engine::UILayout::MovePivotTo(*pointer, {pixel.x, pixel.y});
}

} // namespace Velto::UI
