// A list of actions a control runs when it fires (a click, a new value): set up by scene data or code.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/Object.hpp"
#include "platform/Ref.hpp"

namespace Engine {

template <class... Args> class UIAction {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) { return Add(Ref<Object>(), false, std::move(listener)); }
    // A binding to an operation of a scene object: it is skipped once that object is gone, so a control
    // never calls into a destroyed screen or manager.
    int AddListener(Object& target, Listener listener) {
        return Add(Ref<Object>(target), true, std::move(listener));
    }
    void RemoveListener(int id) {
        std::erase_if(_entries, [id](const Entry& entry) { return entry.Id == id; });
    }
    void RemoveAllListeners() { _entries.clear(); }
    int ListenerCount() const { return static_cast<int>(_entries.size()); }

    // Runs the listeners in the order they were added. Listeners added while it runs wait for the next
    // invocation; listeners removed while it runs are not called.
    void Invoke(Args... args) {
        std::vector<int> ids;
        ids.reserve(_entries.size());
        for (const Entry& entry : _entries)
            ids.push_back(entry.Id);
        for (int id : ids) {
            const Entry* entry = Find(id);
            if (entry == nullptr || (entry->Bound && entry->Target.IsAbsent()))
                continue;
            Listener listener = entry->Call; // the call may remove its own entry
            listener(args...);
        }
    }

private:
    struct Entry {
        int Id;
        Ref<Object> Target;
        bool Bound;
        Listener Call;
    };
    int Add(Ref<Object> target, bool bound, Listener listener) {
        _entries.push_back({++_lastId, target, bound, std::move(listener)});
        return _lastId;
    }
    const Entry* Find(int id) const {
        for (const Entry& entry : _entries)
            if (entry.Id == id)
                return &entry;
        return nullptr;
    }

    std::vector<Entry> _entries;
    int _lastId = 0;
};

} // namespace Engine
