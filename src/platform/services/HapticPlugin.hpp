// The iOS haptics plugin: one shared instance that plays a feedback of a named kind.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// The plugin's own feedback kinds; the names match the game's feedback types, so callers convert by name.
enum class HapticKind : int32_t {
    SelectionChange,
    ImpactLight,
    ImpactMedium,
    ImpactHeavy,
    Success,
    Warning,
    Failure,
    None,
};

struct HapticKindName {
    HapticKind Kind;
    std::string_view Name;
};
inline constexpr std::array<HapticKindName, 8> HapticKindNames{{
    {HapticKind::SelectionChange, "SelectionChange"},
    {HapticKind::ImpactLight, "ImpactLight"},
    {HapticKind::ImpactMedium, "ImpactMedium"},
    {HapticKind::ImpactHeavy, "ImpactHeavy"},
    {HapticKind::Success, "Success"},
    {HapticKind::Warning, "Warning"},
    {HapticKind::Failure, "Failure"},
    {HapticKind::None, "None"},
}};
std::optional<std::string_view> NameOf(HapticKind kind);

class IHapticPlugin {
public:
    virtual ~IHapticPlugin() = default;

    // The runtime's plugin (the local one unless a test installed another).
    static IHapticPlugin& Instance();

    virtual void Trigger(HapticKind kind) = 0;
};

} // namespace Engine
