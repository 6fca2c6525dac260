/*
 * Resolves alpha and input gating by walking from an object up to its root with ForEachGroup,
 * which hands enabled groups to a visitor. Alpha multiplies across the groups reached, while the
 * two flag queries share AllGroupsAllow and end at the first refusal. Nothing is cached, so a
 * changed group counts from the next query on.
 */
#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"

namespace Engine {

namespace {

// Calls visit for every enabled group from the object to the root, stopping after one that ignores its
// parents or when visit returns false.
template <class Visit> void ForEachGroup(const GameObject& object, Visit&& visit) {
    for (const GameObject* current = &object; current != nullptr; current = current->GetParent()) {
        bool stop = false;
        bool refused = false;
        current->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
            if (refused || !group.IsEnabled())
                return;
            refused = !visit(group);
            // The walk goes no higher, but further groups on this same object are still visited.
            stop = stop || group.IgnoreParentGroups;
        });
        if (refused || stop)
            return;
    }
}

bool AllGroupsAllow(const GameObject& object, bool CanvasGroup::*flag) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.*flag;
        return allowed;
    });
    return allowed;
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Nested groups at 0.5 and 0.5 leave 0.25.
        alpha *= group.GetAlpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    return AllGroupsAllow(object, &CanvasGroup::Interactable);
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    return AllGroupsAllow(object, &CanvasGroup::BlocksRaycasts);
}

} // namespace Engine
