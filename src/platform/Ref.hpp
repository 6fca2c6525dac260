// Weak reference to an engine object: reads as absent once the object has been destroyed.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/Object.hpp"

namespace Engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            _slot = target->GetSlot();
            _generation = target->GetGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or nullptr when there is none or it has been destroyed. The slot only ever holds an
    // object that was a T when the reference was made, so the cast is exact.
    T* Get() const {
        Object* object = ObjectTable::Find(_slot, _generation);
        return object != nullptr ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const {
        T* target = Get();
        assert(target != nullptr && "dereferenced an absent Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAbsent() const { return Get() == nullptr; }

    // Two references are equal when they name the same live object, or are both absent.
    template <class U> bool operator==(const Ref<U>& other) const {
        return static_cast<const Object*>(Get()) == static_cast<const Object*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset() { *this = Ref(); }
    // True when the reference was ever given an object, even one that has gone since.
    bool WasSet() const { return _generation != 0; }

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// A reference of a derived type, or an absent one when the object is of another type.
template <class U, class T> Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

} // namespace Engine
