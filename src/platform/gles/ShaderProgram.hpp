// A linked vertex + fragment program with its uniform locations looked up once by name.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/gles/GlesApi.hpp"

namespace Engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure the message names the program and carries the driver's log.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
               std::string& error);

    void Use() const { glUseProgram(_program); }
    // -1 when the program has no such active uniform (the driver may drop unused ones).
    GLint Uniform(const char* name);
    GLuint Handle() const { return _program; }

private:
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

} // namespace Engine
