#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

namespace engine::testing {
namespace {

// An application's shader joins the renderer's own under its name, over the shared vertex stage
// and after the shared fragment head; registering the same source again is harmless, another
// source under a taken name is refused loudly and the first stays. A shader may bring its own
// vertex main over the shared inputs.
TEST(SceneShaderRegistry, AppShadersJoinByNameAndANameRegistersOnce) {
    int errors = 0;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) ++errors;
    });
    const std::string body = "void main() { o_Color = _Color; }\n";
    RegisterSceneShader(
        {.name = "Test/Flat", .fragmentBody = body, .defaults = {{"_Color", Vec4(1.0f), false}}});
    const ShaderSource* flat = FindSceneShader("Test/Flat");
    ASSERT_NE(flat, nullptr);
    EXPECT_STREQ(flat->vertex, SceneVertexSource());
    EXPECT_EQ(std::string(flat->fragment), std::string(SceneFragmentHead()) + body);
    ASSERT_EQ(flat->defaults.size(), 1u);

    RegisterSceneShader({.name = "Test/Flat", .fragmentBody = body, .defaults = {}});
    EXPECT_EQ(errors, 0);
    RegisterSceneShader({.name = "Test/Flat", .fragmentBody = "void main() {}\n", .defaults = {}});
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(FindSceneShader("Test/Flat"), flat) << "what was handed out stays valid";
    EXPECT_EQ(std::string(flat->fragment), std::string(SceneFragmentHead()) + body);
    // A vertex stage of its own is part of the source too.
    const std::string moved = "void main() { gl_Position = vec4(a_Position, 1.0); }\n";
    RegisterSceneShader(
        {.name = "Test/Flat", .fragmentBody = body, .defaults = {}, .vertexBody = moved});
    EXPECT_EQ(errors, 2);
    EXPECT_STREQ(flat->vertex, SceneVertexSource());
    RegisterSceneShader(
        {.name = "Test/Moved", .fragmentBody = body, .defaults = {}, .vertexBody = moved});
    const ShaderSource* own = FindSceneShader("Test/Moved");
    ASSERT_NE(own, nullptr);
    const std::string vertex = own->vertex;
    EXPECT_NE(vertex.find("in vec3 a_Position;"), std::string::npos) << "the inputs stay declared";
    EXPECT_TRUE(vertex.ends_with(moved));

    EXPECT_NE(FindSceneShader("Unlit/Color"), nullptr);
    EXPECT_EQ(FindSceneShader("Test/Missing"), nullptr);
    Log::RemoveListener(listener);
}

}  // namespace
}  // namespace engine::testing
