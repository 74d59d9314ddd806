/*
 * Compiles a vertex and a fragment source, links them into one program and sets its uniforms by
 * name. The constructor either leaves a linked program or frees what it made and throws. Each
 * setter goes through Uniform, which fills a per-program cache of locations, and then writes to
 * whichever program GL has in use, so Use must come before Set.
 */
#include "Engine/Render/Device/ShaderProgram.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace rollover::engine::gl {
namespace {

constexpr std::string_view kVersionLine = "#version 300 es\nprecision highp float;\n";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the terminating NUL and is 0 when there is no log. One byte is
    // the minimum, so data() is still a terminated, empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    }
    return log.data();
}

GLuint Compile(GLenum stage, std::string_view source, const std::string& name) {
    const std::string text = std::string(kVersionLine) + std::string(source);
    const GLuint shader = glCreateShader(stage);
    const char* pointer = text.c_str();
    // With null lengths GL reads up to the NUL, which a string_view need not have; text supplies
    // it.
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log belongs to the shader object, so it is fetched before the deletion.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + name +
                                 (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string_view vertexSource,
                             std::string_view fragmentSource)
    : name_(std::move(name)) {
    // The name parameter has been moved from by now, so the member is used from here on.
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name_);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name_);
    } catch (...) {
        // A raw shader id has no owner to free it if the fragment stage throws.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // GL only marks an attached shader for deletion and keeps it until the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = InfoLog(program_, true);
        // The destructor does not run for an object whose constructor throws, so the program is
        // deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error("shader " + name_ + " does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : name_(std::move(other.name_)),
      program_(std::exchange(other.program_, 0)),
      uniforms_(std::move(other.uniforms_)) {}

GLint ShaderProgram::Uniform(const std::string& uniformName) const {
    if (const auto found = uniforms_.find(uniformName); found != uniforms_.end()) {
        return found->second;
    }
    const GLint location = glGetUniformLocation(program_, uniformName.c_str());
    // A location of -1 is cached too, so an absent uniform is not looked up again.
    uniforms_.emplace(uniformName, location);
    return location;
}

void ShaderProgram::Set(const std::string& uniformName, float value) const {
    glUniform1f(Uniform(uniformName), value);
}
void ShaderProgram::Set(const std::string& uniformName, int value) const {
    glUniform1i(Uniform(uniformName), value);
}
void ShaderProgram::Set(const std::string& uniformName, float x, float y) const {
    glUniform2f(Uniform(uniformName), x, y);
}
void ShaderProgram::Set(const std::string& uniformName, float x, float y, float z) const {
    glUniform3f(Uniform(uniformName), x, y, z);
}
void ShaderProgram::Set(const std::string& uniformName, float x, float y, float z, float w) const {
    glUniform4f(Uniform(uniformName), x, y, z, w);
}
void ShaderProgram::SetMatrix(const std::string& uniformName, const float* columnMajor) const {
    glUniformMatrix4fv(Uniform(uniformName), 1, GL_FALSE, columnMajor);
}

}  // namespace rollover::engine::gl
