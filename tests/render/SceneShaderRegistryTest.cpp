#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

namespace engine::testing {
namespace {

// An application's shader joins the renderer's own under its name, over the shared vertex stage
// and after the shared fragment head; registering the same source again is harmless, another
// source under a taken name is refused loudly and the first stays.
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

    EXPECT_NE(FindSceneShader("Unlit/Color"), nullptr);
    EXPECT_EQ(FindSceneShader("Test/Missing"), nullptr);
    Log::RemoveListener(listener);
}

}  // namespace
}  // namespace engine::testing
