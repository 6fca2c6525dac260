// Draws the canvases over the world, back to front: images (plain rounded blocks, sprites, linear and
// radial fills), text labels set in DejaVu Sans, pressed controls a little smaller, group alpha applied.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/RectTransform.hpp"
#include "platform/gles/FontAtlas.hpp"
#include "platform/gles/QuadBatch.hpp"
#include "platform/gles/RenderStats.hpp"
#include "platform/gles/ShaderProgram.hpp"

namespace Engine {

class GpuTextureCache;
class Graphic;
class Image;
class Runtime;
class Text;

class UiPass {
public:
    // fontFolder holds the faces FontAtlas::FaceFiles names; the regular one must load.
    bool Build(const std::string& fontFolder, std::string& error);

    // Into the bound framebuffer's viewport, which shows the game's screen of the given size in pixels
    // (the viewport may have other pixels; it scales).
    void Draw(Runtime& runtime, Vector2 screenSize, GpuTextureCache& textures, RenderStats& stats);

    // The atlas for a style (normal, bold, italic, bold italic), loaded on first use; normal when the
    // style's face cannot be read.
    const FontAtlas& Font(int style);

private:
    void DrawImage(const Image& image, Rect rect, float scale, GpuTextureCache& textures, RenderStats& stats);
    // softness: pixels over which the edge fades (0: a crisp, anti-aliased edge).
    void DrawBlock(Rect rect, const Color& color, float cornerRadius, RenderStats& stats,
                   float softness = 0.0f);
    void DrawText(const Text& text, Rect rect, float scale, RenderStats& stats);
    // Corners carry their offset from centre, the point the rounded shape and radial fill are measured from.
    void AddRect(Rect rect, Vector2 uv0, Vector2 uv1, Vector2 centre);
    void SetShape(Rect rect, float cornerRadius);
    std::string FacePath(size_t style) const;

    // One program per kind of element (see the shader's comment), and the one in use.
    enum class Shade { Text, Image, Block, Radial, Flat, Count };
    void Use(Shade shade);
    // Draws the part `drawn` of a rounded block whose whole is `shape` (its uniforms set on the block
    // program): the rim, `margin` pixels deep, with the rounded shape, and the inside flat, where the
    // shape would leave every pixel whole anyway.
    void DrawRoundedBlock(Rect drawn, Rect shape, float margin, const Color& color, RenderStats& stats);
    std::array<ShaderProgram, static_cast<size_t>(Shade::Count)> _programs;
    ShaderProgram* _active = nullptr;
    QuadBatch _batch;
    std::array<std::unique_ptr<FontAtlas>, 4> _fonts;
    std::array<bool, 4> _fontTried{};
    std::string _fontFolder;
    GpuTextureCache* _textures = nullptr;
    // This frame's graphics in draw order, kept so drawing a frame does not allocate the list again.
    std::vector<Graphic*> _drawOrder;
};

} // namespace Engine
