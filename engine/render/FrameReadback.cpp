#include "engine/render/FrameReadback.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/RenderTarget.h"

namespace engine {

bool FrameReadback::Request(const RenderTarget& target, int64_t tag) {
    return Request(target.framebuffer(), target.width(), target.height(), tag);
}

bool FrameReadback::Request(unsigned framebuffer, int w, int h, int64_t tag) {
    if (w <= 0 || h <= 0) return false;
    Slot* free = nullptr;
    for (Slot& s : slots_)
        if (!s.pending) {
            free = &s;
            break;
        }
    if (!free) return false;
    const auto bytes = static_cast<GLsizeiptr>(w) * h * 4;
    if (!free->buffer) glGenBuffers(1, &free->buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, free->buffer);
    if (free->width != w || free->height != h)
        glBufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound the last argument is an offset: the call returns at once.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    free->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    free->width = w;
    free->height = h;
    free->tag = tag;
    free->order = next_++;
    free->pending = true;
    return true;
}

bool FrameReadback::CollectSlot(Slot& s, bool wait, const Take& take) {
    auto* fence = static_cast<GLsync>(s.fence);
    const GLenum state =
        glClientWaitSync(fence, wait ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, wait ? 1000000000ull : 0);
    if (state == GL_TIMEOUT_EXPIRED) return false;
    glDeleteSync(fence);
    s.fence = nullptr;
    s.pending = false;
    if (state == GL_WAIT_FAILED) return true;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, s.buffer);
    const auto bytes = static_cast<GLsizeiptr>(s.width) * s.height * 4;
    if (const void* data = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, bytes, GL_MAP_READ_BIT)) {
        take(static_cast<const uint8_t*>(data), s.width, s.height, s.tag);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return true;
}

void FrameReadback::Collect(const Take& take) {
    // Oldest first, and never past a read that is still under way, so pictures keep their order.
    while (true) {
        Slot* oldest = nullptr;
        for (Slot& s : slots_)
            if (s.pending && (!oldest || s.order < oldest->order)) oldest = &s;
        if (!oldest || !CollectSlot(*oldest, false, take)) return;
    }
}

void FrameReadback::Finish(const Take& take) {
    while (true) {
        Slot* oldest = nullptr;
        for (Slot& s : slots_)
            if (s.pending && (!oldest || s.order < oldest->order)) oldest = &s;
        if (!oldest) return;
        if (!CollectSlot(*oldest, true, take)) {
            // A read that does not end within a second is given up.
            glDeleteSync(static_cast<GLsync>(oldest->fence));
            oldest->fence = nullptr;
            oldest->pending = false;
        }
    }
}

void FrameReadback::Release() {
    for (Slot& s : slots_) {
        if (s.fence) glDeleteSync(static_cast<GLsync>(s.fence));
        if (s.buffer) glDeleteBuffers(1, &s.buffer);
        s = Slot{};
    }
}

}  // namespace engine
