// Building blocks of the generated meshes: surfaces of revolution, boxes and the transforms that place
// them, each part smooth-shaded on its own and joined into one mesh.
#pragma once

#include <vector>

#include "platform/Math.hpp"
#include "platform/render/Mesh.hpp"

namespace Velto::Art {

using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;

// One point of a lathe profile: radius from the y axis and height. A crease point gets separate normals
// on its two sides (a rim), others are smoothed.
struct ProfilePoint {
    float Radius;
    float Height;
    bool Crease = false;
};

namespace MeshBuilder {

// Turns a profile about the y axis. The profile runs so that the solid lies to its left seen from
// outside (for a ball: from the top pole down the outside to the bottom pole); a profile that starts and
// ends on the axis makes a closed surface. Uvs: u around, v along the profile (bottom 0, top 1), unless
// `planarUvs`, which maps x and z across 0..1 (a lid seen from above).
Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments, bool planarUvs = false);
// A ball of radius 1 around the origin, `rings` bands from pole to pole.
Mesh Ball(int rings, int segments);
// A capsule along y from 0 to `length` with the given radius (the caps included in the length).
Mesh Capsule(float length, float radius, int rings, int segments);
// A box centred on the origin with flat faces; each face's uvs span 0..1.
Mesh Box(Vector3 size);

// Moves the positions by `transform` and the normals by its inverse transpose (renormalised).
void Transform(Mesh& mesh, const Engine::Matrix4& transform);
// The transform that scales, then turns the y axis onto a -> b and puts the origin at a.
Engine::Matrix4 Along(Vector3 a, Vector3 b);
Engine::Matrix4 Place(Vector3 position, Vector3 scale = {1, 1, 1}, Vector3 eulerDegrees = {0, 0, 0});
// Maps uvs into the rectangle [min, max] of the texture.
void PackUvs(Mesh& mesh, Vector2 min, Vector2 max);
// Adds a part's vertices and triangles to a mesh.
void Append(Mesh& into, const Mesh& part);

} // namespace MeshBuilder

} // namespace Velto::Art
