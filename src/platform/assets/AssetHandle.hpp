// A typed handle to one entry of the asset registry; a default handle is none.
#pragma once

#include <cstdint>
#include <limits>

namespace Engine {

template <class T> class AssetHandle {
public:
    static constexpr uint32_t NoIndex = std::numeric_limits<uint32_t>::max();

    AssetHandle() = default;
    explicit AssetHandle(uint32_t index) : _index(index) {}

    bool IsNone() const { return _index == NoIndex; }
    explicit operator bool() const { return !IsNone(); }
    uint32_t GetIndex() const { return _index; }
    bool operator==(const AssetHandle&) const = default;

private:
    uint32_t _index = NoIndex;
};

} // namespace Engine
