/*
 * Reads framebuffers back to the CPU through a few slots, each with a pixel buffer, a fence and
 * the picture's size and tag. A request takes a slot that is not pending, issues the read and
 * places a fence behind it. Collect polls those fences and Finish waits on them; both then map the
 * buffer and pass the rows to the callback in request order. Scaled requests blit into a private
 * framebuffer first, while ReadNow uses no slot at all.
 */
#include "engine/render/FrameReadback.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/RenderTarget.h"

namespace engine {

bool FrameReadback::Request(const RenderTarget& target, int64_t tag) {
    return Request(target.framebuffer(), target.width(), target.height(), tag);
}

// The slot is not reserved here: it counts as free until StartRead marks it pending. Null means
// the request has to be refused.
FrameReadback::Slot* FrameReadback::FreeSlot() {
    for (Slot& s : slots_)
        if (!s.pending) return &s;
    return nullptr;
}

void FrameReadback::StartRead(Slot& slot, int w, int h, int64_t tag) {
    // Widened before multiplying, so the product is not computed in int. A 1920 x 1080 picture
    // takes 8,294,400 bytes.
    const auto bytes = static_cast<GLsizeiptr>(w) * h * 4;
    if (!slot.buffer) glGenBuffers(1, &slot.buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    // A slot keeps its size after it is collected, so pictures of a steady size reuse the storage.
    if (slot.width != w || slot.height != h)
        glBufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound the last argument is an offset: the call returns at once.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Left bound, it would make a later glReadPixels take its pointer as an offset into this
    // buffer.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // The fence comes after the read in the command stream, so its signal also covers the copy.
    slot.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    slot.width = w;
    slot.height = h;
    slot.tag = tag;
    slot.order = next_++;
    slot.pending = true;
}

bool FrameReadback::Request(unsigned framebuffer, int w, int h, int64_t tag) {
    if (w <= 0 || h <= 0) return false;
    Slot* free = FreeSlot();
    if (!free) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    StartRead(*free, w, h, tag);
    // The read binding ends at 0, not at what the caller had bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

bool FrameReadback::CanReadBgra() {
    return epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_read_format_bgra");
}

void FrameReadback::ReadNow(unsigned framebuffer, int w, int h, PixelOrder order, uint8_t* pixels) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Without a pack buffer, the last argument is a real address; it must have room for w * h * 4
    // bytes.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, order == PixelOrder::Bgra ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// A change of size leaves the scaled framebuffer bound for drawing, so the caller must save its
// own draw binding beforehand.
void FrameReadback::EnsureScaled(int w, int h) {
    if (!scaled_.framebuffer) {
        glGenFramebuffers(1, &scaled_.framebuffer);
        glGenTextures(1, &scaled_.texture);
    }
    // The size starts at 0 x 0 and callers pass positive sizes, so the first call gets past this
    // and allocates.
    if (scaled_.width == w && scaled_.height == h) return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, scaled_.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaled_.framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           scaled_.texture, 0);
    scaled_.width = w;
    scaled_.height = h;
}

bool FrameReadback::Request(unsigned framebuffer, int w, int h, int outW, int outH, int64_t tag) {
    if (outW == w && outH == h) return Request(framebuffer, w, h, tag);
    if (w <= 0 || h <= 0 || outW <= 0 || outH <= 0) return false;
    Slot* free = FreeSlot();
    if (!free) return false;
    // Saved before EnsureScaled, which may change the draw binding.
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    // The scissor clips blits too; the frame may have left it on.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    EnsureScaled(outW, outH);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaled_.framebuffer);
    glBlitFramebuffer(0, 0, w, h, 0, 0, outW, outH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // StartRead reads whatever is bound for reading, so the source moves from the full picture to
    // the scaled one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled_.framebuffer);
    StartRead(*free, outW, outH, tag);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return true;
}

// False means only that the time ran out and the slot is still pending. True means the slot is
// free again, even where the wait or the mapping failed and `take` was never called.
bool FrameReadback::CollectSlot(Slot& s, bool wait, const Take& take) {
    auto* fence = static_cast<GLsync>(s.fence);
    // Polling uses a zero timeout and returns at once. Waiting allows 1,000,000,000 ns, one
    // second, and flushes first, since a fence still sitting in an unflushed queue might never
    // signal.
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
        // A failed read also counts as collected, so it does not hold up the newer ones.
        if (!oldest || !CollectSlot(*oldest, false, take)) return;
    }
}

// Each turn frees the oldest slot, by collecting it or giving it up, so one stuck read cannot keep
// the loop going.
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
        // The zeroed size matters as well: a buffer created later has no storage, and a matching
        // old size would skip its allocation.
        s = Slot{};
    }
    if (scaled_.framebuffer) glDeleteFramebuffers(1, &scaled_.framebuffer);
    if (scaled_.texture) glDeleteTextures(1, &scaled_.texture);
    scaled_ = Scaled{};
}

}  // namespace engine
