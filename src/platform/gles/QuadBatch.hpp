// A growing buffer of triangles built on the CPU each frame (sprites, particles, lines, shadows, UI) and
// sent in one draw call per flush.
#pragma once

#include <vector>

#include "platform/Math.hpp"
#include "platform/gles/GlesApi.hpp"

namespace Engine {

// The third attribute is the colour for world geometry and the point within the element's rectangle
// (pixels from its centre) for UI geometry.
struct BatchVertex {
    Vector3 Position;
    Vector2 Uv;
    Vector4 Extra;
};

class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Corners counter-clockwise: a, b, c, d.
    void AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d);
    bool Empty() const { return _vertices.empty(); }
    // Draws what was added with the program in use and empties the batch; false when there was nothing.
    bool Flush();

private:
    std::vector<BatchVertex> _vertices;
    GLuint _vertexArray = 0;
    GLuint _buffer = 0;
    size_t _capacity = 0;
};

} // namespace Engine
