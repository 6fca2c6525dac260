// The desktop's haptics plugin: nothing to vibrate, so it keeps the feedback asked for, for tools and tests.
#pragma once

#include <vector>

#include "platform/services/HapticPlugin.hpp"

namespace Engine {

class LocalHapticPlugin final : public IHapticPlugin {
public:
    void Trigger(HapticKind kind) override;

    // The latest kinds triggered (at least KeptRecords of them), in order; a kind outside the enumeration is
    // kept as it came.
    const std::vector<HapticKind>& Triggered() const { return _triggered; }
    void Clear() { _triggered.clear(); }

private:
    std::vector<HapticKind> _triggered;
};

} // namespace Engine
