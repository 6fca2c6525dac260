// A pool with a free list and a used list that grows on demand through its factory. Free objects are
// handed out from the end, so the most recently freed one comes back first.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <vector>

#include "core/PoolItem.hpp"

namespace Velto::Pool {

template <PoolItem T> class ManagedPool {
public:
    // Keeps the factory and prepares up to size objects; results that are none are dropped.
    ManagedPool(int size, std::function<T()> create) : _create(std::move(create)) {
        for (int i = 0; i < size && _create; ++i) {
            T item = _create();
            if (!IsNone(item))
                _free.push_back(item);
        }
    }

    // An object marked used: the last free one, or a new one when none is free. None, with nothing
    // changed, when the factory has nothing to give.
    T Get() {
        T item{};
        if (_free.empty()) {
            if (_create)
                item = _create();
            if (IsNone(item))
                return T{};
        } else {
            item = _free.back();
            _free.pop_back();
        }
        _used.push_back(item);
        return item;
    }

    // True when obj was in use and is now free; false (and nothing changed) otherwise.
    bool Free(const T& obj) {
        auto it = std::find(_used.begin(), _used.end(), obj);
        if (it == _used.end())
            return false;
        _used.erase(it);
        _free.push_back(obj);
        return true;
    }

    // Frees every used object the predicate accepts, in the order they were handed out.
    template <class Predicate>
    requires std::predicate<Predicate&, const T&>
    void Free(Predicate canBeFreed) {
        std::vector<T> chosen;
        for (const T& item : _used)
            if (canBeFreed(item))
                chosen.push_back(item);
        for (const T& item : chosen)
            Free(item);
    }

    // Every free object, then every used one; nothing when action is empty.
    void ForEach(const std::function<void(const T&)>& action) const {
        if (!action)
            return;
        for (const T& item : _free)
            action(item);
        for (const T& item : _used)
            action(item);
    }

    // Drops a used object that no longer exists, without returning it to the free list.
    void Forget(const T& obj) {
        auto it = std::find(_used.begin(), _used.end(), obj);
        if (it != _used.end())
            _used.erase(it);
    }

    int FreeCount() const { return static_cast<int>(_free.size()); }
    int UsedCount() const { return static_cast<int>(_used.size()); }

private:
    std::vector<T> _free;
    std::vector<T> _used;
    std::function<T()> _create;
};

} // namespace Velto::Pool
