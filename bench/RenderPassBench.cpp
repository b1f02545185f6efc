// Full-screen passes of a frame, each timed alone on a real window (Xvfb or a desktop) at
// 1280x720, against a bare clear + swap of the same window in the same run: what drawing into,
// sampling from and copying each kind of picture costs on this machine's renderer, what a chain of
// small dependent passes costs, and the glow's own chain and composite for each picture format.
// The GPU is waited for after every pass.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/GlowComposite.h"
#include "engine/render/PostProcessShaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Needs no vertex buffer: ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the corners land at
// (-1,-1), (3,-1) and (-1,3). That one triangle covers the whole viewport, and v_Uv runs from 0 to
// 1 across the visible part.
constexpr const char* kFullScreenVertex = R"(
out vec2 v_Uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kConstantFragment = R"(
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(0.5, 0.4, 0.3, 1.0); }
)";
// Normalised coordinates let the source have another size than the picture drawn into, and the
// read goes through the filter of the bound texture or sampler.
constexpr const char* kSampleFragment = R"(
in vec2 v_Uv;
uniform sampler2D u_Source;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = texture(u_Source, v_Uv); }
)";
// Reads by whole pixel position without a filter, so the source has to be at least as large as the
// area drawn; the passes give it full-size pictures.
constexpr const char* kFetchFragment = R"(
uniform sampler2D u_Source;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = texelFetch(u_Source, ivec2(gl_FragCoord.xy), 0); }
)";

// Owns what has to outlive the passes. The destructor's order matters: the vertex array and
// programs need the window's GL context, the window was created from the engine, and the directory
// handed to the engine goes last. It also copes with a session that never got a window, where the
// vertex array is still 0 and the programs are null.
struct Session {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::DesktopWindow> window;
    std::unique_ptr<engine::ShaderProgram> constant, sample, fetch;
    GLuint vao = 0;

    ~Session() {
        if (vao) glDeleteVertexArrays(1, &vao);
        constant.reset();
        sample.reset();
        fetch.reset();
        window.reset();
        if (engine) engine->Shutdown();
        engine.reset();
        // With an error code a failed removal is ignored instead of thrown out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Draws into whatever framebuffer and viewport are current. It leaves texture unit 0 active
    // with the given texture on it, so a caller needing a second texture binds that to another
    // unit beforehand. Texture 0 serves the constant program, which reads none.
    void DrawFullScreen(engine::ShaderProgram& program, GLuint texture) const {
        program.Use();
        program.SetSampler("u_Source", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // The viewport belongs to the context, not to the framebuffer, so it is set again here in case
    // a smaller target was drawn before.
    void BindWindow() const {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
    }
};

// Returns null when no window can be made; the half-built session then cleans up after itself.
// Programs and the vertex array come after the window because they need its context.
std::unique_ptr<Session> Open() {
    auto s = std::make_unique<Session>();
    // The process id keeps two runs at the same time out of each other's directory.
    s->dir = std::filesystem::temp_directory_path() /
             ("auralume-pass-bench-" + std::to_string(getpid()));
    engine::Log::SetEchoToStderr(false);
    s->engine = std::make_unique<engine::Engine>(engine::Engine::Options{s->dir, 7, false});
    engine::DesktopWindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.title = "pass bench";
    // With vsync the swap could wait for the display's refresh, and the reference would measure
    // that wait.
    options.vsync = false;
    s->window = engine::DesktopWindow::Create(*s->engine, options);
    if (!s->window) return nullptr;
    const engine::GlApi api = s->window->api();
    static const engine::ShaderSource constant{
        "Constant", kFullScreenVertex, kConstantFragment, {}};
    static const engine::ShaderSource sample{"Sample", kFullScreenVertex, kSampleFragment, {}};
    static const engine::ShaderSource fetch{"Fetch", kFullScreenVertex, kFetchFragment, {}};
    s->constant = std::make_unique<engine::ShaderProgram>(constant, api);
    s->sample = std::make_unique<engine::ShaderProgram>(sample, api);
    s->fetch = std::make_unique<engine::ShaderProgram>(fetch, api);
    // It holds no attributes, but a core profile context refuses to draw without a vertex array
    // bound.
    glGenVertexArrays(1, &s->vao);
    // The passes count on both being off; the one that blends switches blending on and off around
    // its own draw.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    return s;
}

// Makes a picture of the constant colour for passes to read. The size is divided in whole numbers:
// divisor 64 gives 20x11, as 720 / 64 rounds down. Waiting at the end keeps the fill out of later
// timings.
std::unique_ptr<engine::RenderTarget> FilledTarget(const Session& s, engine::TargetFormat format,
                                                   int divisor = 1) {
    auto target =
        std::make_unique<engine::RenderTarget>(kWidth / divisor, kHeight / divisor, format, false);
    target->Bind();
    s.DrawFullScreen(*s.constant, 0);
    glFinish();
    return target;
}

// Every pass runs once per round, in turn, so a busy machine slows them all alike; the figure is
// the median over the rounds.
class PassTable {
  public:
    // The order of adding is the order of running and printing, and the first pass becomes the
    // reference. Passes are only stored here, so whatever they capture by reference must live
    // until Run has returned.
    void Add(std::string name, std::function<void()> pass) {
        passes_.push_back({std::move(name), std::move(pass), {}});
    }
    // Three untimed calls of each pass come first, so first-use costs stay out of the figures.
    // They also go in order, so a pass that reads an earlier one's result finds it already made.
    void Run(int rounds) {
        for (auto& p : passes_) {
            for (int i = 0; i < 3; ++i) p.pass();
            glFinish();
        }
        for (int r = 0; r < rounds; ++r)
            for (auto& p : passes_) {
                // Drains work still queued, so that it isn't charged to this pass; the wait after
                // the pass brings the pass's own GPU time into the figure.
                glFinish();
                const auto start = std::chrono::steady_clock::now();
                p.pass();
                glFinish();
                p.ms.push_back(std::chrono::duration<double, std::milli>(
                                   std::chrono::steady_clock::now() - start)
                                   .count());
            }
    }
    // Needs at least one pass and a finished Run, since it divides by the first pass's median.
    // With a reference of 0.200 ms, a pass of 0.500 ms shows as 2.50.
    void Print() {
        const double reference = Median(passes_.front().ms);
        std::printf("%-40s %9s %8s\n", "pass (720p, median)", "ms", "x ref");
        for (auto& p : passes_)
            std::printf("%-40s %9.3f %8.2f\n", p.name.c_str(), Median(p.ms),
                        Median(p.ms) / reference);
    }

  private:
    // Takes a copy, so sorting leaves the samples in round order. An even count gives the upper of
    // the two middle values: with 60 samples, v[30], the 31st smallest.
    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    }
    struct Entry {
        std::string name;
        std::function<void()> pass;
        std::vector<double> ms;
    };
    std::vector<Entry> passes_;
};

}  // namespace

int main(int argc, char** argv) {
    // Text that isn't a number reads as 0 and is raised to 1, so each pass gets at least one
    // sample.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    auto s = Open();
    if (!s) {
        std::fprintf(stderr, "no window (is DISPLAY set?)\n");
        return 1;
    }
    using engine::TargetFormat;
    PassTable table;
    // The reference: what a window costs with nothing drawn.
    table.Add("clear + swap (reference)", [&] {
        s->BindWindow();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The other window passes written out here draw without swapping, so their ratio to this
        // row can fall below 1.
        s->window->SwapBuffers();
    });
    table.Add("clear window", [&] {
        s->BindWindow();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
    table.Add("constant into window", [&] {
        s->BindWindow();
        s->DrawFullScreen(*s->constant, 0);
    });
    // Reads a picture texel for texel the cheap way: a lookup at pixel centres without filtering.
    GLuint nearest = 0;
    glGenSamplers(1, &nearest);
    // Both filters are set because a sampler's default minifying filter expects mip levels.
    glSamplerParameteri(nearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    auto blitSource = FilledTarget(*s, TargetFormat::Rgba8);
    table.Add("blit rgba8 to window", [&] {
        // Read and draw framebuffers are bound separately for the copy, and binding GL_FRAMEBUFFER
        // afterwards points both back at the window. Equal rectangles make it a copy without
        // scaling.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, blitSource->framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    });
    // Owns the pictures until main ends. Growing the vector moves only the owning pointers, so the
    // raw pointers the passes hold stay valid.
    std::vector<std::unique_ptr<engine::RenderTarget>> keep;
    for (TargetFormat f : {TargetFormat::Rgba8, TargetFormat::Rgb10A2, TargetFormat::R11G11B10F,
                           TargetFormat::Rgba16F}) {
        const std::string name = engine::ToString(f);
        auto* target =
            keep.emplace_back(std::make_unique<engine::RenderTarget>(kWidth, kHeight, f, false))
                .get();
        // A format that can't be drawn into gets no rows at all.
        if (!target->complete()) {
            std::printf("%s: not renderable here\n", name.c_str());
            continue;
        }
        // The target pointer is captured by value because it is local to this turn of the loop;
        // what is captured by reference outlives the loop.
        table.Add("clear " + name, [&, target] {
            target->Bind();
            glClear(GL_COLOR_BUFFER_BIT);
        });
        table.Add("constant into " + name, [&, target] {
            target->Bind();
            s->DrawFullScreen(*s->constant, 0);
        });
        // Blending has to read the target as well as write it. In a timed round the constant pass
        // has just reset the picture, so red goes from about 0.5 to about 1.0 rather than piling
        // up over the rounds.
        table.Add("add constant into " + name, [&, target] {
            target->Bind();
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            s->DrawFullScreen(*s->constant, 0);
            glDisable(GL_BLEND);
        });
        auto* full = keep.emplace_back(FilledTarget(*s, f)).get();
        auto* half = keep.emplace_back(FilledTarget(*s, f, 2)).get();
        auto* quarter = keep.emplace_back(FilledTarget(*s, f, 4)).get();
        table.Add("sample " + name + " into window", [&, full] {
            s->BindWindow();
            s->DrawFullScreen(*s->sample, full->texture());
        });
        table.Add("sample " + name + " nearest into window", [&, full] {
            s->BindWindow();
            glBindSampler(0, nearest);
            s->DrawFullScreen(*s->sample, full->texture());
            // While bound, a sampler object overrides the texture's own filter, so leaving it on
            // unit 0 would change the sampling passes that follow.
            glBindSampler(0, 0);
        });
        table.Add("fetch " + name + " into window", [&, full] {
            s->BindWindow();
            s->DrawFullScreen(*s->fetch, full->texture());
        });
        // Each texel of the 640x360 source covers four window pixels; in the quarter-size pass
        // below, each of 320x180 covers sixteen.
        table.Add("half " + name + " up into window", [&, half] {
            s->BindWindow();
            s->DrawFullScreen(*s->sample, half->texture());
        });
        table.Add("quarter " + name + " up into window", [&, quarter] {
            s->BindWindow();
            s->DrawFullScreen(*s->sample, quarter->texture());
        });
        // Writes a quarter of the window's pixels, 230,400 instead of 921,600. Each one's centre
        // falls on the corner where four source texels meet.
        table.Add("full " + name + " down to half " + name, [&, full, half] {
            half->Bind();
            s->DrawFullScreen(*s->sample, full->texture());
        });
    }
    // Each pass of the glow reads what the one before drew, so each waits for it: the cost of a
    // pass beyond its pixels.
    auto smallA = FilledTarget(*s, TargetFormat::Rgba16F, 64);
    auto smallB = FilledTarget(*s, TargetFormat::Rgba16F, 64);
    table.Add("ten dependent 1/64-size passes", [&] {
        // Even steps draw into smallB from smallA and odd ones the other way, so no step reads the
        // picture it writes. Ten steps touch only 2,200 pixels, and the last leaves its result in
        // smallA, where the next run starts.
        for (int i = 0; i < 10; ++i) {
            (i % 2 ? smallA : smallB)->Bind();
            s->DrawFullScreen(*s->sample, (i % 2 ? smallB : smallA)->texture());
        }
    });
    // The glow as the renderer runs it, from a full-size picture to the window.
    const engine::GlApi api = s->window->api();
    engine::ShaderProgram composite(engine::CompositeShader(), api);
    std::vector<std::unique_ptr<engine::BloomEffect>> blooms;
    // One glow texture per combination, read by its composite after its chain in every round.
    std::vector<GLuint> glows(4, 0);
    engine::Bloom settings{true, 4.0f, 0.4f, engine::Color::White()};
    for (TargetFormat sceneFormat : {TargetFormat::Rgba16F, TargetFormat::R11G11B10F}) {
        for (TargetFormat levelFormat : {TargetFormat::Rgba16F, TargetFormat::R11G11B10F}) {
            auto* scene = keep.emplace_back(FilledTarget(*s, sceneFormat)).get();
            // Skipping before the effect is made keeps the effects and the glow entries in step.
            if (!scene->complete()) continue;
            auto* bloom =
                blooms.emplace_back(std::make_unique<engine::BloomEffect>(api, levelFormat)).get();
            // The entries are sized for all four combinations and never grow, so this pointer
            // stays valid.
            GLuint* glow = &glows[blooms.size() - 1];
            const std::string tag = std::string(engine::ToString(sceneFormat)) + " scene, " +
                                    engine::ToString(levelFormat) + " levels";
            table.Add("glow chain, " + tag, [&, scene, bloom, glow] {
                glBindVertexArray(s->vao);
                *glow = bloom->Apply(scene->texture(), kWidth, kHeight, settings);
            });
            // Reads the texture name through the pointer when it runs; a copy taken now would
            // still be 0.
            table.Add("glow composite, " + tag, [&, scene, glow] {
                s->BindWindow();
                composite.Use();
                composite.SetSampler("u_Scene", 0);
                composite.SetSampler("u_Bloom", 1);
                composite.Set("u_BloomTint", engine::Vec4(0.5f));
                // The glow goes on unit 1 first, since DrawFullScreen then takes unit 0 for the
                // scene. The nearest sampler is bound to unit 0 alone, so the glow keeps its own
                // filtering.
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, *glow);
                glBindSampler(0, nearest);
                s->DrawFullScreen(composite, scene->texture());
                glBindSampler(0, 0);
            });
        }
    }
    // Chain and composite together, the composite over the whole screen or in tiles of what each
    // needs, for a picture glowing everywhere, one without glow and a black one.
    engine::BloomEffect chain(api, TargetFormat::Rgba16F);
    engine::GlowComposite tiled(api, TargetFormat::Rgba16F);
    engine::GlowComposite bigTiles(api, TargetFormat::Rgba16F, 128);
    auto* lit = keep.emplace_back(FilledTarget(*s, TargetFormat::Rgba16F)).get();
    auto* black = keep.emplace_back(std::make_unique<engine::RenderTarget>(
                                        kWidth, kHeight, TargetFormat::Rgba16F, false))
                      .get();
    black->Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // A line theme's picture: a few thin bright lines on black, glowing far beyond themselves.
    auto* lines = keep.emplace_back(std::make_unique<engine::RenderTarget>(
                                        kWidth, kHeight, TargetFormat::Rgba16F, false))
                      .get();
    lines->Bind();
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor confines glClear to a rectangle, which paints each line without a shader: 1080
    // pixels wide from x = 100 and 3 high, with y counted from the bottom. The float format keeps
    // the values above 1.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(3, 1.5f, 2, 1);
    for (int y : {200, 360, 520}) {
        glScissor(100, y, kWidth - 200, 3);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Scissor and clear colour stay set in the context, so both are put back before the passes
    // run; otherwise later clears would touch only the last line's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // Differs from settings only in the third value: 1.0 lies above every colour channel of the
    // lit picture (0.5, 0.4, 0.3), while 0.4 lies below its red.
    const engine::Bloom dull{true, 4.0f, 1.0f, engine::Color::White()};
    // The row to compare the tiled ones with: chain and composite are timed as one pass, as they
    // are there.
    table.Add("chain + full-screen composite, glowing", [&, lit] {
        glBindVertexArray(s->vao);
        const GLuint glow = chain.Apply(lit->texture(), kWidth, kHeight, settings);
        s->BindWindow();
        composite.Use();
        composite.SetSampler("u_Scene", 0);
        composite.SetSampler("u_Bloom", 1);
        composite.Set("u_BloomTint", engine::Vec4(0.5f));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, glow);
        glBindSampler(0, nearest);
        s->DrawFullScreen(composite, lit->texture());
        glBindSampler(0, 0);
    });
    struct TiledCase {
        const char* name;
        const engine::RenderTarget* scene;
        const engine::Bloom* settings;
        bool topDown;
        engine::GlowComposite* composite;
    };
    // Each case is copied into its pass because the list is gone once the loop ends; the pictures,
    // settings and composites it points to live until main returns.
    for (const TiledCase& c :
         {TiledCase{"glowing", lit, &settings, true, &tiled},
          TiledCase{"glowing, rows from the bottom", lit, &settings, false, &tiled},
          TiledCase{"glowing, 128-pixel tiles", lit, &settings, true, &bigTiles},
          TiledCase{"no glow", lit, &dull, true, &tiled},
          TiledCase{"thin bright lines", lines, &settings, true, &tiled},
          TiledCase{"black", black, &settings, true, &tiled},
          TiledCase{"black, 128-pixel tiles", black, &settings, true, &bigTiles}})
        table.Add(std::string("chain + tiled composite, ") + c.name, [&, c] {
            glBindVertexArray(s->vao);
            const GLuint glow = chain.Apply(c.scene->texture(), kWidth, kHeight, *c.settings);
            c.composite->Draw(c.scene->texture(), glow, chain.glowWidth(), chain.glowHeight(),
                              engine::Vec4(0.5f), 0, kWidth, kHeight, c.topDown);
        });
    table.Run(rounds);
    table.Print();
    // Waits until the passes that bind it have run, and comes before the session closes the
    // context.
    glDeleteSamplers(1, &nearest);
    return 0;
}
