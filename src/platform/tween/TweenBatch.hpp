// The tween engine's batch of plain in-place float tweens, kept in tight arrays (one per field) so that
// tens of thousands of them step in a fraction of the time the pool would take. Members are kept in one
// lane per ease, so a mix of eases steps as fast as a single one, and a loop that restarts or turns back
// (yoyo) does so inside the batch; only the last loop's end goes back to the pool.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/tween/Ease.hpp"

namespace Engine {

struct TweenSlot;

class TweenBatch {
public:
    void Reserve(std::size_t capacity);
    std::size_t Size() const { return _size; }
    // The slot of some member, for emptying the batch one by one; the batch must not be empty.
    uint32_t AnySlotIndex() const;

    // Takes the running state of a slot, with the loops it may still start here (-1: endless) and whether
    // they turn back; returns its position in the batch.
    uint32_t Add(const TweenSlot& tween, float timeSlack, int32_t loopsLeft, bool yoyo);
    // Seconds into the current loop, loops completed inside the batch, and direction of the member.
    float ElapsedAt(uint32_t position) const { return LaneOf(position).Elapsed[IndexOf(position)]; }
    int32_t LoopsDoneAt(uint32_t position) const { return LaneOf(position).LoopsDone[IndexOf(position)]; }
    // Removes the member at position; another member may move into it: its slot index is returned (or
    // NoSlot when none moved).
    uint32_t Remove(uint32_t position);
    static constexpr uint32_t NoSlot = UINT32_MAX;

    // Steps every member by delta seconds and writes its value; members whose last loop ended are
    // appended to ended (slot indices) with this frame's time counted, for the pool to finish.
    void Step(float delta, std::vector<uint32_t>& ended);

private:
    static constexpr std::size_t EaseCount = static_cast<std::size_t>(Ease::InOutBounce) + 1;
    static constexpr int IndexBits = 24;
    // Per member: seconds into the loop, loop seconds and their inverse, the elapsed time at which the loop
    // ends, start value and change over the loop, where the value lives, its slot, loops left and done,
    // yoyo and direction.
    struct Lane {
        std::vector<float> Elapsed, Duration, Inverse, Limit, From, Change;
        std::vector<float*> Value;
        std::vector<uint32_t> Slot;
        std::vector<int32_t> LoopsLeft, LoopsDone;
        std::vector<uint8_t> Yoyo, Backward;
    };
    static uint32_t IndexOf(uint32_t position) { return position & ((1u << IndexBits) - 1); }
    const Lane& LaneOf(uint32_t position) const { return _lanes[position >> IndexBits]; }
    template <class Curve> void StepLane(Lane& lane, float delta, Curve curve, std::vector<uint32_t>& ended);
    void StepLane(Ease ease, Lane& lane, float delta, std::vector<uint32_t>& ended);

    std::array<Lane, EaseCount> _lanes;
    std::size_t _size = 0;
    float _timeSlack = 0;
};

} // namespace Engine
