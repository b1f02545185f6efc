#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Mesh;
class MeshRenderer;
namespace ui {
class Font;
}
}  // namespace engine

namespace auralume {

// Text as a mesh of textured quads in the 3D scene, one per character from the font's glyph
// atlas, with optional shadow, outline and glow copies of each glyph behind it. Several lines
// ("\n" in the text), an alignment per line and nine anchors. The mesh is rebuilt when the text
// changes; the other settings show at the next text change.
class MyDynamicFont : public engine::Component {
  public:
    // What a backslash-n in the text becomes: the section sign breaks the line.
    static constexpr char32_t kLineBreak = U'\u00A7';

    std::string _Text = "Hello World";
    engine::Color _TextColor = engine::Color::White();
    // Null: the UI's font.
    engine::ui::Font* _Font = nullptr;
    // The size the glyphs are rasterized at; one unit of the mesh is this many pixels.
    int _FontPixels = 96;
    bool _FontBold = false;
    int _Alignment = 0;  // 0 left, 1 center, 2 right
    int _Anchor = 0;     // 0 upper left … 8 lower right, row by row
    float _KerningOffset = 0.0f;
    float _LineSpacing = 1.0f;
    int _MaxLines = 8;
    engine::MeshRenderer* _MeshFilter = nullptr;
    std::shared_ptr<engine::Mesh> _Mesh;
    bool _StrokeSquareTechnique = false;
    float _OutlineWidth = 0.01f;
    engine::Color _OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    int _OutlineDetail = 12;
    engine::Color _DropShadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    int _DropShadowDetail = 0;
    float _DropShadowScale = 1.0f;
    engine::Vec3 _DropShadowOffset{0.1f, -0.1f, 0.1f};
    bool _GlowSquareTechnique = false;
    float _GlowSize = 1.5f;
    engine::Color _GlowColor = engine::Color::White();
    engine::Color _GlowColorOuter = engine::Color::White();
    int _GlowDetail = 0;
    bool _Initialized = false;
    std::string _OldText;

    std::vector<engine::Vec3> vertices;
    std::vector<engine::Color> colors;
    std::vector<engine::Vec2> uvs;
    std::vector<engine::Vec2> uvs2;
    std::vector<uint32_t> triangles;
    std::vector<int> charactersPerLine;
    std::vector<float> totalWidth;

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "MyDynamicFont"; }

    void Initialize();
    void UpdateMesh();
    static std::shared_ptr<engine::Mesh> CreateBlankMesh();
    static engine::Vec3 GetSquareOffset(float pAngle, float pOffset);
    engine::Vec2 GetAnchorOffset(float pMaxWidth, float pTotalHeight, int pNumLines) const;

    // One character's block for the current details: the glyph quad, then its shadow, outline
    // and glow copies (vertices), and its share of the triangle indices.
    int VerticesPerCharacter() const;
    int IndicesPerCharacter() const;

  private:
    void Build();
    engine::ui::Font* font() const;
    std::u32string characters_;
    std::u32string warned_;
    uint64_t builtGeneration_ = 0;
};

}  // namespace auralume
