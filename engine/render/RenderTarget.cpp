/*
 * Creates a colour texture, attaches it to a framebuffer with an optional depth renderbuffer, and
 * frees all of them on destruction. The constructor records whether the driver accepts the
 * combination, so callers must check complete() before drawing. It leaves framebuffer 0 bound, so
 * a caller has to bind its own target afterwards.
 */
#include "engine/render/RenderTarget.h"

namespace engine {

namespace {

// The internal format is how texels are stored; format and type describe client data and must be
// compatible with it even when no pixels are passed.
struct GlFormat {
    GLint internal;
    GLenum format, type;
};

GlFormat ToGl(TargetFormat f) {
    switch (f) {
        case TargetFormat::Rgb10A2:
            return {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV};
        case TargetFormat::R11G11B10F:
            return {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV};
        case TargetFormat::Rgba16F:
            return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case TargetFormat::Rgba8:
            break;
    }
    // Rgba8 leaves the switch and ends here, as would a value outside the enum.
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

}  // namespace

const char* ToString(TargetFormat format) {
    switch (format) {
        case TargetFormat::Rgb10A2:
            return "rgb10a2";
        case TargetFormat::R11G11B10F:
            return "r11g11b10f";
        case TargetFormat::Rgba16F:
            return "rgba16f";
        case TargetFormat::Rgba8:
            break;
    }
    return "rgba8";
}

RenderTarget::RenderTarget(int width, int height, TargetFormat format, bool withDepth)
    : width_(width), height_(height), format_(format) {
    const GlFormat gl = ToGl(format);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The null pointer allocates storage without filling it, so the contents are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, gl.internal, width, height, 0, gl.format, gl.type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Filter taps that fall outside the picture repeat its edge texel instead of wrapping to the
    // opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    // The check applies to the bound framebuffer, so it must come before the unbind.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

}  // namespace engine
