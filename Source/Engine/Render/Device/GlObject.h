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

struct BufferKind {
    static GLuint Create() {
        GLuint id = 0;
        glGenBuffers(1, &id);
        return id;
    }
    static void Delete(GLuint id) { glDeleteBuffers(1, &id); }
};
struct VertexArrayKind {
    static GLuint Create() {
        GLuint id = 0;
        glGenVertexArrays(1, &id);
        return id;
    }
    static void Delete(GLuint id) { glDeleteVertexArrays(1, &id); }
};
struct TextureKind {
    static GLuint Create() {
        GLuint id = 0;
        glGenTextures(1, &id);
        return id;
    }
    static void Delete(GLuint id) { glDeleteTextures(1, &id); }
};
struct RenderbufferKind {
    static GLuint Create() {
        GLuint id = 0;
        glGenRenderbuffers(1, &id);
        return id;
    }
    static void Delete(GLuint id) { glDeleteRenderbuffers(1, &id); }
};
struct FramebufferKind {
    static GLuint Create() {
        GLuint id = 0;
        glGenFramebuffers(1, &id);
        return id;
    }
    static void Delete(GLuint id) { glDeleteFramebuffers(1, &id); }
};

using Buffer = GlObject<BufferKind>;
using VertexArray = GlObject<VertexArrayKind>;
using Texture = GlObject<TextureKind>;
using Renderbuffer = GlObject<RenderbufferKind>;
using Framebuffer = GlObject<FramebufferKind>;

// Uploads data into a buffer bound to `target` (GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER ...),
// replacing what it held. The buffer stays bound.
inline void Upload(const Buffer& buffer, GLenum target, const void* data, GLsizeiptr bytes,
                   GLenum usage = GL_STATIC_DRAW) {
    glBindBuffer(target, buffer.id());
    glBufferData(target, bytes, data, usage);
}

}  // namespace rollover::engine::gl
