// Base of everything the engine can destroy: a name and a slot in the process-wide object table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

// Every engine object owns one slot of a process-wide table. A slot's generation changes when its object
// goes away, so a weak reference (Ref) that remembers slot and generation reads as absent from then on,
// even when the slot is reused.
class Object {
public:
    Object();
    // A copy is a new object with the same name and a slot of its own.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& GetName() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }

    uint32_t GetSlot() const { return _slot; }
    uint32_t GetGeneration() const { return _generation; }
    // True from the moment Destroy is called: no more updates, notices or routine resumes.
    bool IsMarkedForDestroy() const { return _markedForDestroy; }

private:
    friend class Runtime;
    friend class GameObject;

    std::string _name;
    uint32_t _slot;
    uint32_t _generation;
    bool _markedForDestroy = false;
};

// The process-wide table behind Ref. Main thread only, like every scene object.
class ObjectTable {
public:
    static void Add(Object& object, uint32_t& slot, uint32_t& generation);
    static void Remove(uint32_t slot);
    static Object* Find(uint32_t slot, uint32_t generation) {
        if (slot >= _entries.size())
            return nullptr;
        const Entry& entry = _entries[slot];
        return entry.Generation == generation ? entry.Target : nullptr;
    }
    static uint32_t LiveCount() { return _liveCount; }

private:
    struct Entry {
        Object* Target = nullptr;
        uint32_t Generation = 1;
    };
    static inline std::vector<Entry> _entries;
    static inline std::vector<uint32_t> _freeSlots;
    static inline uint32_t _liveCount = 0;
};

} // namespace Engine
