/*
 * Turns GLSL sources into one linked GL program and hands back the driver's log when a step fails.
 * BuildVariant puts the version line and one define in front of a fragment body and then goes
 * through Build, which compiles both stages and links them. Uniform asks the driver for a location
 * on the first request and answers later ones from a map, so it belongs after a successful Build.
 */
#include "platform/gles/ShaderProgram.hpp"

#include <vector>

namespace Engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing zero in the length, so an empty log may report 0 or 1. One zero byte
    // is kept even then, which makes the buffer a valid empty C string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& name, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                ") does not compile: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (_program != 0)
        glDeleteProgram(_program);
}

bool ShaderProgram::BuildVariant(const std::string& name, const char* vertexSource, const char* fragmentBody,
                                 const std::string& define, const std::string& value, std::string& error) {
    // GLSL wants the version line first, so the define follows it: MODE and 3 give "#define MODE
    // 3" as the second line.
    const std::string fragment = "#version 300 es\n#define " + define + " " + value + "\n" + fragmentBody;
    return Build(name + " (" + define + " " + value + ")", vertexSource, fragment.c_str(), error);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (vertex == 0)
        return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // An attached shader is merely marked here; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader '" + name + "' does not link: " + InfoLog(_program, true);
        glDeleteProgram(_program);
        _program = 0;
        return false;
    }
    return true;
}

GLint ShaderProgram::Uniform(const char* name) {
    auto found = _uniforms.find(name);
    if (found != _uniforms.end())
        return found->second;
    GLint location = glGetUniformLocation(_program, name);
    // A location of -1 is stored as well, so a missing uniform costs one query.
    _uniforms.emplace(name, location);
    return location;
}

} // namespace Engine
