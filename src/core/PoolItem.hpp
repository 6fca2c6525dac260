// What the pools hold: a cheap, copyable handle (a pointer or an engine weak reference) that reads as
// false when it names nothing, so a factory can answer "none".
#pragma once

#include <concepts>

namespace Velto::Pool {

template <class T>
concept PoolItem = std::copyable<T> && std::default_initializable<T> && std::equality_comparable<T> &&
    requires(const T& item) {
    static_cast<bool>(item);
};

template <PoolItem T> bool IsNone(const T& item) {
    return !static_cast<bool>(item);
}

} // namespace Velto::Pool
