// Fades and gates a whole branch of UI: its alpha multiplies down the tree, and it can make the branch
// ignore input or stop it from taking pointer hits at all.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/tween/IAlphaTarget.hpp"

namespace Engine {

class GameObject;

class CanvasGroup : public Behaviour, public IAlphaTarget {
public:
    PELLO_CLONEABLE(CanvasGroup)

    float GetAlpha() const override { return _alpha; }
    // Clamped to 0..1; the tween engine fades groups through this.
    void SetAlpha(float alpha) override;
    // Shown at full alpha and taking touches, or hidden at alpha 0 and letting touches through.
    void SetShown(bool shown) {
        SetAlpha(shown ? 1.0f : 0.0f);
        Interactable = shown;
        BlocksRaycasts = shown;
    }

    // Elements below do not react (controls ignore presses) but still take hits when BlocksRaycasts.
    bool Interactable = true;
    // Elements below take pointer hits, so they shield what lies behind them.
    bool BlocksRaycasts = true;
    // Stops the groups above this one from affecting the branch.
    bool IgnoreParentGroups = false;

    // The combined effect of every enabled group from the object up to the first that ignores its
    // parents. Objects outside any group get alpha 1 and both flags true.
    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

private:
    float _alpha = 1.0f;
};

} // namespace Engine
