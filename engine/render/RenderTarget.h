#pragma once

#include <epoxy/gl.h>

namespace engine {

// Rgba8 is the cheapest to draw into and to sample on a software renderer; the others keep
// colours above 1 for the glow: Rgb10A2 holds 0..1 at four times the steps (the picture is
// stored scaled down), R11G11B10F and Rgba16F are floating point.
enum class TargetFormat { Rgba8, Rgb10A2, R11G11B10F, Rgba16F };

const char* ToString(TargetFormat format);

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
    TargetFormat format() const { return format_; }

  private:
    GLuint fbo_ = 0, texture_ = 0, depth_ = 0;
    int width_, height_;
    TargetFormat format_;
    bool complete_ = false;
};

}  // namespace engine
