/*
 * Keeps a GL copy of each picture that materials use and binds it on request. Bind uploads when
 * the picture's version has changed and skips the GL when the right texture is already bound; a
 * null picture gets a shared white pixel. EndFrame counts frames and deletes copies that have gone
 * unused.
 */
#include "engine/render/SceneTextures.h"

#include "engine/ui/Texture.h"

namespace engine {

namespace {
constexpr int64_t kKeepFrames = 300;
}  // namespace

// Deleting textures needs the GL context to be current still.
SceneTextures::~SceneTextures() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    if (white_) glDeleteTextures(1, &white_);
}

void SceneTextures::Bind(const ui::Texture* texture, int unit) {
    Entry* t = nullptr;
    GLuint id = white_;
    if (texture) {
        t = &textures_[texture->id()];
        t->lastUsed = frame_;
        if (t->id == 0) glGenTextures(1, &t->id);
        id = t->id;
    }
    const bool upload = texture ? t->version != texture->version() : white_ == 0;
    // bound_ describes the active unit only, so a change of unit always binds again.
    if (!upload && unit == activeUnit_ && id == bound_) return;
    if (unit != activeUnit_) glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    activeUnit_ = unit;
    if (!texture && !white_) {
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // The default minifying filter expects mipmaps, and with a single level the texture would
        // be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        bound_ = white_;
        return;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    bound_ = id;
    if (!upload) return;
    // An alpha picture lands in the red channel and reads as (a, a, a, 1).
    const bool alpha = texture->format() == ui::TextureFormat::Alpha8;
    // Rows are tightly packed: an Alpha8 picture 5 pixels wide has 5-byte rows, which the default
    // alignment of 4 would read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture->width(), texture->height(), 0,
                 alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels().data());
    const GLint filter = texture->linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t->version = texture->version();
}

void SceneTextures::EndFrame() {
    if (++frame_ % kKeepFrames != 0) return;
    std::erase_if(textures_, [&](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
        // Entries hold a bare GL name, so it must be deleted before the entry is erased.
        glDeleteTextures(1, &kv.second.id);
        return true;
    });
}

}  // namespace engine
