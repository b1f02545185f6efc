#include "engine/platform/desktop/DesktopWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// A steady clock does not jump when the system time is set; only differences between two readings
// mean anything.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Owns the SDL handles and releases the context before its window. The null checks let a Create
// that failed halfway clean up through the same destructor.
struct DesktopWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

DesktopWindow::DesktopWindow(Engine& engine, GlApi api)
    : engine_(engine), api_(api), sdl_(std::make_unique<Sdl>()) {}

std::unique_ptr<DesktopWindow> DesktopWindow::Create(Engine& engine, DesktopWindowOptions options) {
    if (engine.options().headless) {
        Log::Error("window: not created in headless mode");
        return nullptr;
    }
    // Touch reaches us as touch; SDL's mouse copies of it would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Without a display SDL falls back to drawing offscreen: frames and screenshots still work,
    // but the user would see nothing, so say so.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        Log::Warning(std::string("window: no display, drawing offscreen (") + driver +
                     "); nothing is shown");
    const GlApi api = options.api.value_or(GlApiFromEnvironment());
    std::unique_ptr<DesktopWindow> w(new DesktopWindow(engine, api));
    if (api == GlApi::Gles30) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With alpha a software renderer keeps the window as BGRA, which a screen recording reads as
    // a plain copy (without it every pixel is converted, at four times the cost). The frames
    // leave alpha opaque, and the window stays opaque to the desktop: X picks a visual of the
    // root's depth and SDL asks EGL for opaque windows.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    w->sdl_->window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
        options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->sdl_->window) {
        Log::Error(std::string("window: cannot open (") + SDL_GetError() + ")");
        return nullptr;
    }
    w->sdl_->context = SDL_GL_CreateContext(w->sdl_->window);
    if (!w->sdl_->context) {
        Log::Error(std::string("window: no ") + ToString(api) + " context (" + SDL_GetError() +
                   ")");
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->sdl_->window, w->sdl_->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    SDL_GL_GetDrawableSize(w->sdl_->window, &w->drawableWidth_, &w->drawableHeight_);
    engine.platform().screen = {w->drawableWidth_, w->drawableHeight_};
    w->renderer_ = std::make_unique<RenderSystem>(api);
    w->renderer_->SetKeepFrames(options.keepFrames);
    engine.scene().SetService<RenderSystem>(w->renderer_.get());

    // The engine keeps hooks forever; they reach the window only while it lives.
    w->self_ = std::make_shared<DesktopWindow*>(w.get());
    std::weak_ptr<DesktopWindow*> weak = w->self_;
    engine.AddHook(Engine::Hook::PollInput, [weak] {
        if (auto p = weak.lock()) (*p)->PollEvents();
    });
    engine.AddHook(Engine::Hook::Render, [weak] {
        if (auto p = weak.lock()) (*p)->RenderFrame();
    });
    engine.AddHook(Engine::Hook::EndOfFrame, [weak] {
        if (auto p = weak.lock()) (*p)->HoldFrameRate();
    });
    return w;
}

DesktopWindow::~DesktopWindow() {
    self_.reset();
    // Cleared only if the service is still this window's renderer, so one registered since then
    // stays.
    if (engine_.scene().GetService<RenderSystem>() == renderer_.get())
        engine_.scene().SetService<RenderSystem>(nullptr);
    // The context is null when Create gave up before making one.
    if (sdl_->context) SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    renderer_.reset();  // GL objects go while their context is current
}

bool DesktopWindow::SaveScreenshot(const std::filesystem::path& path) const {
    SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    return renderer_->SaveScreenshot(path);
}

void DesktopWindow::SetFullscreen(bool fullscreen) {
    // The flag changes only when SDL agrees, so the next F11 toggles from the state the window is
    // really in.
    if (SDL_SetWindowFullscreen(sdl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = fullscreen;
}

void DesktopWindow::PollEvents() {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(sdl_->window, &winW, &winH);
    SDL_GL_GetDrawableSize(sdl_->window, &drawableWidth_, &drawableHeight_);
    engine_.platform().screen = {drawableWidth_, drawableHeight_};
    // SDL gives mouse positions in window units while Screen is in pixels: at a scale of 2, a
    // 1280x720 window draws 2560x1440.
    input_.SetWindowSize(winW, winH, drawableWidth_, drawableHeight_);
    UpdateScreenSaver();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // Only a request: the rest of the queue is still handled.
            engine_.RequestQuit();
            continue;
        }
        if (input_.Feed(e, engine_.input()) == Key::F11) SetFullscreen(!fullscreen_);
    }
}

// -1 asks that the screen never sleeps while the app runs; anything else leaves it to the
// system's own setting.
void DesktopWindow::UpdateScreenSaver() {
    const bool keepAwake = engine_.platform().sleepTimeout == -1;
    // The two flags are opposites when all is well: keepAwake true with the saver disabled, or
    // false with it enabled, needs no call.
    if (keepAwake != static_cast<bool>(SDL_IsScreenSaverEnabled())) return;
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopWindow::RenderFrame() {
    SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    // Read again because F11 may have changed the size since PollEvents filled it in; Screen
    // follows at the next poll.
    SDL_GL_GetDrawableSize(sdl_->window, &drawableWidth_, &drawableHeight_);
    renderer_->Render(engine_.scene(), drawableWidth_, drawableHeight_, RenderOutput::Window);
    SDL_GL_SwapWindow(sdl_->window);
}

void DesktopWindow::SwapBuffers() {
    SDL_GL_SwapWindow(sdl_->window);
}

void DesktopWindow::SetKeepFrames(bool keep) {
    renderer_->SetKeepFrames(keep);
}

void DesktopWindow::HoldFrameRate() {
    // When hooked, this runs after the swap, so time spent waiting for vsync has already passed
    // when the clock is read.
    const double wait =
        pacer_.WaitBeforeNextFrame(NowSeconds(), engine_.scene().time().targetFrameRate);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
