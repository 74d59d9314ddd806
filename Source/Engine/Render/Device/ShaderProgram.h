#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Render/Device/Gl.h"

namespace rollover::engine::gl {

// A linked vertex + fragment shader pair. Sources are GLSL ES 3.00 without the version line,
// which is prepended here, so every platform compiles the same text. A compile or link error
// throws std::runtime_error with the driver's log and the program's name.
class ShaderProgram {
public:
    ShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&&) = delete;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint id() const { return program_; }
    const std::string& name() const { return name_; }
    void Use() const { glUseProgram(program_); }

    // The uniform's location, -1 when the program has none of that name (setting -1 is a no-op
    // in GL, so optional uniforms need no checks). Looked up once, then cached.
    GLint Uniform(const std::string& uniformName) const;

    void Set(const std::string& uniformName, float value) const;
    void Set(const std::string& uniformName, int value) const;
    void Set(const std::string& uniformName, float x, float y) const;
    void Set(const std::string& uniformName, float x, float y, float z) const;
    void Set(const std::string& uniformName, float x, float y, float z, float w) const;
    // A column-major 4x4 matrix (Matrix4::Data()).
    void SetMatrix(const std::string& uniformName, const float* columnMajor) const;

private:
    std::string name_;
    GLuint program_ = 0;
    mutable std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace rollover::engine::gl
