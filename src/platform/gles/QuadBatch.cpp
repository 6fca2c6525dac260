/*
 * Collects quads as plain triangles in CPU memory, then copies them to one GPU buffer and draws
 * them on Flush. The constructor records the vertex layout once in the vertex array. Program,
 * textures and blending are the caller's to set before Flush, so quads needing different state
 * belong in separate flushes.
 */
#include "platform/gles/QuadBatch.hpp"

#include <cstddef>

namespace Engine {

QuadBatch::QuadBatch() {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_buffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, Extra)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_buffer);
}

void QuadBatch::AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
                        const BatchVertex& d) {
    // There is no index buffer, so a and c are stored twice: six vertices per quad.
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

bool QuadBatch::Flush() {
    if (_vertices.empty())
        return false;
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const size_t bytes = _vertices.size() * sizeof(BatchVertex);
    // Growing to twice the need spares reallocation for a while: 600 vertices reserve room for
    // 1200. The buffer never shrinks, and its name stays the same, so the recorded layout remains
    // valid.
    if (bytes > _capacity) {
        _capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    _vertices.clear();
    return true;
}

} // namespace Engine
