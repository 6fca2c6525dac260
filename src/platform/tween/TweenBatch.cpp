/*
 * Advances float values through raw pointers, lane by lane, with the curve chosen once per lane
 * instead of once per member. Add copies a slot's running state into parallel arrays and returns a
 * position; the engine keeps that position and must correct it whenever Remove moves another
 * member. Step writes the values and reports members whose last loop is over, but leaves them in
 * place until the engine removes them.
 */
#include "platform/tween/TweenBatch.hpp"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenSlot.hpp"

namespace Engine {

namespace {

// Remove relies on this list to keep the arrays of a lane equally long, so a field added to Lane
// must be visited here and pushed in Add.
template <class Lane, class Visit> void ForEachField(Lane& lane, Visit&& visit) {
    visit(lane.Elapsed);
    visit(lane.Duration);
    visit(lane.Inverse);
    visit(lane.Limit);
    visit(lane.From);
    visit(lane.Change);
    visit(lane.Value);
    visit(lane.Slot);
    visit(lane.LoopsLeft);
    visit(lane.LoopsDone);
    visit(lane.Yoyo);
    visit(lane.Backward);
}

} // namespace

void TweenBatch::Reserve(size_t capacity) {
    // The usual mix has a handful of eases; a lane that outgrows its share grows as any vector does.
    for (Lane& lane : _lanes)
        ForEachField(lane, [&](auto& field) { field.reserve(capacity / 4); });
}

// Taking the last member of a lane means that removing it moves no other.
uint32_t TweenBatch::AnySlotIndex() const {
    for (const Lane& lane : _lanes)
        if (!lane.Slot.empty())
            return lane.Slot.back();
    return NoSlot;
}

// The position packs the ease above the low 24 bits: index 5 in the OutQuad lane (2) gives 2 *
// 16777216 + 5 = 33554437. The duration must be above zero and Direct must be set, as neither is
// tested here.
uint32_t TweenBatch::Add(const TweenSlot& tween, float timeSlack, int32_t loopsLeft, bool yoyo) {
    const auto ease = static_cast<uint32_t>(tween.EaseType);
    Lane& lane = _lanes[ease];
    const auto index = static_cast<uint32_t>(lane.Slot.size());
    _timeSlack = timeSlack;
    lane.Elapsed.push_back(tween.Elapsed);
    lane.Duration.push_back(tween.Duration);
    lane.Inverse.push_back(1 / tween.Duration);
    lane.Limit.push_back(tween.Duration - timeSlack);
    lane.From.push_back(tween.ScalarFrom);
    lane.Change.push_back(tween.ScalarTo - tween.ScalarFrom);
    lane.Value.push_back(tween.Direct);
    lane.Slot.push_back(tween.Index);
    lane.LoopsLeft.push_back(loopsLeft);
    lane.LoopsDone.push_back(0);
    lane.Yoyo.push_back(yoyo ? 1 : 0);
    lane.Backward.push_back(tween.Backward ? 1 : 0);
    ++_size;
    return ease << IndexBits | index;
}

// Fills the hole with the lane's last member instead of shifting the rest: removing index 1 of 4
// moves member 3 to index 1 and returns its slot.
uint32_t TweenBatch::Remove(uint32_t position) {
    Lane& lane = _lanes[position >> IndexBits];
    const uint32_t index = IndexOf(position);
    const size_t last = lane.Slot.size() - 1;
    uint32_t moved = NoSlot;
    ForEachField(lane, [&](auto& field) {
        if (index != last)
            field[index] = field[last];
        field.pop_back();
    });
    if (index != last)
        moved = lane.Slot[index];
    --_size;
    return moved;
}

void TweenBatch::Step(float delta, std::vector<uint32_t>& ended) {
    for (size_t ease = 0; ease < EaseCount; ++ease)
        if (!_lanes[ease].Slot.empty())
            StepLane(static_cast<Ease>(ease), _lanes[ease], delta, ended);
}

template <class Curve>
void TweenBatch::StepLane(Lane& lane, float delta, Curve curve, std::vector<uint32_t>& ended) {
    const size_t count = lane.Slot.size();
    // No branch per member: a loop that ends this frame is only counted here, and sorted out after.
    int endings = 0;
    for (size_t j = 0; j < count; ++j) {
        const float elapsed = lane.Elapsed[j] + delta;
        lane.Elapsed[j] = elapsed;
        const float p = std::min(elapsed * lane.Inverse[j], 1.0f);
        const float t = lane.Backward[j] != 0 ? 1 - p : p;
        *lane.Value[j] = lane.From[j] + lane.Change[j] * curve(t);
        endings += elapsed >= lane.Limit[j] ? 1 : 0;
    }
    if (endings == 0)
        return;
    // The loops that ended: those with loops left start the next one here, the way the pool does (time
    // past the end carries over, a yoyo turns on every odd count); the last one goes to the pool.
    for (size_t j = 0; j < count; ++j) {
        const float elapsed = lane.Elapsed[j];
        if (elapsed < lane.Limit[j])
            continue;
        // With a duration of 0.5 and 1.25 elapsed, two loops have passed: if three more may start,
        // one is left, the direction stays and 0.25 carries over. The slack makes an end reached a
        // hair early count as one loop, not zero.
        const double passed =
            std::floor((static_cast<double>(elapsed) + _timeSlack) / static_cast<double>(lane.Duration[j]));
        if (lane.LoopsLeft[j] >= 0 && passed > lane.LoopsLeft[j]) {
            // Elapsed keeps the time past the end, from which the engine works out the completion;
            // removing the member here would move others during the loop.
            ended.push_back(lane.Slot[j]);
            continue;
        }
        const auto loops = static_cast<int32_t>(passed);
        if (lane.LoopsLeft[j] >= 0)
            lane.LoopsLeft[j] -= loops;
        lane.LoopsDone[j] += loops;
        if (lane.Yoyo[j] != 0 && (loops & 1) != 0)
            lane.Backward[j] ^= 1;
        // An end accepted within the slack would otherwise leave a slightly negative time.
        const float now = std::max(0.0f, elapsed - static_cast<float>(passed * lane.Duration[j]));
        lane.Elapsed[j] = now;
        const float p = std::min(now / lane.Duration[j], 1.0f);
        *lane.Value[j] = lane.From[j] + lane.Change[j] * curve(lane.Backward[j] != 0 ? 1 - p : p);
    }
}

// The formulas must match Easing::Evaluate, or a value would jump as its tween enters or leaves
// the batch.
void TweenBatch::StepLane(Ease ease, Lane& lane, float delta, std::vector<uint32_t>& ended) {
    switch (ease) {
    case Ease::Linear:
        return StepLane(
            lane, delta, [](float t) { return t; }, ended);
    case Ease::InQuad:
        return StepLane(
            lane, delta, [](float t) { return t * t; }, ended);
    case Ease::OutQuad:
        return StepLane(
            lane, delta, [](float t) { return t * (2 - t); }, ended);
    case Ease::OutCubic:
        return StepLane(
            lane, delta, [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }, ended);
    default:
        return StepLane(
            lane, delta, [ease](float t) { return Easing::Evaluate(ease, t); }, ended);
    }
}

} // namespace Engine
