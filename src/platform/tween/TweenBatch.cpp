/*
 * Steps many float tweens by walking parallel arrays, in which one position across the nine
 * vectors describes one member. Step cuts the batch into runs of equal ease, picks the curve once
 * per run, writes the values through the stored pointers and reports the members whose loop is
 * over. It calls no callbacks and does no looping; the engine takes reported members out and
 * finishes them. Positions are not stable, since Remove fills a gap with the last member, so the
 * owner has to update the position it keeps for the one that moved.
 */
#include "platform/tween/TweenBatch.hpp"

#include <algorithm>
#include <cstring>

#include "platform/tween/TweenSlot.hpp"

namespace Engine {

void TweenBatch::Reserve(size_t capacity) {
    _elapsed.reserve(capacity);
    _inverse.reserve(capacity);
    _limit.reserve(capacity);
    _from.reserve(capacity);
    _change.reserve(capacity);
    _value.reserve(capacity);
    _slot.reserve(capacity);
    _ease.reserve(capacity);
    _backward.reserve(capacity);
}

uint32_t TweenBatch::Add(const TweenSlot& tween, float timeSlack) {
    const auto position = static_cast<uint32_t>(_slot.size());
    _elapsed.push_back(tween.Elapsed);
    _inverse.push_back(1 / tween.Duration);
    _limit.push_back(tween.Duration - timeSlack);
    _from.push_back(tween.ScalarFrom);
    _change.push_back(tween.ScalarTo - tween.ScalarFrom);
    _value.push_back(tween.Direct);
    _slot.push_back(tween.Index);
    _ease.push_back(tween.EaseType);
    _backward.push_back(tween.Backward ? 1 : 0);
    return position;
}

// The batch must not be empty. Removing position 1 of four members moves the one at 3 into it and
// returns that member's slot; removing position 3 moves nobody.
uint32_t TweenBatch::Remove(uint32_t position) {
    const size_t last = _slot.size() - 1;
    uint32_t moved = NoSlot;
    if (position != last) {
        _elapsed[position] = _elapsed[last];
        _inverse[position] = _inverse[last];
        _limit[position] = _limit[last];
        _from[position] = _from[last];
        _change[position] = _change[last];
        _value[position] = _value[last];
        _slot[position] = _slot[last];
        _ease[position] = _ease[last];
        _backward[position] = _backward[last];
        moved = _slot[position];
    }
    _elapsed.pop_back();
    _inverse.pop_back();
    _limit.pop_back();
    _from.pop_back();
    _change.pop_back();
    _value.pop_back();
    _slot.pop_back();
    _ease.pop_back();
    _backward.pop_back();
    return moved;
}

void TweenBatch::Step(float delta, std::vector<uint32_t>& ended) {
    const size_t count = _slot.size();
    for (size_t begin = 0; begin < count;) {
        const size_t end = RunEnd(begin);
        // The second walk over a run is made only when something in it ended, which most frames
        // avoid for long tweens.
        if (StepRun(_ease[begin], begin, end, delta)) {
            for (size_t j = begin; j < end; ++j)
                if (_elapsed[j] >= _limit[j])
                    ended.push_back(_slot[j]);
        }
        begin = end;
    }
}

size_t TweenBatch::RunEnd(size_t begin) const {
    // Members with the same ease sit together more often than not, often the whole batch: compare eight
    // at a time.
    const Ease ease = _ease[begin];
    const size_t count = _ease.size();
    uint64_t pattern;
    // Fills the word with eight copies of the ease value, which relies on Ease being one byte
    // wide. For 20 equal members from 0, end goes 1, 9, 17 and the single steps below take it to
    // 20.
    std::memset(&pattern, static_cast<int>(ease), sizeof pattern);
    size_t end = begin + 1;
    for (uint64_t word; end + 8 <= count; end += 8) {
        std::memcpy(&word, &_ease[end], sizeof word);
        if (word != pattern)
            break;
    }
    // Finds the exact end inside a word that differed, and covers the last few members that do not
    // fill a word.
    while (end < count && _ease[end] == ease)
        ++end;
    return end;
}

template <class Curve> bool TweenBatch::StepRun(size_t begin, size_t end, float delta, Curve curve) {
    // No branch per member: a loop that ends this frame is only counted here, and sorted out after.
    int endings = 0;
    for (size_t j = begin; j < end; ++j) {
        const float elapsed = _elapsed[j] + delta;
        _elapsed[j] = elapsed;
        // Only the progress is capped, so the value stops at the end while _elapsed keeps the
        // overshoot for the next loop. From 10 with change -6 and duration 2, an elapsed time of 1
        // gives 0.5, which OutQuad turns into 0.75 and a value of 5.5.
        const float p = std::min(elapsed * _inverse[j], 1.0f);
        const float t = _backward[j] != 0 ? 1 - p : p;
        *_value[j] = _from[j] + _change[j] * curve(t);
        // Has to be the same test as in Step, or a member counted here would not be reported
        // there.
        endings += elapsed >= _limit[j] ? 1 : 0;
    }
    return endings > 0;
}

// The written-out curves have to agree with Easing::Evaluate, because a tween can pass between
// pool and batch in the middle of a loop and would jump if they differed.
bool TweenBatch::StepRun(Ease ease, size_t begin, size_t end, float delta) {
    switch (ease) {
    case Ease::Linear:
        return StepRun(begin, end, delta, [](float t) { return t; });
    case Ease::InQuad:
        return StepRun(begin, end, delta, [](float t) { return t * t; });
    case Ease::OutQuad:
        return StepRun(begin, end, delta, [](float t) { return t * (2 - t); });
    case Ease::OutCubic:
        return StepRun(begin, end, delta, [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); });
    default:
        return StepRun(begin, end, delta, [ease](float t) { return Easing::Evaluate(ease, t); });
    }
}

} // namespace Engine
