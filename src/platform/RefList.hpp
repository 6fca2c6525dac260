// An ordered list of weak references to components, for registries that must never keep a dead entry, and
// the safe way out of such a registry.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/Ref.hpp"
#include "platform/Runtime.hpp"

namespace Engine {

template <class T> class RefList {
public:
    // Once only; the list keeps the order of first addition.
    void Add(T& item) {
        if (std::find(_entries.begin(), _entries.end(), &item) == _entries.end())
            _entries.emplace_back(item);
    }
    // Also drops the entries whose objects have gone.
    void Remove(T& item) {
        std::erase_if(_entries,
                      [&](const Ref<T>& entry) { return entry.Get() == &item || entry.IsAbsent(); });
    }
    // The entries that still exist and are not being destroyed, in order.
    std::vector<T*> Live() const {
        std::vector<T*> live;
        for (const Ref<T>& entry : _entries)
            if (T* item = entry.Get(); item != nullptr && !item->IsGoingAway())
                live.push_back(item);
        return live;
    }

private:
    std::vector<Ref<T>> _entries;
};

// Leaving a registry never creates it: a component disabled while the runtime shuts down must not bring a
// service back to life.
template <class Service, class T> void LeaveRegistry(T& item) {
    if (!Runtime::HasCurrent())
        return;
    if (Service* service = Runtime::Current().FindService<Service>())
        service->Remove(item);
}

} // namespace Engine
