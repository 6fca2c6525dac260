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
        ForEachLive([&](T& item) { live.push_back(&item); });
        return live;
    }

    // Visits the live entries in order without allocating, for the per-frame loops of the services. The
    // loop runs over the list as it was when it began (additions wait for the next loop) and passes over
    // an entry whose object goes away during it. A visit may loop over the same list again; only that
    // nested loop then needs a buffer of its own.
    template <class Visit> void ForEachLive(Visit&& visit) const {
        std::vector<Ref<T>> snapshot = std::move(_spareSnapshot);
        snapshot.assign(_entries.begin(), _entries.end());
        for (const Ref<T>& entry : snapshot)
            if (T* item = entry.Get(); item != nullptr && !item->IsGoingAway())
                visit(*item);
        snapshot.clear();
        _spareSnapshot = std::move(snapshot);
    }

    // The first live entry that matches, for look-ups that call nothing that could change the list.
    template <class Match> T* FindLive(Match&& match) const {
        for (const Ref<T>& entry : _entries)
            if (T* item = entry.Get(); item != nullptr && !item->IsGoingAway() && match(*item))
                return item;
        return nullptr;
    }

private:
    std::vector<Ref<T>> _entries;
    // The buffer of the last loop, kept so the next one reuses its capacity.
    mutable std::vector<Ref<T>> _spareSnapshot;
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
