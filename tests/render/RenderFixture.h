#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine::testing {

// A real window on the display (Xvfb in the test script) with the engine loop driving it,
// run once per GL flavour.
class RenderFixture : public ::testing::TestWithParam<GlApi> {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        // Skipping returns from here with nothing created, yet TearDown still runs, which is why
        // it tolerates a null engine and an empty path.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        // The process id keeps test processes running side by side out of each other's folder.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("auralume_render_" + std::to_string(::getpid()));
        engine_ = std::make_unique<Engine>(Engine::Options{dataDir_, 1, false});
        DesktopWindowOptions options;
        options.width = width_;
        options.height = height_;
        options.title = "render test";
        options.api = GetParam();
        options.vsync = false;
        options.keepFrames = true;
        window_ = DesktopWindow::Create(*engine_, options);
        ASSERT_NE(window_, nullptr) << "no " << ToString(GetParam()) << " window";
    }

    void TearDown() override {
        // The window was created from the engine, so it goes first, while the engine still exists.
        window_.reset();
        if (engine_) engine_->Shutdown();
        engine_.reset();
        std::error_code ec;
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
    }

    Scene& scene() { return engine_->scene(); }

    Camera& AddCamera(const char* name, Vec3 position, Vec3 euler) {
        GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }

    // Only the image after the last frame is returned; earlier ones just advance the scene.
    Image RenderFrames(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->RunFrame(1.0f / 60.0f);
        return window_->renderer().ReadFrame();
    }

    // A fixture that needs another window size sets these in its constructor.
    int width_ = kWidth, height_ = kHeight;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<DesktopWindow> window_;
};

// Pixel with y counted from the bottom, as the engine counts.
struct Rgb {
    int r, g, b;
};
// Image rows count from the top, so in a 240-row image y 0 reads row 239. The caller keeps x and y
// inside the image.
inline Rgb PixelAt(const Image& image, int x, int yFromBottom) {
    const uint8_t* p = image.At(x, image.height - 1 - yFromBottom);
    return {p[0], p[1], p[2]};
}
// Zero only when all three channels are zero, so tests use it to assert pure black.
inline int Brightness(Rgb c) {
    return c.r + c.g + c.b;
}

// Two pictures of one size side by side: how many pixels of the first are brighter than
// `litAbove`, and at how many a channel differs by more than `tolerance`.
struct PictureComparison {
    int lit = 0, differing = 0;
};
inline PictureComparison ComparePictures(const Image& a, const Image& b, int tolerance,
                                         int litAbove = 0) {
    PictureComparison result;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            if (p[0] + p[1] + p[2] > litAbove) ++result.lit;
            if (std::abs(p[0] - q[0]) > tolerance || std::abs(p[1] - q[1]) > tolerance ||
                std::abs(p[2] - q[2]) > tolerance)
                ++result.differing;
        }
    return result;
}

inline std::string ApiName(const ::testing::TestParamInfo<GlApi>& info) {
    return info.param == GlApi::Gles30 ? "Gles30" : "Core33";
}

}  // namespace engine::testing
