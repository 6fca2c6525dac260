// Helpers on lists: an in-place shuffle, reads and writes that grow or tolerate short lists, and removal
// in constant time at the cost of order.
#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/RandomGenerator.hpp"
#include "platform/Log.hpp"

namespace Velto::Core::Extensions {

class ListExtensions {
public:
    // Fisher-Yates from the end of the list, drawing from Generator(); lists of fewer than two elements
    // draw nothing. Main thread only: the generator is shared without a lock.
    template <std::ranges::random_access_range List> static void Shuffle(List& list) {
        auto first = std::ranges::begin(list);
        auto n = static_cast<int32_t>(std::ranges::size(list));
        while (n > 1) {
            int32_t k = Generator().NextInt(n);
            --n;
            std::ranges::iter_swap(first + k, first + n);
        }
    }

    // The element, or an empty value when index is past the end (or negative).
    template <class T> static T Get(const std::vector<T>& list, int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= list.size())
            return T{};
        return list[static_cast<size_t>(index)];
    }

    // Appends empty values until the list has index + 1 elements; a longer list is left alone.
    template <class T> static void GrowTo(std::vector<T>& list, int32_t index) {
        if (index >= 0 && list.size() < static_cast<size_t>(index) + 1)
            list.resize(static_cast<size_t>(index) + 1);
    }

    // Stores t at index, growing the list with empty values first when it is too short.
    template <class T, class U> static void Set(std::vector<T>& list, int32_t index, U&& t) {
        if (index < 0) {
            Engine::Log::Error("[LIST] Set: index " + std::to_string(index) + " is negative.");
            return;
        }
        GrowTo(list, index);
        list[static_cast<size_t>(index)] = std::forward<U>(t);
    }

    // Moves the last element into index and drops the last slot; the order of the rest is not kept.
    template <class T> static void SwapRemove(std::vector<T>& list, int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= list.size()) {
            Engine::Log::Error("[LIST] SwapRemove: index " + std::to_string(index) +
                               " is outside a list of " + std::to_string(list.size()) + ".");
            return;
        }
        if (static_cast<size_t>(index) != list.size() - 1)
            list[static_cast<size_t>(index)] = std::move(list.back());
        list.pop_back();
    }

    // SwapRemove at the first element the predicate accepts; nothing when none does.
    template <class T, class Predicate>
    requires std::predicate<Predicate&, const T&>
    static void SwapRemove(std::vector<T>& list, Predicate predicate) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (predicate(std::as_const(list[i]))) {
                SwapRemove(list, static_cast<int32_t>(i));
                return;
            }
        }
    }

    // SwapRemove at the first element equal to item; nothing when there is none. On a list of numbers an
    // item could be read as an index, so there only this name removes by item.
    template <class T> static void SwapRemoveItem(std::vector<T>& list, const std::type_identity_t<T>& item) {
        SwapRemove(list, [&](const T& element) { return element == item; });
    }
    template <class T>
    requires(!std::is_arithmetic_v<T>) static void SwapRemove(std::vector<T>& list,
                                                              const std::type_identity_t<T>& item) {
        SwapRemoveItem(list, item);
    }

    // The process-wide generator behind Shuffle, seeded from the platform's entropy source when first
    // used; reseed it for a repeatable order.
    static RandomGenerator& Generator();
};

} // namespace Velto::Core::Extensions
