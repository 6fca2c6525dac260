// The tween engine's batch of plain in-place float tweens, kept in tight arrays (one per field) so that
// tens of thousands of them step in a fraction of the time the pool would take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/tween/Ease.hpp"

namespace Engine {

struct TweenSlot;

class TweenBatch {
public:
    void Reserve(std::size_t capacity);
    std::size_t Size() const { return _slot.size(); }
    uint32_t SlotIndexAt(uint32_t position) const { return _slot[position]; }

    // Takes the running state of a slot; returns its position in the batch.
    uint32_t Add(const TweenSlot& tween, float timeSlack);
    // Seconds into the current loop of the member at position.
    float ElapsedAt(uint32_t position) const { return _elapsed[position]; }
    // Removes the member at position; another member may move into it: its slot index is returned (or
    // NoSlot when none moved).
    uint32_t Remove(uint32_t position);
    static constexpr uint32_t NoSlot = UINT32_MAX;

    // Steps every member by delta seconds and writes its value; members whose loop ended are appended to
    // ended (slot indices) with this frame's time counted, for the pool to finish.
    void Step(float delta, std::vector<uint32_t>& ended);

private:
    std::size_t RunEnd(std::size_t begin) const;
    bool StepRun(Ease ease, std::size_t begin, std::size_t end, float delta);
    template <class Curve> bool StepRun(std::size_t begin, std::size_t end, float delta, Curve curve);

    // Per member: seconds into the loop, 1 / loop seconds, the elapsed time at which the loop ends, start
    // value and change over the loop, where the value lives, its slot, ease and direction.
    std::vector<float> _elapsed, _inverse, _limit, _from, _change;
    std::vector<float*> _value;
    std::vector<uint32_t> _slot;
    std::vector<Ease> _ease;
    std::vector<uint8_t> _backward;
};

} // namespace Engine
