// The goal-hand card: the hand as it should look after dipping, skin with soft blotches of each of the
// level's paint colours, in bands across the hand in bucket order.
#pragma once

#include <span>

#include "art/HandLayout.hpp"
#include "art/PictureCanvas.hpp"

namespace Velto::Art {

class GoalHandPicture {
public:
    // No colours: a clean hand.
    static DrawnPicture Draw(std::span<const Color> colors, int width, int height);
    // The painted hand alone onto a canvas, scaled by `scale` about the origin and then moved by
    // `offset`: what the goal card shows and what a print of that hand leaves. `base` fills where no
    // paint landed.
    static void PaintHand(PictureCanvas& canvas, std::span<const Color> colors, const Color& base,
                          float scale, float outline, Vector2 offset = {0, 0});

private:
    // The blotches and the shine onto a hand already filled, clipped to its sample.
    static void PaintColours(PictureCanvas& canvas, const PictureCanvas::SampledShape& hand,
                             std::span<const Color> colors, float scale, Vector2 offset);
};

} // namespace Velto::Art
