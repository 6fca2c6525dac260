// The call records the local device stand-ins keep for tools and tests are the most recent ones only: a
// running game makes them at every level, so a list that kept all of them would grow for as long as the
// game runs.
#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// How many of the latest records a stand-in keeps at least; it holds at most twice as many.
inline constexpr size_t KeptRecords = 512;

// Appends record, dropping the oldest half of the list once it holds twice KeptRecords, so the cost of
// trimming is spread over many appends.
template <class T> void AppendRecent(std::vector<T>& list, T record) {
    if (list.size() >= 2 * KeptRecords)
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(KeptRecords - 1));
    list.push_back(std::move(record));
}

} // namespace Engine
