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
    // The same, with a fragment body (no version line) compiled with NAME defined as VALUE: one variant
    // of a program whose choices are made by the preprocessor instead of by branches on uniforms.
    bool BuildVariant(const std::string& name, const char* vertexSource, const char* fragmentBody,
                      const std::string& define, const std::string& value, std::string& error);

    void Use() const { glUseProgram(_program); }
    // -1 when the program has no such active uniform (the driver may drop unused ones).
    GLint Uniform(const char* name);
    GLuint Handle() const { return _program; }

private:
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

} // namespace Engine
