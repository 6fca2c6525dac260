/*
 * Builds the hand's outline by blending each finger into the palm, using measurements held by the
 * layout.
 */
#include "art/HandLayout.hpp"

namespace Velto::Art {

Shape HandLayout::Palm() const {
    return Shape::RoundedBox(PalmCentre, PalmHalf, PalmRounding);
}

// The index is not checked and must be from 0 to Fingers.size() - 1.
Shape HandLayout::Finger(int index) const {
    const FingerBone& bone = Fingers[static_cast<size_t>(index)];
    // Fingers narrow a little towards the tip.
    return Shape::Capsule(bone.Base, bone.Tip, bone.Radius, bone.Radius * 0.9f);
}

Shape HandLayout::Silhouette() const {
    Shape hand = Palm();
    for (int i = 0; i < static_cast<int>(Fingers.size()); ++i)
        hand = hand.SmoothUnion(Finger(i), 0.05f);
    return hand;
}

const HandLayout& HandLayout::Print() {
    // Created on the first call, then shared by later ones.
    static const HandLayout layout;
    return layout;
}

} // namespace Velto::Art
