// Pairs template objects and components with their copies while Instantiate builds a copy, so that
// references inside the template can be pointed at the copies.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Ref.hpp"

namespace Engine {

class CloneMap {
public:
    void Add(const Object& original, Object& copy) { _pairs.push_back({original.GetSlot(), &copy}); }
    Object* Find(const Object& original) const {
        for (const auto& pair : _pairs)
            if (pair.first == original.GetSlot())
                return pair.second;
        return nullptr;
    }
    // A reference into the template becomes a reference to the copy; any other stays as it is.
    template <class T> Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.Get();
        if (target == nullptr)
            return ref;
        Object* copy = Find(*target);
        return copy != nullptr ? Ref<T>(static_cast<T*>(copy)) : ref;
    }

private:
    std::vector<std::pair<uint32_t, Object*>> _pairs;
};

} // namespace Engine
