/*
 * Draws the user interface by walking the registry's graphics in draw order and turning each image
 * or label into quads in screen pixels, with y growing upward. Draw sets the shared GL state,
 * lends the texture cache to the helpers and records which program is in use. The helpers then
 * pick a program with Use, set its uniforms through _active, add quads to the shared batch and
 * flush it. That order matters, because a flush draws with whatever program, uniforms and texture
 * are current. Build has to succeed before Draw, since the regular font is the fallback for the
 * other styles.
 */
#include "platform/gles/UiPass.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/gles/GpuTextureCache.hpp"
#include "platform/gles/Shaders.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DropShadow.hpp"
#include "platform/ui/GraphicRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UILayout.hpp"

namespace Engine {

namespace {

// Pressed controls shrink about their own centre, taking every graphic below them along.
constexpr float PressedScale = 0.94f;

// Moves the corner toward the point and shrinks the size by the same factor. A rectangle from 0 to
// 100 scaled by 0.94 about 50 runs from 3 to 97.
Rect Scaled(Rect rect, Vector2 about, float factor) {
    return {about.x + (rect.X - about.x) * factor, about.y + (rect.Y - about.y) * factor, rect.Width * factor,
            rect.Height * factor};
}

// Walks from the object itself up to the root, so a label inside a pressed button shrinks about
// the button's centre and not its own. Pressed controls nested in one another multiply: two of
// them give 0.94 * 0.94, about 0.88. Disabled or inactive controls have no effect.
Rect ApplyPressedControls(const GameObject& object, Rect rect) {
    for (const GameObject* at = &object; at != nullptr; at = at->GetParent()) {
        const Selectable* control = at->GetComponent<Selectable>();
        if (control == nullptr || !control->IsPressed() || !control->IsActiveAndEnabled())
            continue;
        if (std::optional<Rect> controlRect = UILayout::ScreenRect(*at))
            rect = Scaled(rect, controlRect->Center(), PressedScale);
    }
    return rect;
}

// Where a radial fill pivots (as fractions of the rectangle) and the angle in degrees (counter-clockwise
// from +x) at which a clockwise sweep starts, per method and origin.
struct RadialShape {
    // (0, 0) is the lower left corner and (1, 1) the upper right.
    Vector2 Pivot;
    float Start;
    // The arc in degrees that a complete fill covers: 90, 180 or 360.
    float Full;
};

RadialShape RadialFor(Image::FillMethod method, int origin) {
    // Wraps any origin into 0 to 3, negative ones too: 5 becomes 1 and -1 becomes 3. The table
    // look-ups below rely on it.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
    case Image::FillMethod::Radial90: {
        // Corner 0, for example, pivots at the lower left and sweeps clockwise from straight up
        // (90 degrees) to straight right (0 degrees), which just covers the rectangle.
        constexpr std::array<RadialShape, 4> corners = {
            RadialShape{{0, 0}, 90, 90}, RadialShape{{0, 1}, 0, 90}, RadialShape{{1, 1}, 270, 90},
            RadialShape{{1, 0}, 180, 90}};
        return corners[static_cast<size_t>(origin)];
    }
    case Image::FillMethod::Radial180: {
        constexpr std::array<RadialShape, 4> edges = {
            RadialShape{{0.5f, 0}, 180, 180}, RadialShape{{0, 0.5f}, 90, 180}, RadialShape{{0.5f, 1}, 0, 180},
            RadialShape{{1, 0.5f}, 270, 180}};
        return edges[static_cast<size_t>(origin)];
    }
    default: {
        // The full circle turns about the centre, starting from below, right, above or left.
        constexpr std::array<float, 4> starts = {270, 0, 90, 180};
        return {{0.5f, 0.5f}, starts[static_cast<size_t>(origin)], 360};
    }
    }
}

bool IsRadial(Image::FillMethod method) {
    return method == Image::FillMethod::Radial90 || method == Image::FillMethod::Radial180 ||
           method == Image::FillMethod::Radial360;
}

} // namespace

std::string UiPass::FacePath(size_t style) const {
    return _fontFolder + "/" + FontAtlas::FaceFiles[style];
}

bool UiPass::Build(const std::string& fontFolder, std::string& error) {
    // The order has to match Shade, because Use takes a Shade as the index into _programs. The
    // value "1" is of no account: the shader just tests whether the name is defined.
    constexpr std::array<const char*, static_cast<size_t>(Shade::Count)> kinds = {"TEXT", "IMAGE", "BLOCK",
                                                                                  "RADIAL", "FLAT"};
    for (size_t i = 0; i < kinds.size(); ++i)
        if (!_programs[i].BuildVariant("ui", Shaders::UiVertex, Shaders::UiFragmentBody, kinds[i], "1",
                                       error))
            return false;
    _fontFolder = fontFolder;
    // Loaded up front and required, because Font returns this face by reference when another style
    // has none to offer.
    _fonts[0] = FontAtlas::Load(FacePath(0), error);
    _fontTried[0] = true;
    return _fonts[0] != nullptr;
}

const FontAtlas& UiPass::Font(int style) {
    // Out-of-range styles take the nearest end: -1 gives face 0 and 7 gives face 3.
    const size_t index = static_cast<size_t>(std::clamp(style, 0, 3));
    if (!_fontTried[index]) {
        // Marked before loading, so a face that cannot be read is tried and logged once instead of
        // for every label in every frame.
        _fontTried[index] = true;
        std::string error;
        _fonts[index] = FontAtlas::Load(FacePath(index), error);
        if (_fonts[index] == nullptr)
            Log::Warning("[Render] " + error + "; labels of that style use the regular face");
    }
    return _fonts[index] != nullptr ? *_fonts[index] : *_fonts[0];
}

void UiPass::Draw(Runtime& runtime, Vector2 screenSize, GpuTextureCache& textures, RenderStats& stats) {
    GraphicRegistry* registry = runtime.FindService<GraphicRegistry>();
    if (registry == nullptr)
        return;
    // DrawBlock takes no cache parameter and reads this member, which is valid just for the length
    // of this call.
    _textures = &textures;
    // Graphics cover one another by draw order alone, so the world's depth values must not hide
    // them.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5 over
    // 1 gives 0.5 + 1 * 0.5 = 1. With the colour factors it would drop to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (ShaderProgram& program : _programs) {
        program.Use();
        // Uniform values belong to a program, so every variant needs its own copy before the
        // graphics are drawn.
        glUniform2f(program.Uniform("uScreenSize"), screenSize.x, screenSize.y);
        glUniform1i(program.Uniform("uTexture"), 0);
    }
    // The loop leaves the last program in use. Recording that keeps Use from skipping a switch
    // that is needed.
    _active = &_programs.back();
    glActiveTexture(GL_TEXTURE0);
    registry->InDrawOrder(_drawOrder);
    for (Graphic* graphic : _drawOrder) {
        const GameObject& object = graphic->GetGameObject();
        std::optional<Rect> rect = UILayout::ScreenRect(object);
        Canvas* canvas = UILayout::RootCanvasOf(object);
        // Rejecting empty rectangles here also protects the division by the width below.
        if (!rect || canvas == nullptr || rect->Width <= 0.0f || rect->Height <= 0.0f)
            continue;
        const Rect drawn = ApplyPressedControls(object, *rect);
        // Pressing shrinks the width, so the ratio carries the press into font size, corners and
        // shadows. A canvas factor of 2 with one pressed control gives 1.88.
        const float scale = canvas->ScaleFactor() * (drawn.Width / rect->Width);
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            DrawImage(*image, drawn, scale, textures, stats);
        else if (const auto* text = dynamic_cast<const Text*>(graphic))
            DrawText(*text, drawn, scale, stats);
    }
    glBindVertexArray(0);
    _textures = nullptr;
}

// Adds one quad, lower left corner first and then counter-clockwise, with uv0 at the lower left.
// The offsets are taken from c and not from the rectangle's own centre, so several pieces of one
// shape agree on where its outline lies.
void UiPass::AddRect(Rect rect, Vector2 uv0, Vector2 uv1, Vector2 c) {
    const float x0 = rect.X, y0 = rect.Y, x1 = rect.X + rect.Width, y1 = rect.Y + rect.Height;
    _batch.AddQuad({{x0, y0, 0}, {uv0.x, uv0.y}, {x0 - c.x, y0 - c.y, 0, 0}},
                   {{x1, y0, 0}, {uv1.x, uv0.y}, {x1 - c.x, y0 - c.y, 0, 0}},
                   {{x1, y1, 0}, {uv1.x, uv1.y}, {x1 - c.x, y1 - c.y, 0, 0}},
                   {{x0, y1, 0}, {uv0.x, uv1.y}, {x0 - c.x, y1 - c.y, 0, 0}});
}

// Switches programs when the wanted one is not current. Uniforms written through _active land in
// the right program as long as switches during Draw go through here.
void UiPass::Use(Shade shade) {
    ShaderProgram& program = _programs[static_cast<size_t>(shade)];
    if (&program != _active)
        program.Use();
    _active = &program;
}

// Writes to the current program, so Use comes first. Variants without these uniforms yield
// location -1, which GL ignores.
void UiPass::SetShape(Rect rect, float cornerRadius) {
    glUniform2f(_active->Uniform("uHalfSize"), rect.Width * 0.5f, rect.Height * 0.5f);
    glUniform1f(_active->Uniform("uCornerRadius"), cornerRadius);
}

void UiPass::DrawBlock(Rect rect, const Color& color, float cornerRadius, RenderStats& stats,
                       float softness) {
    _textures->Bind(nullptr);
    Use(Shade::Block);
    glUniform4f(_active->Uniform("uColor"), color.R, color.G, color.B, color.A);
    SetShape(rect, cornerRadius);
    glUniform1f(_active->Uniform("uSoftness"), softness);
    // A soft edge fades out past the shape's outline, so the quad reaches that far beyond it.
    const Rect quad{rect.X - softness, rect.Y - softness, rect.Width + 2 * softness,
                    rect.Height + 2 * softness};
    // The inside may be drawn flat where neither corner nor fade reaches: a corner of 14 with a
    // softness of 6 leaves a rim of 21 pixels, one of them for the smoothed edge.
    DrawRoundedBlock(quad, rect, cornerRadius + softness + 1.0f, color, stats);
    // DrawRoundedBlock may have left the flat program in use. The softness is put back to 0 on the
    // block program because DrawImage draws its own blocks there without setting it.
    Use(Shade::Block);
    glUniform1f(_active->Uniform("uSoftness"), 0.0f);
}

// Expects the block program in use with colour and shape set. A 200 by 60 shape with a margin of
// 15 has an inside from 15 to 185 across and 15 to 45 up. If just its left 100 pixels are drawn,
// the inside ends at 100 and the right band has no width.
void UiPass::DrawRoundedBlock(Rect drawn, Rect shape, float margin, const Color& color, RenderStats& stats) {
    const float left = std::max(drawn.X, shape.X + margin);
    const float right = std::min(drawn.X + drawn.Width, shape.X + shape.Width - margin);
    const float bottom = std::max(drawn.Y, shape.Y + margin);
    const float top = std::min(drawn.Y + drawn.Height, shape.Y + shape.Height - margin);
    const Vector2 centre = shape.Center();
    // Too small for an inside, such as a height of 28 with a margin of 15 (bottom 15, top 13): the
    // whole piece goes through the rounded program as one quad.
    if (right <= left || top <= bottom) {
        AddRect(drawn, {0, 0}, {1, 1}, centre);
        if (_batch.Flush())
            ++stats.DrawCalls;
        return;
    }
    const float x1 = drawn.X + drawn.Width, y1 = drawn.Y + drawn.Height;
    // The rim round the inside: the full-width bands below and above it, and its sides between them.
    const std::array<Rect, 4> rim = {
        Rect{drawn.X, drawn.Y, drawn.Width, bottom - drawn.Y}, Rect{drawn.X, top, drawn.Width, y1 - top},
        Rect{drawn.X, bottom, left - drawn.X, top - bottom}, Rect{right, bottom, x1 - right, top - bottom}};
    for (const Rect& band : rim)
        if (band.Width > 0.0f && band.Height > 0.0f)
            AddRect(band, {0, 0}, {1, 1}, centre);
    // The rim has to be drawn before the switch below, or it would lose its rounded corners to the
    // flat program.
    if (_batch.Flush())
        ++stats.DrawCalls;
    Use(Shade::Flat);
    glUniform4f(_active->Uniform("uColor"), color.R, color.G, color.B, color.A);
    AddRect({left, bottom, right - left, top - bottom}, {0, 0}, {1, 1}, centre);
    if (_batch.Flush())
        ++stats.DrawCalls;
}

// Paints from back to front: drop shadow, a control's lower edge, then the image itself. The fill
// is cut after the first two, so they follow the uncut rectangle.
void UiPass::DrawImage(const Image& image, Rect rect, float scale, GpuTextureCache& textures,
                       RenderStats& stats) {
    const Color color = image.EffectiveColor();
    if (color.A <= 0.0f)
        return;
    const bool filled = image.Type == Image::ImageType::Filled;
    if (filled && image.GetFillAmount() <= 0.0f)
        return;
    const Sprite* sprite = image.Sprite.Get();
    const Texture* texture = sprite != nullptr ? sprite->GetTexture() : nullptr;
    Vector2 uv0{0, 0}, uv1{1, 1};
    if (texture != nullptr) {
        const PixelRect pixels = sprite->GetRect();
        const float tw = static_cast<float>(texture->GetWidth()),
                    th = static_cast<float>(texture->GetHeight());
        // Turns the sprite's pixels into texture fractions: 32 pixels from 64 on in a texture 256
        // wide span 0.25 to 0.375.
        uv0 = {pixels.X / tw, pixels.Y / th};
        uv1 = {(pixels.X + pixels.Width) / tw, (pixels.Y + pixels.Height) / th};
        // Fits the sprite inside the rectangle and centres it. A 200 by 100 sprite in a 100 by 100
        // rectangle becomes 100 by 50, moved up by 25. Done first, so shadow and fill use the
        // fitted size.
        if (image.KeepAspectRatio && pixels.Width > 0 && pixels.Height > 0) {
            const float aspect = pixels.Width / pixels.Height;
            const float width = std::min(rect.Width, rect.Height * aspect);
            const float height = width / aspect;
            rect = {rect.X + (rect.Width - width) * 0.5f, rect.Y + (rect.Height - height) * 0.5f, width,
                    height};
        }
    }
    if (const DropShadow* shadow = image.GetGameObject().GetComponent<DropShadow>();
        shadow != nullptr && shadow->IsActiveAndEnabled()) {
        // Multiplied by the image's own alpha, so the shadow fades along with it.
        const Color tint{shadow->ShadowColor.R, shadow->ShadowColor.G, shadow->ShadowColor.B,
                         shadow->ShadowColor.A * color.A};
        const Rect below{rect.X + shadow->Offset.x * scale, rect.Y + shadow->Offset.y * scale, rect.Width,
                         rect.Height};
        const float blur = std::max(shadow->Blur * scale, 0.0f);
        // Blurring rounds the corner further, up to half the shorter side: at scale 1 a blur of 8
        // gives 14 + 4 = 18.
        const float corner = std::min(14.0f * scale + blur * 0.5f, std::min(rect.Width, rect.Height) * 0.5f);
        DrawBlock(below, tint, corner, stats, blur);
    }
    // Plain blocks are drawn with soft rounded corners; a control's block also gets a darker lip below.
    const float cornerRadius =
        texture == nullptr ? std::min(14.0f * scale, std::min(rect.Width, rect.Height) * 0.5f) : 0.0f;
    if (texture == nullptr && image.GetGameObject().GetComponent<Selectable>() != nullptr && !filled) {
        const float lip = std::clamp(rect.Height * 0.07f, 2.0f, 8.0f * scale);
        const Color edge{color.R * 0.78f, color.G * 0.78f, color.B * 0.78f, color.A};
        DrawBlock({rect.X, rect.Y - lip, rect.Width, rect.Height}, edge, cornerRadius, stats);
    }

    // Kept because a linear fill cuts rect below, while the rounded outline and the radial pivot
    // are measured on the whole element.
    const Rect full = rect;
    bool radial = false;
    if (filled && IsRadial(image.Method)) {
        // A complete radial fill has nothing to cut away and takes the ordinary path.
        radial = image.GetFillAmount() < 1.0f;
    } else if (filled) {
        const Rect visible = image.VisibleRect(rect);
        // Finds the texture coordinate at a cut edge, so a fill uncovers the picture instead of
        // squeezing it. With u from 0.25 to 0.75 over 200 pixels, a cut at 100 gives 0.5.
        const auto along = [](float value, float start, float length, float a, float b) {
            return a + (b - a) * ((value - start) / length);
        };
        const Vector2 cut0{along(visible.X, rect.X, rect.Width, uv0.x, uv1.x),
                           along(visible.Y, rect.Y, rect.Height, uv0.y, uv1.y)};
        const Vector2 cut1{along(visible.X + visible.Width, rect.X, rect.Width, uv0.x, uv1.x),
                           along(visible.Y + visible.Height, rect.Y, rect.Height, uv0.y, uv1.y)};
        uv0 = cut0;
        uv1 = cut1;
        rect = visible;
    }
    if (rect.Width <= 0.0f || rect.Height <= 0.0f)
        return;
    textures.Bind(texture);
    Use(radial ? Shade::Radial : texture == nullptr ? Shade::Block : Shade::Image);
    glUniform4f(_active->Uniform("uColor"), color.R, color.G, color.B, color.A);
    if (radial) {
        const RadialShape shape = RadialFor(image.Method, image.Origin);
        // From a fraction of the rectangle to an offset from its centre, the measure the shader
        // works in: pivot (0, 1) on 100 by 40 becomes (-50, 20).
        glUniform2f(_active->Uniform("uRadialPivot"), (shape.Pivot.x - 0.5f) * full.Width,
                    (shape.Pivot.y - 0.5f) * full.Height);
        // A counter-clockwise sweep starts from the other end of the same arc.
        glUniform1f(_active->Uniform("uRadialStart"),
                    image.Clockwise ? shape.Start : shape.Start - shape.Full);
        glUniform1f(_active->Uniform("uRadialSweep"), image.FillSweepDegrees());
        glUniform1i(_active->Uniform("uClockwise"), image.Clockwise ? 1 : 0);
    }
    // The rounded shape follows the whole element, so a partly filled bar keeps its rounded ends where
    // they belong.
    SetShape(full, cornerRadius);
    if (texture == nullptr && !radial) {
        DrawRoundedBlock(rect, full, cornerRadius + 1.0f, color, stats);
        return;
    }
    AddRect(rect, uv0, uv1, full.Center());
    if (_batch.Flush())
        ++stats.DrawCalls;
}

// Lays the label out, adds a quad per visible glyph and draws them together, since they share one
// font texture.
void UiPass::DrawText(const Text& text, Rect rect, float scale, RenderStats& stats) {
    const Color color = text.EffectiveColor();
    if (color.A <= 0.0f || text.GetText().empty() || text.FontSize <= 0)
        return;
    const int style = static_cast<int>(text.Style);
    const FontAtlas& font = Font(style);
    const float pixelSize = static_cast<float>(text.FontSize) * scale;
    // The font size spans ascent to descent, with descent counted negative below the baseline. An
    // ascent of 48 and a descent of -12 at 30 pixels give a scale of 0.5.
    const float glyphScale = pixelSize / (font.Ascent() - font.Descent());
    // The floor keeps lines stepping downward even when the spacing is zero or negative.
    const float lineAdvance = pixelSize * std::max(text.LineSpacing, 0.1f);

    // The layout measures with the same advance and scale as the loop below, so its line positions
    // fit the glyphs drawn.
    const TextLayout::Style layout{text.Alignment, pixelSize, lineAdvance};
    const std::vector<TextLayout::Line> lines =
        TextLayout::Set(text.GetText(), rect, layout,
                        [&](uint32_t codepoint) { return font.Find(codepoint).Advance * glyphScale; });
    const Vector2 centre = rect.Center();
    for (const TextLayout::Line& line : lines) {
        float x = line.X;
        const float baseline = line.Top - font.Ascent() * glyphScale;
        for (uint32_t codepoint : line.Codepoints) {
            const FontAtlas::Glyph& glyph = font.Find(codepoint);
            // The pen is rounded for drawing while x keeps its fraction, so rounding errors do not
            // pile up: from 10.4 an advance of 7.3 draws at 10 and then at 18.
            const float gx0 = std::round(x) + glyph.X0 * glyphScale;
            const float gx1 = std::round(x) + glyph.X1 * glyphScale;
            // Glyph boxes count downward from the baseline and the screen counts upward, so Y1 and
            // V1 belong to the lower edge.
            const float gy0 = baseline - glyph.Y1 * glyphScale;
            const float gy1 = baseline - glyph.Y0 * glyphScale;
            // Glyphs without width, such as a blank, add no quad but still move the pen.
            if (gx1 > gx0) {
                _batch.AddQuad({{gx0, gy0, 0}, {glyph.U0, glyph.V1}, {gx0 - centre.x, gy0 - centre.y, 0, 0}},
                               {{gx1, gy0, 0}, {glyph.U1, glyph.V1}, {gx1 - centre.x, gy0 - centre.y, 0, 0}},
                               {{gx1, gy1, 0}, {glyph.U1, glyph.V0}, {gx1 - centre.x, gy1 - centre.y, 0, 0}},
                               {{gx0, gy1, 0}, {glyph.U0, glyph.V0}, {gx0 - centre.x, gy1 - centre.y, 0, 0}});
            }
            x += glyph.Advance * glyphScale;
        }
    }
    glBindTexture(GL_TEXTURE_2D, font.Texture());
    Use(Shade::Text);
    glUniform4f(_active->Uniform("uColor"), color.R, color.G, color.B, color.A);
    SetShape(rect, 0.0f);
    if (_batch.Flush())
        ++stats.DrawCalls;
}

} // namespace Engine
