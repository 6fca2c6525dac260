// Drawing pieces the animal pictures share: eyes, noses, smiles, cheeks, ears and the line weight, so
// the twelve animals read as one family.
#pragma once

#include "art/PictureCanvas.hpp"

namespace Velto::Art::AnimalParts {

// Width of the dark rim around every piece, picture units (about four pixels at 512).
inline constexpr float Line = 0.016f;

// A white eye with a dark pupil looking along `look` (unit-ish, scaled by the eye) and a shine.
void Eye(PictureCanvas& canvas, Vector2 centre, float radius, Vector2 look = {0.15f, -0.1f});
// A happy closed eye: a short downward-open arc.
void ClosedEye(PictureCanvas& canvas, Vector2 centre, float radius);
// A smile centred on `centre`, `radius` wide, as an arc.
void Smile(PictureCanvas& canvas, Vector2 centre, float radius, float thickness = 0.014f);
// Soft pink blush ellipses.
void Cheeks(PictureCanvas& canvas, Vector2 left, Vector2 right, float radius);
// A rounded triangle nose pointing down.
void Nose(PictureCanvas& canvas, Vector2 centre, float size, const Color& color);
// A pointed ear from its two base corners to its tip, with an inner colour.
void PointedEar(PictureCanvas& canvas, Vector2 baseLeft, Vector2 baseRight, Vector2 tip, const Color& outer,
                const Color& inner);
// Thin whisker strokes fanning out from `root` to the given side (-1 left, 1 right).
void Whiskers(PictureCanvas& canvas, Vector2 root, float side, float length);
// The animal's head or body drawn round the print: filled and outlined, then cleared where the print
// lies so it shows through, with a soft rim in `rim` where the two meet. `extra` is drawn on the fur
// before the clearing (a belly, cheek fur).
void FramePrint(PictureCanvas& canvas, const Shape& body, const Color& fur, const Color& rim,
                const std::function<void()>& extra = {});
// A shape filled with a top-to-bottom gradient and outlined.
void Gradient(PictureCanvas& canvas, const Shape& shape, const Color& top, const Color& bottom);

} // namespace Velto::Art::AnimalParts
