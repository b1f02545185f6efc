// What one draw call costs on this machine's renderer, on a real window (Xvfb or a desktop) at
// 1280x720: a frame of many tiny meshes (a few pixels each, so the figure is the per-draw work,
// not the pixels) drawn through the scene path, beside raw GL loops over one program that change
// no uniform per draw, one, or send a lit draw's whole set again before every draw, and an empty
// frame. Each case runs once per round, in turn, so a busy machine slows them all alike; the
// figure is the median frame above that of the bare draws, divided by the draws. Run it pinned to
// two cores with LP_NUM_THREADS=2 for the software renderer's figures.
//   DrawCallBench [--draws N] [--rounds N] [--size WxH] [--only NAME-PART]
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchRun.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "src/visualizers/BarShader.h"

namespace {

using auralume::bench::Median;

struct Case {
    std::string name;
    std::function<void()> frame;
    std::vector<double> ms;
};

// A grid of tiny quads in front of the camera, each with a material of its own; bar materials
// fill to levels `levelStep` apart.
void BuildScene(engine::Scene& scene, int draws, const char* shader, bool barProperties,
                float levelStep = 0.0f) {
    auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
    camera.clearColor = engine::Color::Black();
    auto quad = engine::MakeQuadMesh();
    for (int i = 0; i < draws; ++i) {
        auto& object = scene.CreateObject("Quad" + std::to_string(i));
        object.transform().localPosition = {-8.0f + 0.25f * static_cast<float>(i % 64),
                                            -4.0f + 0.5f * static_cast<float>(i / 64), 20.0f};
        object.transform().localScale = engine::Vec3(0.05f);
        auto& r = object.AddComponent<engine::MeshRenderer>();
        r.mesh = quad;
        r.material = engine::Material(shader);
        r.material.SetMainColor(engine::Color(0.2f, 0.6f, 1.0f, 1.0f));
        if (barProperties) r.material.SetFloat("_Slider", 0.5f + levelStep * static_cast<float>(i));
    }
}

}  // namespace

int main(int argc, char** argv) {
    int draws = 256, rounds = 60, width = 1280, height = 720;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--size")) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (!std::strcmp(argv[i], "--draws")) draws = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
    }
    engine::DesktopWindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.title = "draw call bench";
    auralume::bench::BenchEngine run("draws", options);
    if (!run.window) {
        std::fprintf(stderr, "no window (is DISPLAY set?)\n");
        return 1;
    }
    auralume::RegisterBarShader();
    engine::RenderSystem& renderer = run.window->renderer();
    auto& window = *run.window;

    // Scenes of their own, drawn one after another by the same renderer.
    std::vector<std::unique_ptr<engine::Scene>> scenes;
    auto& empty = *scenes.emplace_back(std::make_unique<engine::Scene>());
    BuildScene(empty, 0, engine::shaders::kUnlitColor, false);
    auto& unlit = *scenes.emplace_back(std::make_unique<engine::Scene>());
    BuildScene(unlit, draws, engine::shaders::kUnlitColor, false);
    auto& bars = *scenes.emplace_back(std::make_unique<engine::Scene>());
    BuildScene(bars, draws, auralume::kBarShader, true, 0.001f);
    auto& sameBars = *scenes.emplace_back(std::make_unique<engine::Scene>());
    BuildScene(sameBars, draws, auralume::kBarShader, true);

    const engine::ShaderSource* source = engine::FindSceneShader(engine::shaders::kUnlitColor);
    engine::ShaderProgram program(*source, window.api());
    engine::GpuGeometry quad;
    {
        auto mesh = engine::MakeQuadMesh();
        std::vector<engine::RenderVertex> v(mesh->vertices.size());
        for (size_t i = 0; i < v.size(); ++i) {
            v[i].position = mesh->vertices[i];
            v[i].normal = engine::kUp;
            v[i].color = engine::Color::White();
            v[i].uv = mesh->uv[i];
            v[i].uv2 = mesh->uv[i];
        }
        quad.Upload(v, mesh->triangles);
    }
    const auto indexCount = static_cast<GLsizei>(quad.indexCount());
    std::vector<engine::Mat4> models(static_cast<size_t>(draws));
    for (int i = 0; i < draws; ++i)
        models[static_cast<size_t>(i)] = glm::scale(
            glm::translate(engine::Mat4(1.0f), {-0.9f + 0.028f * static_cast<float>(i % 64),
                                                -0.8f + 0.1f * static_cast<float>(i / 64), 0.0f}),
            engine::Vec3(0.005f));
    const engine::Mat4 identity(1.0f);
    GLuint white = 0;
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

    // The raw loops call the GL themselves with locations looked up here, so the program's own
    // record of what it holds is bypassed on purpose.
    auto at = [&](const char* name) { return program.Location(name); };
    const GLint model = at("u_Model"), view = at("u_View"), projection = at("u_Projection"),
                eye = at("u_CameraPosition"), toneMap = at("u_ToneMapOutput"), color = at("_Color"),
                lightColor = at("_LightColor"), lightDirection = at("_LightDirection"),
                mainTex = at("_MainTex");
    auto begin = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program.Use();
        glUniformMatrix4fv(view, 1, GL_FALSE, &identity[0][0]);
        glUniformMatrix4fv(projection, 1, GL_FALSE, &identity[0][0]);
        glUniform4f(color, 0.2f, 0.6f, 1.0f, 1.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, white);
        quad.Bind();
    };
    auto end = [&] {
        glBindVertexArray(0);
        window.SwapBuffers();
        glFinish();
    };
    std::vector<Case> cases;
    auto add = [&](std::string name, std::function<void()> frame) {
        cases.push_back({std::move(name), std::move(frame), {}});
    };
    add("empty frame", [&] {
        begin();
        end();
    });
    add("raw, no uniform per draw (reference)", [&] {
        begin();
        glUniformMatrix4fv(model, 1, GL_FALSE, &models[0][0][0]);
        for (int i = 0; i < draws; ++i)
            glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        end();
    });
    add("raw, one matrix per draw", [&] {
        begin();
        for (const engine::Mat4& m : models) {
            glUniformMatrix4fv(model, 1, GL_FALSE, &m[0][0]);
            glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        }
        end();
    });
    // Every value and state a draw of a lit material needs, sent again before each draw whether
    // or not it changed.
    add("raw, whole set again per draw", [&] {
        begin();
        for (const engine::Mat4& m : models) {
            program.Use();
            glUniformMatrix4fv(view, 1, GL_FALSE, &identity[0][0]);
            glUniformMatrix4fv(projection, 1, GL_FALSE, &identity[0][0]);
            glUniform3f(eye, 0.0f, 0.0f, 0.0f);
            glUniform1f(toneMap, 1.0f);
            glUniform4f(color, 1.0f, 1.0f, 1.0f, 1.0f);
            glUniform4f(lightColor, 0.0f, 0.0f, 0.0f, 0.0f);
            glUniform4f(lightDirection, 0.0f, -1.0f, 0.0f, 0.0f);
            glUniform4f(color, 0.2f, 0.6f, 1.0f, 1.0f);
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, white);
            glUniform1i(mainTex, 0);
            glUniformMatrix4fv(model, 1, GL_FALSE, &m[0][0]);
            quad.Bind();
            glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        }
        end();
    });
    // One kind of call of that set alone, beside the matrix: which of them the driver pays for.
    struct Extra {
        const char* name;
        std::function<void()> call;
    };
    const Extra extras[] = {
        {"same program again", [&] { program.Use(); }},
        {"same sampler unit again", [&] { glUniform1i(mainTex, 0); }},
        {"same texture again",
         [&] {
             glActiveTexture(GL_TEXTURE0);
             glBindTexture(GL_TEXTURE_2D, white);
         }},
        {"same blend and depth mask again",
         [&] {
             glDisable(GL_BLEND);
             glDepthMask(GL_TRUE);
         }},
        {"same vertex array again", [&] { quad.Bind(); }},
        {"unchanged camera values again",
         [&] {
             glUniformMatrix4fv(view, 1, GL_FALSE, &identity[0][0]);
             glUniformMatrix4fv(projection, 1, GL_FALSE, &identity[0][0]);
             glUniform3f(eye, 0.0f, 0.0f, 0.0f);
         }},
        {"a new colour",
         [&] {
             static int n = 0;
             glUniform4f(color, 0.2f, 0.6f, static_cast<float>(++n % 256) / 255.0f, 1.0f);
         }},
        {"a new tone map flag",
         [&] {
             static int n = 0;
             glUniform1f(toneMap, static_cast<float>(++n % 2));
         }},
        {"colour to default and back",
         [&] {
             glUniform4f(color, 1.0f, 1.0f, 1.0f, 1.0f);
             glUniform4f(color, 0.2f, 0.6f, 1.0f, 1.0f);
         }},
    };
    for (const Extra& e : extras)
        add(std::string("raw, matrix + ") + e.name, [&] {
            begin();
            for (const engine::Mat4& m : models) {
                e.call();
                glUniformMatrix4fv(model, 1, GL_FALSE, &m[0][0]);
                glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
            }
            end();
        });
    auto sceneFrame = [&](const engine::Scene& scene) {
        return [&] {
            renderer.Render(scene, width, height, engine::RenderOutput::Window);
            window.SwapBuffers();
            renderer.WaitForGpu();
        };
    };
    add("scene, empty", sceneFrame(empty));
    add("scene, unlit quads", sceneFrame(unlit));
    add("scene, bar quads, one fill level", sceneFrame(sameBars));
    add("scene, bar quads, a level each", sceneFrame(bars));
    // For a profile of one case: it and the reference alone.
    const std::string referenceName = cases[1].name;
    if (!only.empty())
        std::erase_if(cases, [&](const Case& c) {
            return c.name != referenceName && c.name.find(only) == std::string::npos;
        });

    for (auto& c : cases)
        for (int i = 0; i < 5; ++i) c.frame();
    for (int r = 0; r < rounds; ++r)
        for (auto& c : cases) {
            const auto start = std::chrono::steady_clock::now();
            c.frame();
            c.ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    glDeleteTextures(1, &white);

    std::printf("%d draws of a tiny quad at %dx%d, median of %d rounds\n", draws, width, height,
                rounds);
    // Bare draws of one state are the floor: each case's figure is what its draws cost above
    // them. (A frame without draws clears the whole picture apart and is no floor on this driver.)
    std::printf("%-44s %9s %12s\n", "case", "ms/frame", "us per draw");
    const auto ref = std::find_if(cases.begin(), cases.end(),
                                  [&](const Case& c) { return c.name == referenceName; });
    const double reference = Median(ref->ms);
    for (auto& c : cases) {
        const double ms = Median(c.ms);
        if (&c == &*ref || c.name.find("empty") != std::string::npos) {
            std::printf("%-44s %9.3f %12s\n", c.name.c_str(), ms, "-");
            continue;
        }
        std::printf("%-44s %9.3f %12.2f\n", c.name.c_str(), ms,
                    (ms - reference) * 1000.0 / static_cast<double>(draws));
    }
    return 0;
}
