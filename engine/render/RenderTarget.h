#pragma once

#include <epoxy/gl.h>

namespace engine {

enum class TargetFormat { Rgba8, Hdr };

// A framebuffer with one colour texture and, optionally, a depth buffer.
class RenderTarget {
  public:
    RenderTarget(int width, int height, TargetFormat format, bool withDepth);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // False when the driver cannot render to the format (then fall back to Rgba8).
    bool complete() const { return complete_; }
    void Bind() const;
    GLuint framebuffer() const { return fbo_; }
    GLuint texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    GLuint fbo_ = 0, texture_ = 0, depth_ = 0;
    int width_, height_;
    bool complete_ = false;
};

}  // namespace engine
