#pragma once

#include <utility>

#include "Engine/Render/Device/Gl.h"

namespace rollover::engine::gl {

// Owns one OpenGL object name and deletes it when it goes. Move-only: an object has one owner.
// Made, moved and destroyed only while the context that made it is current.
template <class Kind>
class GlObject {
public:
    GlObject() : id_(Kind::Create()) {}
    ~GlObject() {
        if (id_ != 0) {
            Kind::Delete(id_);
        }
    }
    GlObject(GlObject&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            GlObject gone(std::move(*this));
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    GLuint id() const { return id_; }

private:
    GLuint id_;
};

// The kinds of object made and deleted in batches of names (glGenBuffers, glDeleteBuffers ...).
template <void (*Generate)(GLsizei, GLuint*), void (*Remove)(GLsizei, const GLuint*)>
struct NamedKind {
    static GLuint Create() {
        GLuint id = 0;
        Generate(1, &id);
        return id;
    }
    static void Delete(GLuint id) { Remove(1, &id); }
};

using Buffer = GlObject<NamedKind<glGenBuffers, glDeleteBuffers>>;
using VertexArray = GlObject<NamedKind<glGenVertexArrays, glDeleteVertexArrays>>;
using Texture = GlObject<NamedKind<glGenTextures, glDeleteTextures>>;
using Renderbuffer = GlObject<NamedKind<glGenRenderbuffers, glDeleteRenderbuffers>>;
using Framebuffer = GlObject<NamedKind<glGenFramebuffers, glDeleteFramebuffers>>;

// Uploads data into a buffer bound to `target` (GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER ...),
// replacing what it held. The buffer stays bound.
inline void Upload(const Buffer& buffer, GLenum target, const void* data, GLsizeiptr bytes,
                   GLenum usage = GL_STATIC_DRAW) {
    glBindBuffer(target, buffer.id());
    glBufferData(target, bytes, data, usage);
}

}  // namespace rollover::engine::gl
