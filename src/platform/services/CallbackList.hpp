// An ordered list of callbacks with the same arguments, as the SDKs take them: callers append, the SDK
// invokes every one in the order they were added.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine::Sdk {

template <class... Args> class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    void Add(Callback callback) {
        if (callback)
            _callbacks.push_back(std::move(callback));
    }
    CallbackList& operator+=(Callback callback) {
        Add(std::move(callback));
        return *this;
    }
    // Invokes a copy of the list, so a callback that appends to the list does not see its own addition.
    void Invoke(Args... args) const {
        std::vector<Callback> current = _callbacks;
        for (const Callback& callback : current)
            callback(args...);
    }
    bool Empty() const { return _callbacks.empty(); }
    size_t Size() const { return _callbacks.size(); }

private:
    std::vector<Callback> _callbacks;
};

} // namespace Engine::Sdk

namespace Engine::Sdk {

// Subscribers with ids, for notices a subscriber may leave again. Safe against subscribing or leaving
// from inside a notice: the notice goes to the subscribers present when it started.
template <class... Args> class SubscriberList {
public:
    using Callback = std::function<void(Args...)>;

    int Subscribe(Callback callback) {
        int id = ++_lastId;
        _subscribers.push_back({id, std::move(callback)});
        return id;
    }
    bool Unsubscribe(int id) {
        for (auto it = _subscribers.begin(); it != _subscribers.end(); ++it)
            if (it->first == id) {
                _subscribers.erase(it);
                return true;
            }
        return false;
    }
    void Invoke(Args... args) const {
        auto current = _subscribers;
        for (const auto& entry : current)
            if (entry.second)
                entry.second(args...);
    }
    size_t Size() const { return _subscribers.size(); }

private:
    std::vector<std::pair<int, Callback>> _subscribers;
    int _lastId = 0;
};

} // namespace Engine::Sdk
