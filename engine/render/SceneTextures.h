#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

namespace ui {
class Texture;
}

// The GL copies of the pictures that scene materials sample: uploaded on first use and again
// when their version changes, dropped a while after their last use.
class SceneTextures {
  public:
    SceneTextures() = default;
    ~SceneTextures();
    SceneTextures(const SceneTextures&) = delete;
    SceneTextures& operator=(const SceneTextures&) = delete;

    // Binds the texture (a white pixel for none) to the unit; no GL call when it is bound there
    // already.
    void Bind(const ui::Texture* texture, int unit);
    // The GL's active unit and binding may have changed since the last Bind (other passes bind
    // their own).
    void Forget() { activeUnit_ = -1; }
    void EndFrame();

  private:
    struct Entry {
        GLuint id = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, Entry> textures_;
    GLuint white_ = 0;
    int activeUnit_ = -1;  // -1: unknown
    GLuint bound_ = 0;     // on activeUnit_
    int64_t frame_ = 0;
};

}  // namespace engine
