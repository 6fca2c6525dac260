/*
 * Runs the function of the first entry with the given key on a new canvas; an unknown key gives
 * nullopt without making one.
 */
#include "art/DrawingTable.hpp"

namespace Velto::Art {

std::optional<DrawnPicture> DrawByKey(std::span<const Drawing> drawings, std::string_view key, int width,
                                      int height) {
    for (const Drawing& drawing : drawings)
        if (drawing.Key == key) {
            PictureCanvas canvas(width, height);
            drawing.Draw(canvas);
            return canvas.ToPicture();
        }
    return std::nullopt;
}

} // namespace Velto::Art
