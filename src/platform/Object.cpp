/*
 * Every constructor takes a table slot and the destructor gives it back. Freed slots are reused
 * newest first, and the generation step on removal makes older references miss the new occupant.
 */
#include "platform/Object.hpp"

#include <cassert>

namespace Engine {

void ObjectTable::Add(Object& object, uint32_t& slot, uint32_t& generation) {
    if (_freeSlots.empty()) {
        slot = static_cast<uint32_t>(_entries.size());
        _entries.push_back({});
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    _entries[slot].Target = &object;
    // Handed out as the last removal left it: the second object to use a slot gets generation 2.
    generation = _entries[slot].Generation;
    ++_liveCount;
}

void ObjectTable::Remove(uint32_t slot) {
    assert(slot < _entries.size() && _entries[slot].Target != nullptr);
    _entries[slot].Target = nullptr;
    // Generation 0 is never handed out, so a default Ref can never match a live slot.
    if (++_entries[slot].Generation == 0)
        _entries[slot].Generation = 1;
    _freeSlots.push_back(slot);
    --_liveCount;
}

Object::Object() {
    ObjectTable::Add(*this, _slot, _generation);
}

Object::Object(const Object& other) : _name(other._name) {
    ObjectTable::Add(*this, _slot, _generation);
}

Object::~Object() {
    ObjectTable::Remove(_slot);
}

} // namespace Engine
