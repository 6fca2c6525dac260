/*
 * Fills an image with a vertical gradient, then draws triangle meshes over it on the CPU. The
 * constructor sets up the picture and a depth value per pixel, LookAt stores the camera matrix,
 * and Draw projects the vertices, walks the pixels of each triangle and shades those nearer than
 * what is already there. Draw reads the stored matrix, so LookAt has to come first. Depth is kept
 * from one Draw to the next, which lets meshes hide one another as long as the camera stays put.
 */
#include "MeshSheet.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace ArtPreview {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

MeshSheet::MeshSheet(int width, int height, Engine::Color top, Engine::Color bottom)
    : _image(width, height), _depth(static_cast<size_t>(width) * height, std::numeric_limits<float>::max()) {
    // Row 0 takes `bottom`: t is 0 there and 1 on the last row, matching the upward y that Draw
    // projects to.
    for (int y = 0; y < height; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(height - 1);
        const Engine::Color c{bottom.R + (top.R - bottom.R) * t, bottom.G + (top.G - bottom.G) * t,
                              bottom.B + (top.B - bottom.B) * t, 1.0f};
        for (int x = 0; x < width; ++x)
            _image.SetPixel(x, y, Engine::Rgba8::FromColor(c));
    }
}

void MeshSheet::LookAt(Vector3 eye, Vector3 target, float fieldOfView) {
    const float aspect = static_cast<float>(_image.GetWidth()) / static_cast<float>(_image.GetHeight());
    // The near and far distances shape only ndc.z, which Draw does not read, so they cut nothing
    // off.
    _viewProjection = glm::perspective(glm::radians(fieldOfView), aspect, 0.05f, 200.0f) *
                      glm::lookAt(eye, target, Vector3(0, 1, 0));
}

void MeshSheet::Draw(const Engine::Mesh& mesh, const Engine::Matrix4& model, Engine::Color color,
                     const Engine::Texture* texture, bool unlit) {
    const int width = _image.GetWidth();
    const int height = _image.GetHeight();
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // halves a normal's x.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const Vector3 light = glm::normalize(Vector3(-0.6f, 1.0f, -0.5f));
    struct Projected {
        Vector3 Screen;
        Vector3 Normal;
        Vector2 Uv;
    };
    std::vector<Projected> points(mesh.Positions.size());
    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        const Vector4 clip = _viewProjection * model * Vector4(mesh.Positions[i], 1.0f);
        const Vector3 ndc = Vector3(clip) / clip.w;
        // The third component is clip.w, the distance in front of the eye, and serves as the
        // depth; ndc.z is dropped.
        points[i].Screen = {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, clip.w};
        points[i].Normal =
            mesh.Normals.empty() ? Vector3(0, 1, 0) : glm::normalize(normalMatrix * mesh.Normals[i]);
        points[i].Uv = mesh.Uvs.empty() ? Vector2(0) : mesh.Uvs[i];
    }
    for (size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
        const Projected& a = points[mesh.Indices[t]];
        const Projected& b = points[mesh.Indices[t + 1]];
        const Projected& c = points[mesh.Indices[t + 2]];
        // A corner level with or behind the eye has no usable screen position, so the whole
        // triangle is dropped, not clipped.
        if (a.Screen.z <= 0 || b.Screen.z <= 0 || c.Screen.z <= 0)
            continue;
        // Twice the signed area. The weights below are divided by it, so the sign cancels and both
        // windings are drawn. Corners (0,0), (4,0), (0,4) give 16, and pixel (1,1), centre
        // (1.5,1.5), gets weights 0.25, 0.375 and 0.375.
        const float area = (b.Screen.x - a.Screen.x) * (c.Screen.y - a.Screen.y) -
                           (c.Screen.x - a.Screen.x) * (b.Screen.y - a.Screen.y);
        if (std::abs(area) < 1e-8f)
            continue;
        const int x0 =
            std::max(0, static_cast<int>(std::floor(std::min({a.Screen.x, b.Screen.x, c.Screen.x}))));
        const int x1 =
            std::min(width - 1, static_cast<int>(std::ceil(std::max({a.Screen.x, b.Screen.x, c.Screen.x}))));
        const int y0 =
            std::max(0, static_cast<int>(std::floor(std::min({a.Screen.y, b.Screen.y, c.Screen.y}))));
        const int y1 =
            std::min(height - 1, static_cast<int>(std::ceil(std::max({a.Screen.y, b.Screen.y, c.Screen.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const float wa =
                    ((b.Screen.x - px) * (c.Screen.y - py) - (c.Screen.x - px) * (b.Screen.y - py)) / area;
                const float wb =
                    ((c.Screen.x - px) * (a.Screen.y - py) - (a.Screen.x - px) * (c.Screen.y - py)) / area;
                const float wc = 1.0f - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0)
                    continue;
                const float depth = wa * a.Screen.z + wb * b.Screen.z + wc * c.Screen.z;
                float& stored = _depth[static_cast<size_t>(y) * width + x];
                // At equal depth the earlier triangle stays, so draw order matters for coplanar
                // surfaces.
                if (depth >= stored)
                    continue;
                stored = depth;
                Vector3 normal = glm::normalize(wa * a.Normal + wb * b.Normal + wc * c.Normal);
                Engine::Color base = color;
                if (texture != nullptr) {
                    // Coordinates clamp and do not repeat: u = 1.0 on a 64 pixel texture gives 64,
                    // held to 63.
                    const Vector2 uv = wa * a.Uv + wb * b.Uv + wc * c.Uv;
                    const Engine::Color texel =
                        texture
                            ->GetPixel(std::clamp(static_cast<int>(uv.x * texture->GetWidth()), 0,
                                                  texture->GetWidth() - 1),
                                       std::clamp(static_cast<int>(uv.y * texture->GetHeight()), 0,
                                                  texture->GetHeight() - 1))
                            .ToColor();
                    base = {base.R * texel.R, base.G * texel.G, base.B * texel.B, 1.0f};
                }
                // Warm key light and a soft cool-free ambient, as in the game.
                const float diffuse = std::max(0.0f, glm::dot(normal, light));
                // Lit surfaces range from 0.58 facing away to 1.08 facing the light.
                const float lit = unlit ? 1.0f : 0.58f + 0.5f * diffuse;
                _image.SetPixel(x, y,
                                Engine::Rgba8::FromColor(
                                    {base.R * lit * 1.02f, base.G * lit, base.B * lit * 0.96f, 1.0f}));
            }
    }
}

} // namespace ArtPreview
