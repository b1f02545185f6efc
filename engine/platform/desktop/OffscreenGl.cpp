/*
 * Sets up a windowless EGL context and has a renderer draw each engine frame through it at a fixed
 * size. Create goes step by step through display, API, configuration, context and optional
 * surface, and returns null with a reason at the first step that fails. Only with the context
 * current does it build the renderer, publish it as a scene service and add a Render hook. The
 * hook holds a weak reference, so teardown only has to drop self_ to silence it. The engine must
 * outlive this object, whose destructor still uses the scene.
 */
#include "engine/platform/desktop/OffscreenGl.h"

#include <epoxy/egl.h>

#include <cstring>

#include "engine/core/Scene.h"
#include "engine/platform/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Owns the EGL handles. Each starts at its "none" value and the destructor releases only what was
// made, so Create can return at any step without cleanup of its own.
struct OffscreenGl::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    ~Egl() {
        if (display == EGL_NO_DISPLAY) return;
        // The context is unbound first, because EGL puts off destroying a context or surface that
        // is still current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglTerminate(display);
    }
};

namespace {

// Matches whole words in a space-separated list: a name that is merely the start of a longer
// extension name does not count, and the search goes on behind it. A null list, which EGL returns
// when the query fails, has no extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// Surfaceless needs no display server at all; the default display is the fallback.
EGLDisplay OpenDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A display that exists but does not initialise falls through to the default one. Whatever
        // is returned is already initialised.
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

// Call this right after the failing EGL call: eglGetError reports the latest call and clears the
// code. The result reads like "no EGL display (EGL error 0x3008)".
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}

}  // namespace

OffscreenGl::OffscreenGl(Engine& engine) : engine_(engine), egl_(std::make_unique<Egl>()) {}

std::unique_ptr<OffscreenGl> OffscreenGl::Create(Engine& engine, int width, int height,
                                                 std::string& error) {
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl(engine));
    Egl& egl = *gl->egl_;
    egl.display = OpenDisplay();
    if (egl.display == EGL_NO_DISPLAY) {
        error = EglError("no EGL display");
        return nullptr;
    }
    const GlApi api = GlApiFromEnvironment();
    const bool gles = api == GlApi::Gles30;
    // The bound API decides which kind of context eglCreateContext makes, so this must come before
    // it.
    if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        error = EglError("EGL cannot bind the GL API");
        return nullptr;
    }
    // The sizes are minimums. Pixel buffer support is asked for even if no surface follows, so the
    // one configuration also serves the fallback below.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // EGL can succeed and still match nothing, hence the test of the count.
    if (!eglChooseConfig(egl.display, configAttributes, &config, 1, &configs) || configs < 1) {
        error = EglError("no EGL configuration for offscreen drawing");
        return nullptr;
    }
    // For GLES the list ends at the EGL_NONE in the profile slot, asking for 3.0 with no profile;
    // the entries after it are not read. For desktop GL it asks for 3.3 core.
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        gles ? 0 : 3,
                                        gles ? EGL_NONE : EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    egl.context = eglCreateContext(egl.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl.context == EGL_NO_CONTEXT) {
        error = EglError(gles ? "no GLES 3.0 context" : "no GL 3.3 context");
        return nullptr;
    }
    // Every picture goes to the renderer's own framebuffers; a surface is only made for drivers
    // that cannot make a context current without one.
    if (!HasExtension(eglQueryString(egl.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        egl.surface = eglCreatePbufferSurface(egl.display, config, surfaceAttributes);
        if (egl.surface == EGL_NO_SURFACE) {
            error = EglError("no EGL pixel buffer");
            return nullptr;
        }
    }
    // With surfaceless support, surface is still EGL_NO_SURFACE here, which that extension
    // permits.
    if (!eglMakeCurrent(egl.display, egl.surface, egl.surface, egl.context)) {
        error = EglError("cannot make the offscreen context current");
        return nullptr;
    }
    gl->width_ = width;
    gl->height_ = height;
    // Code that asks the platform for the screen size gets the picture's size.
    engine.platform().screen = {width, height};
    gl->renderer_ = std::make_unique<RenderSystem>(api);
    engine.scene().SetService<RenderSystem>(gl->renderer_.get());
    gl->self_ = std::make_shared<OffscreenGl*>(gl.get());
    // The hook stays with the engine. Once self_ is gone, lock() gives null and the hook does
    // nothing, where a captured raw pointer would dangle.
    engine.AddHook(Engine::Hook::Render, [weak = std::weak_ptr<OffscreenGl*>(gl->self_)] {
        if (auto p = weak.lock()) {
            OffscreenGl& self = **p;
            // Another context may have become current since the last frame.
            self.MakeCurrent();
            self.renderer_->Render(self.engine_.scene(), self.width_, self.height_,
                                   RenderOutput::Offscreen);
        }
    });
    return gl;
}

void OffscreenGl::MakeCurrent() {
    eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context);
}

OffscreenGl::~OffscreenGl() {
    self_.reset();
    // The service is cleared only if it is still this renderer; one registered later by someone
    // else stays.
    if (engine_.scene().GetService<RenderSystem>() == renderer_.get())
        engine_.scene().SetService<RenderSystem>(nullptr);
    // The renderer's GL objects belong to this context, so it must be current before the renderer
    // goes. The EGL handles follow when the members are destroyed.
    MakeCurrent();
    renderer_.reset();  // GL objects go while their context is current
}

}  // namespace engine
