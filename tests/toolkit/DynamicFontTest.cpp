/*
 * Tests the text component by reading back the mesh it builds. Each test sets a text and its
 * effect details, steps the scene once so that the mesh is built, and compares vertices, colours,
 * texture coordinates and indices with values worked out from the font's own metrics. The fixture
 * owns the scene and collects logged warnings, which some tests check. Vertices are addressed by
 * character: each one has a block of equal size, with its glyph quad in the first four places.
 */
#include "src/toolkit/MyDynamicFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"

namespace auralume {
namespace {

using engine::Vec2;
using engine::Vec3;

class DynamicFont : public ::testing::Test {
  protected:
    void SetUp() override {
        font = engine::ui::DefaultFont();
        ASSERT_NE(font, nullptr);
        // The callback writes into this fixture, so TearDown has to remove it before the fixture
        // goes. Each message is stored as a string of its own because the view need not outlive
        // the call.
        listener = engine::Log::AddListener([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    void TearDown() override { engine::Log::RemoveListener(listener); }

    // A text component on its own object, built by the scene's first frame.
    MyDynamicFont& Text(const std::string& text, int outline = 0) {
        // The settings are written before Step because the first frame builds the mesh from them.
        auto& t = scene.CreateObject("text").AddComponent<MyDynamicFont>();
        t._Text = text;
        t._OutlineDetail = outline;
        scene.Step(0.01f);
        return t;
    }
    engine::ui::CharacterInfo Info(char32_t c) {
        engine::ui::CharacterInfo info;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. The arguments must yield the same metrics the component lays out with, as the
        // tests compare the two directly.
        EXPECT_TRUE(font->GetCharacterInfo(c, 96, false, info));
        return info;
    }
    // The glyph quad's bottom-left corner of character i.
    static Vec3 Corner(const MyDynamicFont& t, size_t i) {
        return t.vertices[static_cast<size_t>(t.VerticesPerCharacter()) * i];
    }

    engine::Scene scene;
    engine::ui::Font* font = nullptr;
    std::vector<std::string> warnings;
    int listener = 0;
};

TEST_F(DynamicFont, EachCharacterHasABlockSizedByTheEffectDetails) {
    struct Case {
        const char* text;
        int shadow, outline, glow;
        bool squareOutline, squareGlow;
        int outlineAfter, glowAfter;
    };
    // Out-of-range details are clamped to 0..64 (-5 becomes 0 and 65 becomes 64), and the square
    // techniques round down to a multiple of 4, so 13 becomes 12 and 7 becomes 4. The empty text
    // must give an empty but valid mesh.
    const Case cases[] = {
        {"Hi", 0, 0, 0, false, false, 0, 0},     {"Hello", 0, 12, 0, true, false, 12, 0},
        {"Hello", 0, 13, 0, true, false, 12, 0}, {"Hello", 0, 13, 0, false, false, 13, 0},
        {"ab c", 3, 0, 7, false, true, 0, 4},    {"x", 99, -5, 65, false, false, 0, 64},
        {"", 2, 2, 2, false, false, 2, 2},
    };
    for (const Case& c : cases) {
        auto& t = scene.CreateObject("text").AddComponent<MyDynamicFont>();
        t._Text = c.text;
        t._DropShadowDetail = c.shadow;
        t._OutlineDetail = c.outline;
        t._GlowDetail = c.glow;
        t._StrokeSquareTechnique = c.squareOutline;
        t._GlowSquareTechnique = c.squareGlow;
        scene.Step(0.01f);
        const int s = std::clamp(c.shadow, 0, 64);
        const size_t chars = std::string_view(c.text).size();
        EXPECT_EQ(t._OutlineDetail, c.outlineAfter) << c.text;
        EXPECT_EQ(t._GlowDetail, c.glowAfter) << c.text;
        // A glyph, a shadow copy and an outline copy take 4 vertices each, a glow copy 8. For "ab
        // c" with 3 shadows and a glow detail of 4 that is 4 + 12 + 32 = 48 per character, 192 in
        // all, since the space has a block too.
        const size_t n = 4 + 4 * s + 4 * c.outlineAfter + 8 * c.glowAfter;
        EXPECT_EQ(t._Mesh->vertices.size(), chars * n) << c.text << " " << c.outline;
        EXPECT_EQ(t._Mesh->colors.size(), chars * n);
        EXPECT_EQ(t._Mesh->uv2.size(), chars * n);
        EXPECT_EQ(t._Mesh->triangles.size(),
                  chars * (6 + 6 * s + 6 * c.outlineAfter + 12 * c.glowAfter));
        EXPECT_TRUE(t._Mesh->IsValid());
    }
}

TEST_F(DynamicFont, ABackslashNStartsALineOnWhichTheMarkerCounts) {
    // The text holds a backslash and an n as two characters, not a line break. The component
    // replaces the pair with a single marker, so the string has three characters, and the marker
    // is counted on the line it opens without adding to its width.
    auto& t = Text("A\\nB");
    EXPECT_EQ(t._Text, "A\u00A7B");
    EXPECT_EQ(t._Mesh->vertices.size(), 3u * 4u);
    EXPECT_EQ(t.charactersPerLine[0], 1);
    EXPECT_EQ(t.charactersPerLine[1], 2);
    EXPECT_FLOAT_EQ(t.totalWidth[0], Info(U'A').advance);
    EXPECT_FLOAT_EQ(t.totalWidth[1], Info(U'B').advance);
    const engine::ui::CharacterInfo b = Info(U'B');
    EXPECT_FLOAT_EQ(Corner(t, 2).x, b.box.min.x) << "B's pen starts at (0, -line spacing)";
    EXPECT_FLOAT_EQ(Corner(t, 2).y, b.box.min.y - 1.0f);
    EXPECT_EQ(t._Mesh->colors[4].a, 0.0f) << "the marker draws nothing";
    EXPECT_EQ(t._Mesh->uv2[0], Vec2(0.0f, 0.0f));
    EXPECT_EQ(t._Mesh->uv2[2], Vec2(1.0f, 1.0f));
}

TEST_F(DynamicFont, TheGlyphQuadCarriesItsAtlasCornersAndBoxAtThePen) {
    auto& t = Text("Ag");
    const engine::ui::CharacterInfo a = Info(U'A'), g = Info(U'g');
    const auto& m = *t._Mesh;
    // With no effects a block is four vertices, so g starts at 4. Corners run bottom-left,
    // top-left, top-right, bottom-right, which makes 6 the top-right one.
    EXPECT_EQ(m.vertices[4], Vec3(a.advance + g.box.min.x, g.box.min.y, 0.0f));
    EXPECT_EQ(m.vertices[6], Vec3(a.advance + g.box.max.x, g.box.max.y, 0.0f));
    const Vec2 corners[4] = {
        a.atlas.min, {a.atlas.min.x, a.atlas.max.y}, a.atlas.max, {a.atlas.max.x, a.atlas.min.y}};
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(m.uv[k], corners[k]) << k;
    EXPECT_EQ(m.colors[0], t._TextColor);
    const uint32_t glyphQuad[6] = {0, 1, 2, 0, 2, 3};
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(m.triangles[k], glyphQuad[k]);
}

TEST_F(DynamicFont, LayersAreIndexedShadowsGlowsOutlinesThenGlyphs) {
    auto& t = scene.CreateObject("text").AddComponent<MyDynamicFont>();
    t._Text = "ab";
    t._DropShadowDetail = 2;
    t._OutlineDetail = 1;
    t._GlowDetail = 1;
    scene.Step(0.01f);
    const auto& tri = t._Mesh->triangles;
    // Within a block the glyph has vertices 0 to 3, the shadows 4 to 11, the outline 12 to 15 and
    // the glow 16 to 23. The index order differs: whole layers follow one another across all
    // characters, so the glyphs are drawn over every effect.
    const uint32_t n = static_cast<uint32_t>(t.VerticesPerCharacter());  // 4 + 8 + 4 + 8 = 24
    ASSERT_EQ(n, 24u);
    ASSERT_EQ(tri.size(), 2u * (6 + 12 + 6 + 12));
    // Shadows: a's two copies, then b's.
    EXPECT_EQ(tri[0], 4u);
    EXPECT_EQ(tri[6], 8u);
    EXPECT_EQ(tri[12], n + 4);
    // Glows: corners at 16.., centre points at 20..
    const std::vector<uint32_t> glowA(tri.begin() + 24, tri.begin() + 36);
    // Four triangles, each joining one edge of the quad to a centre point of its own.
    EXPECT_EQ(glowA, (std::vector<uint32_t>{16, 17, 20, 17, 18, 21, 18, 19, 22, 19, 16, 23}));
    // Outlines, then the glyph quads last.
    EXPECT_EQ(tri[48], 12u);
    // The layers start at index 0 for shadows, 24 for glows, 48 for outlines and 60 for glyphs,
    // with two characters in each.
    EXPECT_EQ(tri[54], n + 12);
    EXPECT_EQ(tri[60], 0u);
    EXPECT_EQ(tri[66], n);
    // The farthest shadow copy sits at the shadow offset, behind the glyph; the copies at 0.1.
    const auto& v = t._Mesh->vertices;
    EXPECT_NEAR(v[8].x - v[0].x, 0.1f, 1e-5f);
    EXPECT_NEAR(v[8].y - v[0].y, -0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(v[8].z, 0.1f);
    EXPECT_FLOAT_EQ(v[4].z, 0.05f);
    EXPECT_FLOAT_EQ(v[12].z, 0.1f);
    // The one outline copy points at −45°; the glow centre is its quad's middle.
    EXPECT_NEAR(v[12].x - v[0].x, 0.01f * std::cos(-0.785398f), 1e-5f);
    EXPECT_NEAR(v[20].x, (v[16].x + v[18].x) / 2.0f, 1e-5f);
    EXPECT_EQ(t._Mesh->colors[20], t._GlowColor);
    EXPECT_EQ(t._Mesh->uv2[20], Vec2(100.0f, 100.0f));
}

TEST_F(DynamicFont, AlignmentAndAnchorPlaceEveryLine) {
    auto& t = scene.CreateObject("text").AddComponent<MyDynamicFont>();
    t._Text = "Wide line\\nab";
    t._Alignment = 1;
    t._Anchor = 4;
    t._OutlineDetail = 0;
    scene.Step(0.01f);
    const float lines = 2.0f;
    // Each line's pen span [start, start + width] is centred on 0.
    const engine::ui::CharacterInfo w = Info(U'W'), a = Info(U'a');
    EXPECT_NEAR(Corner(t, 0).x - w.box.min.x, -t.totalWidth[0] / 2.0f, 1e-4f);
    // Character 10 is the a: nine characters in "Wide line", then the marker at 9.
    EXPECT_NEAR(Corner(t, 10).x - a.box.min.x, -t.totalWidth[1] / 2.0f, 1e-4f);
    EXPECT_NEAR(Corner(t, 0).y - w.box.min.y, lines / 2.0f, 1e-4f) << "raised by half the block";
    EXPECT_NEAR(Corner(t, 10).y - a.box.min.y, lines / 2.0f - 1.0f, 1e-4f);

    struct Case {
        int anchor, alignment;
        Vec2 offset;  // for a block 4 wide and 2 high
    };
    // Anchors 0 to 8 form a grid of three columns and three rows. The x offset undoes the
    // alignment and applies the column: anchor 6 is column 0, so right-aligned text that ends at 0
    // moves right by its full width of 4. The row raises the block by 0, 1 or 2. An anchor or
    // alignment outside its range leaves the text where it is.
    const Case cases[] = {{0, 0, {0, 0}},  {0, 1, {2, 0}}, {2, 0, {-4, 0}}, {4, 1, {0, 1}},
                          {8, 2, {0, 2}},  {6, 2, {4, 2}}, {9, 0, {0, 0}},  {0, 3, {0, 0}},
                          {-1, 0, {0, 0}}, {7, 0, {-2, 2}}};
    for (const Case& c : cases) {
        t._Anchor = c.anchor;
        t._Alignment = c.alignment;
        EXPECT_EQ(t.GetAnchorOffset(4.0f, 2.0f, 2), c.offset) << c.anchor << " " << c.alignment;
    }
}

TEST_F(DynamicFont, SquareOffsetsMeetTheSquareOfTheGivenHalfSide) {
    struct Case {
        float angle;
        Vec3 expected;
    };
    const float pi = 3.14159265f;
    // A ray at the given angle is cut off by the square. At 60° it meets the top edge, where y = 1
    // and x = 1 / tan 60° = 0.57735; the diagonals end in the corners.
    const Case cases[] = {{0.0f, {1, 0, 0}},
                          {pi / 3.0f, {0.57735f, 1, 0}},
                          {5.0f * pi / 4.0f, {-1, -1, 0}},
                          {3.0f * pi / 4.0f, {-1, 1, 0}},
                          {-pi / 4.0f, {1, -1, 0}}};
    for (const Case& c : cases) {
        const Vec3 v = MyDynamicFont::GetSquareOffset(c.angle, 1.0f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-3f) << c.angle;
    }
    EXPECT_NEAR(MyDynamicFont::GetSquareOffset(0.0f, 0.5f).x, 0.5f, 1e-6f);
}

TEST_F(DynamicFont, AMissingCharacterWarnsOncePerBuildAndStaysInvisible) {
    // A private-use character, four bytes long in UTF-8 but one character to the component. It
    // appears twice and must still cause one warning.
    const std::string missing = "\U0010FFFD";
    auto& t = Text("a" + missing + "b" + missing);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "char " + missing + " not found, full string = a" + missing + "b" + missing);
    const size_t n = static_cast<size_t>(t.VerticesPerCharacter());
    for (size_t k = 0; k < n; ++k) EXPECT_EQ(t._Mesh->colors[n + k].a, 0.0f);
    EXPECT_GT(t._Mesh->colors[0].a, 0.0f);
    EXPECT_FLOAT_EQ(Corner(t, 2).x, Info(U'a').advance + Info(U'b').box.min.x)
        << "a missing character takes no room";
    scene.Step(0.01f);
    EXPECT_EQ(warnings.size(), 1u) << "an unchanged text is not built again";
}

TEST_F(DynamicFont, OnlyATextChangeRebuildsAndTheBuffersAreKept) {
    auto& t = Text("abc", 12);
    const uint64_t version = t._Mesh->version();
    // The address of the vertex storage, kept to show that a rebuild with the same number of
    // characters does not reallocate it.
    const Vec3* storage = t.vertices.data();
    t._OutlineColor = engine::Color(1, 0, 0, 1);
    scene.Step(0.01f);
    EXPECT_EQ(t._Mesh->version(), version) << "settings show at the next text change";
    t._Text = "xyz";
    scene.Step(0.01f);
    EXPECT_NE(t._Mesh->version(), version);
    EXPECT_EQ(t.vertices.data(), storage) << "same count, same buffers";
    // Vertex 4 is the first outline corner, as there are no shadows in between; the colour set
    // earlier arrives only with the new text.
    EXPECT_EQ(t._Mesh->colors[4], engine::Color(1, 0, 0, 1));
    EXPECT_EQ(t._OldText, "xyz");
}

TEST_F(DynamicFont, LinesPastTheTablesStayHiddenAndAMeshTheSceneGaveIsUsed) {
    auto& holder = scene.CreateObject("text");
    auto& renderer = holder.AddComponent<engine::MeshRenderer>();
    auto given = std::make_shared<engine::Mesh>();
    auto& t = holder.AddComponent<MyDynamicFont>();
    // Both the renderer and the mesh are assigned before the first step, so the component has to
    // fill the given mesh and not make its own.
    t._MeshFilter = &renderer;
    t._Mesh = given;
    t._Text = "a\\nb\\nc";
    t._MaxLines = 2;
    t._OutlineDetail = 0;
    scene.Step(0.01f);
    EXPECT_EQ(t._Mesh, given);
    EXPECT_EQ(given->vertices.size(), 5u * 4u) << "built although the scene set the mesh";
    EXPECT_GT(given->colors[0].a, 0.0f);
    // The characters are a, marker, b, marker, c, so c is number 4 and starts at vertex 16. It
    // keeps its block in the mesh but is fully transparent.
    EXPECT_EQ(given->colors[16].a, 0.0f) << "c is on a third line";
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("more than 2 lines"), std::string::npos);
}

}  // namespace
}  // namespace auralume
