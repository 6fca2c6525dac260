// One thing made from an asset the first time it is asked for and kept for the run. A failed make is
// remembered too, so a broken asset is reported once and not at every use.
#pragma once

#include <memory>
#include <vector>

namespace Engine {

template <class T> class MadeOnce {
public:
    // make() returns a std::unique_ptr<T>, empty when the thing cannot be made.
    template <class Make> T* Get(Make&& make) {
        if (!_tried) {
            _tried = true;
            _made = make();
        }
        return _made.get();
    }
    // True once Get has run its make.
    bool Tried() const { return _tried; }

private:
    std::unique_ptr<T> _made;
    bool _tried = false;
};

// The slot of a registry index in a list of such things, grown on demand.
template <class T> MadeOnce<T>& SlotAt(std::vector<MadeOnce<T>>& slots, size_t index) {
    if (slots.size() <= index)
        slots.resize(index + 1);
    return slots[index];
}

} // namespace Engine
