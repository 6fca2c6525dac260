// Game-facing operations on engine objects of the current runtime: destroy, copy, survive scene loads,
// find by type.
#pragma once

#include "platform/Runtime.hpp"

namespace Engine {

inline void Destroy(Object* object) {
    if (object != nullptr)
        Runtime::Current().Destroy(*object);
}
inline void DestroyImmediate(Object* object) {
    if (object != nullptr)
        Runtime::Current().DestroyImmediate(*object);
}
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return Runtime::Current().Instantiate(original, parent);
}
inline void DontDestroyOnLoad(GameObject& object) {
    Runtime::Current().DontDestroyOnLoad(object);
}
template <class T> T* FindFirstObjectOfType(bool includeInactive = false) {
    return Runtime::Current().FindFirstObjectOfType<T>(includeInactive);
}

} // namespace Engine
