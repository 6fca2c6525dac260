// The renderer's GLSL ES 3.00 programs (the language WebGL2 takes as it is).
#pragma once

namespace Engine::Shaders {

// Lit meshes: one directional light wrapped round the shape for soft falloff, and an ambient that blends
// from a warm ground tone to a cool sky tone with the normal, so shaded sides never go black. The light
// is worked out per vertex: it varies slowly over the game's finely divided shapes, so the picture is the
// same, and a software rasteriser shades each pixel with a multiply instead of the whole lighting.
inline constexpr const char* MeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec3 vLight;
out vec2 vUv;
void main() {
    vec3 n = normalize(uNormalMatrix * aNormal);
    float wrapped = clamp(dot(n, -uLightDirection) * 0.5 + 0.5, 0.0, 1.0);
    vLight = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uLightColor * wrapped * wrapped;
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Compiled with TEXTURED 0 or 1.
inline constexpr const char* MeshFragmentBody = R"(
precision highp float;
in vec3 vLight;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 outColor;
void main() {
#if TEXTURED
    vec4 base = texture(uTexture, vUv) * uColor;
#else
    vec4 base = uColor;
#endif
    outColor = vec4(min(base.rgb * vLight, vec3(1.0)), base.a);
}
)";

// World quads: sprites and lines (textured, tinted), particles (soft discs, confetti pieces, glowing
// sparks), blob shadows (a blurred dark disc).
inline constexpr const char* BatchVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Built once per kind of quad with MODE defined (0 textured, 1 soft disc, 2 shadow, 3 confetti, 4 spark),
// so the branches below fold away: a software rasteriser would otherwise run them all for every pixel.
inline constexpr const char* BatchFragmentBody = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    const int uMode = MODE;
    if (uMode == 0) {
        outColor = texture(uTexture, vUv) * vColor;
        return;
    }
    vec2 p = vUv * 2.0 - 1.0;
    float r = length(p);
    if (uMode == 3) {
        vec2 q = abs(p) - vec2(0.75);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.2;
        outColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(-0.08, 0.04, d)));
        return;
    }
    if (uMode == 4) {
        float glow = exp(-r * r * 6.0) + 0.6 * exp(-r * r * 40.0);
        outColor = vec4(vColor.rgb, vColor.a * min(glow, 1.0));
        return;
    }
    if (uMode == 1) {
        float edge = 1.0 - smoothstep(0.7, 1.0, r);
        outColor = vec4(vColor.rgb, vColor.a * edge);
    } else {
        float shade = exp(-r * r * 2.2) * (1.0 - smoothstep(0.75, 1.0, r));
        outColor = vec4(vColor.rgb, vColor.a * shade);
    }
}
)";

// A full-screen triangle pair with its own coordinates; used by the sky and the final copy.
inline constexpr const char* ScreenVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
)";

// The sky on the far plane, behind whatever was drawn before it.
inline constexpr const char* SkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
    vUv = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

inline constexpr const char* SkyFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 outColor;
void main() {
    float t = smoothstep(0.0, 1.0, vUv.y);
    outColor = vec4(mix(uBottom, uTop, t), 1.0);
}
)";

// Copies the resolved world picture into the letterboxed viewport, splitting red and blue apart
// towards the edges when chromatic aberration is on (0 leaves the picture untouched).
inline constexpr const char* CompositeFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uAberration;
out vec4 outColor;
void main() {
    if (uAberration <= 0.0) {
        outColor = texture(uScene, vUv);
        return;
    }
    vec2 fromCentre = vUv - 0.5;
    vec2 shift = fromCentre * dot(fromCentre, fromCentre) * uAberration * 0.12;
    float red = texture(uScene, vUv + shift).r;
    vec4 green = texture(uScene, vUv);
    float blue = texture(uScene, vUv - shift).b;
    outColor = vec4(red, green.g, blue, green.a);
}
)";

// Canvas elements in screen pixels: rounded plain blocks, sprites, radial fills and glyph runs, each
// edge smoothed over about a pixel.
inline constexpr const char* UiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aLocal;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vLocal = aLocal.xy;
    gl_Position = vec4(aPosition.xy / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Built once per kind of element with one of TEXT, IMAGE, BLOCK, RADIAL or FLAT (a block's inside)
// defined: a software rasteriser runs every side of a branch on a uniform, so each program carries only
// the work its elements need.
inline constexpr const char* UiFragmentBody = R"(
precision highp float;
in vec2 vUv;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec2 uHalfSize;
uniform float uCornerRadius;
uniform float uSoftness;
uniform vec2 uRadialPivot;
uniform float uRadialStart;
uniform float uRadialSweep;
uniform int uClockwise;
out vec4 outColor;
void main() {
#if defined(TEXT)
    outColor = vec4(uColor.rgb, uColor.a * texture(uTexture, vUv).r);
#else
#if defined(BLOCK) || defined(FLAT)
    vec4 color = uColor;
#else
    vec4 color = texture(uTexture, vUv) * uColor;
#endif
#if defined(BLOCK) || defined(RADIAL)
    if (uCornerRadius > 0.0) {
        vec2 q = abs(vLocal) - uHalfSize + uCornerRadius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uCornerRadius;
        color.a *= uSoftness > 0.5 ? 1.0 - smoothstep(-uSoftness, uSoftness, d) : clamp(0.5 - d, 0.0, 1.0);
    }
#endif
#if defined(RADIAL)
    vec2 p = vLocal - uRadialPivot;
    float angle = degrees(atan(p.y, p.x));
    float along = uClockwise == 1 ? mod(uRadialStart - angle, 360.0) : mod(angle - uRadialStart, 360.0);
    float pixels = radians(uRadialSweep - along) * length(p);
    color.a *= uRadialSweep >= 360.0 ? 1.0 : clamp(pixels + 0.5, 0.0, 1.0) * step(along, uRadialSweep + 1.0);
#endif
    outColor = color;
#endif
}
)";

} // namespace Engine::Shaders
