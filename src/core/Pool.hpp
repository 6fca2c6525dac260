// A fixed ring of objects made up front and handed out in turn; it never checks whether one is still
// busy, which is the caller's business.
#pragma once

#include <functional>
#include <vector>

#include "core/PoolItem.hpp"

namespace Velto::Pool {

template <PoolItem T> class Pool {
public:
    // Calls create size times and keeps every result, absent ones included, in creation order.
    Pool(int size, const std::function<T()>& create) {
        if (size > 0 && create)
            _pool.reserve(static_cast<size_t>(size));
        for (int i = 0; i < size && create; ++i)
            _pool.push_back(create());
    }

    // The next object of the ring, wrapping after the last; none for an empty ring.
    T Get() {
        if (_pool.empty())
            return T{};
        if (_index >= static_cast<int>(_pool.size()))
            _index = 0;
        return _pool[static_cast<size_t>(_index++)];
    }

    // Every object in ring order; nothing when action is empty.
    void ForEach(const std::function<void(const T&)>& action) const {
        if (!action)
            return;
        for (const T& item : _pool)
            action(item);
    }

    int Count() const { return static_cast<int>(_pool.size()); }

private:
    std::vector<T> _pool;
    int _index = 0;
};

} // namespace Velto::Pool
