/*
 * Turns a string into one mesh of textured quads, with shadow, glow and outline copies layered
 * around the glyphs. Start, or an earlier Update, leads to Initialize, which secures a renderer
 * and a mesh and then builds; later updates rebuild when the text differs from the last built one
 * or the font's atlas generation has moved on. Build decodes the text, fills one fixed-size vertex
 * block per character along a moving pen, and shifts whole lines for alignment and anchor once
 * their widths are known. The public vertex, colour, UV and index arrays are its working buffers,
 * copied into the mesh at the end.
 */
#include "src/toolkit/MyDynamicFont.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"

namespace auralume {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Caps each effect's copies per glyph. With all three at 64, one character takes 4 + 256 + 256 +
// 512 = 1028 vertices.
constexpr int kMaxDetail = 64;
constexpr int kMaxLineTables = 64;
constexpr float kPi = 3.14159265f;
// Outline and glow copies sit at this z while the glyph quad stays at 0.
constexpr float kEffectDepth = 0.1f;
// Second texture coordinate of every vertex that is not a plain glyph's.
const Vec2 kNotGlyph{100.0f, 100.0f};
// Given to characters that must not show; their quads stay in the mesh so that block positions
// remain a plain multiple of the index.
const Color kInvisible{0.0f, 0.0f, 0.0f, 0.0f};

// Invalid bytes become U+FFFD.
void DecodeUtf8(const std::string& text, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes follows from the lead byte's top bits; -1 marks a byte
        // that cannot start a sequence.
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        // Also catches a sequence cut off by the end of the text, so the loop below cannot read
        // past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 5, 4 or 3 of them for 1, 2 or 3
        // continuation bytes. C2 A7 gives 2, then 2 * 64 + 0x27 = 0xA7, the section sign.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c >> 6) != 2) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(valid ? cp : U'\uFFFD');
        // A broken sequence advances by one byte only, so a good character starting inside it is
        // still decoded.
        i += valid ? static_cast<size_t>(extra) + 1 : 1;
    }
}

// Inverse of the decoding above for one code point, used to name a missing character in the log.
std::string EncodeUtf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// A quad's corners in the block order: bottom-left, top-left, top-right, bottom-right.
void Quad(Vec3* v, float l, float b, float r, float t, float z) {
    v[0] = {l, b, z};
    v[1] = {l, t, z};
    v[2] = {r, t, z};
    v[3] = {r, b, z};
}

float ColumnFactor(int column) {
    return static_cast<float>(column) * 0.5f;
}

}  // namespace

void MyDynamicFont::Start() {
    Initialize();
}

void MyDynamicFont::Update() {
    const engine::ui::Font* f = font();
    // A full atlas starts over and moves every glyph: the mesh follows, as at a text change.
    const bool atlasMoved = _Initialized && f && f->generation() != builtGeneration_;
    if (_Text != _OldText || atlasMoved) UpdateMesh();
    _OldText = _Text;
}

engine::ui::Font* MyDynamicFont::font() const {
    return _Font ? _Font : engine::ui::DefaultFont();
}

void MyDynamicFont::Initialize() {
    // Keeps a second call, such as Start after an Update that came first, from building again.
    if (_Initialized) return;
    // What the scene assigned is kept; what it left out comes from the object.
    if (!_MeshFilter) {
        _MeshFilter = gameObject().GetComponent<engine::MeshRenderer>();
        if (!_MeshFilter) _MeshFilter = &gameObject().AddComponent<engine::MeshRenderer>();
    }
    if (!_Mesh) {
        // The renderer's existing mesh is copied, so that writing text does not change a mesh
        // other objects may share.
        _Mesh = _MeshFilter->mesh ? std::make_shared<engine::Mesh>(*_MeshFilter->mesh)
                                  : CreateBlankMesh();
        _MeshFilter->mesh = _Mesh;
    }
    // Must be set before UpdateMesh, which otherwise calls back into Initialize without end.
    _Initialized = true;
    UpdateMesh();
}

std::shared_ptr<engine::Mesh> MyDynamicFont::CreateBlankMesh() {
    return std::make_shared<engine::Mesh>();
}

// Build relies on this matching exactly what its loop writes per character, and calls it after
// clamping the details. The default outline detail of 12 with no shadow or glow gives 4 + 48 = 52
// vertices and 6 + 72 = 78 indices.
int MyDynamicFont::VerticesPerCharacter() const {
    return 4 + 4 * _DropShadowDetail + 4 * _OutlineDetail + 8 * _GlowDetail;
}

int MyDynamicFont::IndicesPerCharacter() const {
    return 6 + 6 * _DropShadowDetail + 6 * _OutlineDetail + 12 * _GlowDetail;
}

// Projects a direction onto the edge of a square with half side pOffset instead of a circle. At
// -45 degrees the result is the corner (pOffset, -pOffset); at -15 degrees it is about (pOffset,
// -0.27 * pOffset). The cap on the tangent keeps the division finite near the vertical.
Vec3 MyDynamicFont::GetSquareOffset(float pAngle, float pOffset) {
    const float t = std::min(std::fabs(std::tan(pAngle)), 1000.0f);
    const float sx = std::cos(pAngle) >= 0.0f ? 1.0f : -1.0f;
    const float sy = std::sin(pAngle) > 0.0f ? 1.0f : -1.0f;
    // The slack above 1 lets a diagonal whose tangent rounds slightly over 1 still count as a left
    // or right side.
    if (t <= 1.01f) return {sx * pOffset, sy * t * pOffset, 0.0f};
    return {sx * pOffset / t, sy * pOffset, 0.0f};
}

// Gives the shift of the whole block that puts the anchor at the origin. Lines start at x = 0 and
// are later pulled left by their own alignment, so x has to undo that: left-aligned text with
// anchor 4 gets -0.5 * pMaxWidth, right-aligned text with anchor 0 gets +pMaxWidth. An anchor or
// alignment out of range shifts nothing.
Vec2 MyDynamicFont::GetAnchorOffset(float pMaxWidth, float pTotalHeight, int pNumLines) const {
    (void)pNumLines;
    if (_Anchor < 0 || _Anchor > 8 || _Alignment < 0 || _Alignment > 2) return {0.0f, 0.0f};
    const int row = _Anchor / 3, column = _Anchor % 3;
    const float y = row == 0 ? 0.0f : row == 1 ? pTotalHeight / 2.0f : pTotalHeight;
    return {pMaxWidth * (ColumnFactor(_Alignment) - ColumnFactor(column)), y};
}

void MyDynamicFont::UpdateMesh() {
    // Initialize ends by calling this method again, so the build has already happened on return.
    if (!_Initialized) {
        Initialize();
        return;
    }
    // Glyphs rasterized by a build may fill the atlas and start it over, which moves the ones
    // placed before: one more build places them all in the new atlas.
    const engine::ui::Font* f = font();
    const uint64_t before = f ? f->generation() : 0;
    Build();
    if (f && f->generation() != before) Build();
    if (f) builtGeneration_ = f->generation();
}

void MyDynamicFont::Build() {
    engine::ui::Font* f = font();

    // Rewrites _Text itself: the two characters backslash and n become one line-break character,
    // which the loop below recognises.
    for (size_t at = _Text.find("\\n"); at != std::string::npos; at = _Text.find("\\n", at))
        _Text.replace(at, 2, "\u00A7");
    _DropShadowDetail = std::clamp(_DropShadowDetail, 0, kMaxDetail);
    _OutlineDetail = std::clamp(_OutlineDetail, 0, kMaxDetail);
    // The ring starts at -45 degrees, so a multiple of four places copies on all four corners of
    // the square; 14 becomes 12.
    if (_StrokeSquareTechnique) _OutlineDetail -= _OutlineDetail % 4;
    _GlowDetail = std::clamp(_GlowDetail, 0, kMaxDetail);
    if (_GlowSquareTechnique) _GlowDetail -= _GlowDetail % 4;
    _MaxLines = std::clamp(_MaxLines, 0, kMaxLineTables);

    DecodeUtf8(_Text, characters_);
    const size_t s = static_cast<size_t>(_DropShadowDetail);
    const size_t o = static_cast<size_t>(_OutlineDetail);
    const size_t g = static_cast<size_t>(_GlowDetail);
    const size_t count = characters_.size();
    const size_t n = static_cast<size_t>(VerticesPerCharacter());
    // Sizes change only with the text length or the details; otherwise the buffers are reused and
    // the loop overwrites them.
    if (vertices.size() != count * n) {
        vertices.assign(count * n, Vec3(0.0f));
        colors.assign(count * n, kInvisible);
        uvs.assign(count * n, Vec2(0.0f));
        uvs2.assign(count * n, kNotGlyph);
    }
    // Resets marks from the previous build, since glyph quads may have stood elsewhere in the
    // buffer; the loop then marks the current ones.
    std::fill(uvs2.begin(), uvs2.end(), kNotGlyph);
    triangles.resize(count * static_cast<size_t>(IndicesPerCharacter()));
    if (charactersPerLine.size() != static_cast<size_t>(_MaxLines)) {
        charactersPerLine.assign(static_cast<size_t>(_MaxLines), 0);
        totalWidth.assign(static_cast<size_t>(_MaxLines), 0.0f);
    }
    std::fill(charactersPerLine.begin(), charactersPerLine.end(), 0);
    std::fill(totalWidth.begin(), totalWidth.end(), 0.0f);

    // Index groups, so that later ones draw over earlier ones: shadows, glows, outlines, glyphs.
    const size_t glowBase = count * 6 * s;
    const size_t outlineBase = glowBase + count * 12 * g;
    const size_t glyphBase = outlineBase + count * 6 * o;
    auto quadIndices = [this](size_t at, uint32_t first) {
        const uint32_t q[6] = {0, 1, 2, 0, 2, 3};
        for (size_t k = 0; k < 6; ++k) triangles[at + k] = first + q[k];
    };

    warned_.clear();
    bool tooManyLines = false;
    float penX = 0.0f, penY = 0.0f;
    int line = 0;
    for (size_t i = 0; i < count; ++i) {
        const char32_t c = characters_[i];
        const bool isBreak = c == kLineBreak;
        // The break counts as the first character of the line it opens, so an empty line between
        // two others still has a count of 1 and keeps its height.
        if (isBreak) {
            ++line;
            penY -= _LineSpacing;
            penX = 0.0f;
        }
        // Characters beyond _MaxLines still get a full block, only invisible; with _MaxLines 0
        // that is the whole text.
        const bool lineFits = line < _MaxLines;
        tooManyLines = tooManyLines || !lineFits;
        engine::ui::CharacterInfo info;
        bool present = false;
        if (!isBreak && f) present = f->GetCharacterInfo(c, _FontPixels, _FontBold, info);
        // One warning per distinct character and build, however often it occurs in the text.
        if (!isBreak && !present && warned_.find(c) == std::u32string::npos) {
            warned_.push_back(c);
            engine::Log::Warning("char " + EncodeUtf8(c) + " not found, full string = " + _Text);
        }
        const bool visible = present && lineFits;

        const size_t base = n * i;
        const auto first = static_cast<uint32_t>(base);
        Vec3* v = vertices.data() + base;
        Color* col = colors.data() + base;
        Vec2* uv = uvs.data() + base;
        const engine::ui::UiRect& box = info.box;
        const float l = penX + box.min.x, b = penY + box.min.y;
        const float r = penX + box.max.x, t = penY + box.max.y;
        const float a0 = info.atlas.min.x, b0 = info.atlas.min.y;
        const float a1 = info.atlas.max.x, b1 = info.atlas.max.y;
        Vec2 corners[4] = {{a0, b0}, {a0, b1}, {a1, b1}, {a1, b0}};
        // The glyph lies turned by a quarter in the atlas, so the quad's upward edge runs along
        // the atlas's x axis; swapping the two side corners turns it back.
        if (info.rotated) {
            corners[1] = {a1, b0};
            corners[3] = {a0, b1};
        }
        const Vec2 atlasCentre = info.atlas.center();
        auto paint = [&](size_t at, size_t k, const Color& colour) {
            col[at] = visible ? colour : kInvisible;
            uv[at] = corners[k];
        };

        Quad(v, l, b, r, t, 0.0f);
        const Vec2 glyphMarks[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (size_t k = 0; k < 4; ++k) {
            paint(k, k, _TextColor);
            // Values from 0 to 1 mark the glyph quad and its corners, while effect vertices keep
            // kNotGlyph, so a shader can tell them apart.
            uvs2[base + k] = glyphMarks[k];
        }
        quadIndices(glyphBase + i * 6, first);
        size_t at = 4;

        // The growth applies to both sides: at scale 1.5 a box 0.4 wide gains 0.2 left and right
        // and ends 0.8 wide.
        const float growX = (_DropShadowScale - 1.0f) * box.width();
        const float growY = (_DropShadowScale - 1.0f) * box.height();
        for (size_t k = 1; k <= s; ++k, at += 4) {
            // Spreads the copies evenly up to the full offset. With four copies and an x offset of
            // 0.1 they stand at 0.025, 0.05, 0.075 and 0.1, and z grows likewise.
            const float share = static_cast<float>(k) / static_cast<float>(s);
            const Vec3 shift = _DropShadowOffset * share;
            Quad(v + at, l + shift.x - growX, b + shift.y - growY, r + shift.x + growX,
                 t + shift.y + growY, shift.z);
            for (size_t q = 0; q < 4; ++q) paint(at + q, q, _DropShadowColor);
            quadIndices((i * s + k - 1) * 6, first + static_cast<uint32_t>(at));
        }

        // Spaces the copies evenly around the glyph. With detail 0 the calling loops do not run,
        // so the division never sees zero copies.
        auto ringOffset = [](size_t k, size_t copies, float distance, bool square) {
            const float angle =
                (-45.0f + static_cast<float>(k) * 360.0f / static_cast<float>(copies)) * kPi /
                180.0f;
            if (square) return GetSquareOffset(angle, distance);
            return Vec3(std::cos(angle) * distance, std::sin(angle) * distance, 0.0f);
        };
        for (size_t k = 0; k < o; ++k, at += 4) {
            const Vec3 d = ringOffset(k, o, _OutlineWidth, _StrokeSquareTechnique);
            Quad(v + at, l + d.x, b + d.y, r + d.x, t + d.y, kEffectDepth);
            for (size_t q = 0; q < 4; ++q) paint(at + q, q, _OutlineColor);
            quadIndices(outlineBase + (i * o + k) * 6, first + static_cast<uint32_t>(at));
        }

        // Each glow copy has eight vertices: four corners in the outer colour and four at the
        // centre in the inner one. Its four triangles join one edge to one centre vertex each, so
        // the colour blends from the middle outwards.
        for (size_t k = 0; k < g; ++k, at += 8) {
            const Vec3 d = ringOffset(k, g, _GlowSize, _GlowSquareTechnique);
            Quad(v + at, l + d.x, b + d.y, r + d.x, t + d.y, kEffectDepth);
            const Vec3 centre((l + r) * 0.5f + d.x, (b + t) * 0.5f + d.y, kEffectDepth);
            for (size_t q = 0; q < 4; ++q) {
                paint(at + q, q, _GlowColorOuter);
                v[at + 4 + q] = centre;
                col[at + 4 + q] = visible ? _GlowColor : kInvisible;
                uv[at + 4 + q] = atlasCentre;
            }
            const auto c0 = first + static_cast<uint32_t>(at);
            const uint32_t fan[12] = {c0,     c0 + 1, c0 + 4, c0 + 1, c0 + 2, c0 + 5,
                                      c0 + 2, c0 + 3, c0 + 6, c0 + 3, c0,     c0 + 7};
            std::copy(std::begin(fan), std::end(fan),
                      triangles.begin() + static_cast<std::ptrdiff_t>(glowBase + (i * g + k) * 12));
        }

        // Lines past the limit have no slot in the per-line tables.
        if (!lineFits) continue;
        charactersPerLine[static_cast<size_t>(line)] += 1;
        // A break takes a vertex block, and so a count, but adds no width.
        if (isBreak) continue;
        const float advance = info.advance + _KerningOffset;
        totalWidth[static_cast<size_t>(line)] += advance;
        penX += advance;
    }
    if (tooManyLines)
        engine::Log::Warning("text has more than " + std::to_string(_MaxLines) +
                             " lines; the rest stays hidden: " + _Text);

    // Takes the highest used line, not the number of used ones, so a text that begins with a break
    // keeps its empty first line.
    int lines = 0;
    float maxWidth = 0.0f;
    for (size_t k = 0; k < charactersPerLine.size(); ++k) {
        if (charactersPerLine[k] > 0) lines = static_cast<int>(k) + 1;
        maxWidth = std::max(maxWidth, totalWidth[k]);
    }
    lines = std::max(lines, 1);
    const Vec2 offset = GetAnchorOffset(maxWidth, _LineSpacing * static_cast<float>(lines), lines);
    // Characters are stored in line order, so each line is one run of blocks and the next starts
    // where it ends. Hidden characters past the last line are left unshifted.
    size_t next = 0;
    for (size_t k = 0; k < charactersPerLine.size(); ++k) {
        const float width = totalWidth[k];
        // With a widest line of 3, upper-left anchor and right alignment, a line of width 2 moves
        // by 3 - 2 = 1 and ends at 3 like the widest.
        const float a = _Alignment == 2 ? -width : _Alignment == 1 ? -width / 2.0f : 0.0f;
        const Vec3 shift(offset.x + a, offset.y, 0.0f);
        const size_t end = next + static_cast<size_t>(charactersPerLine[k]) * n;
        for (size_t q = next; q < end && q < vertices.size(); ++q) vertices[q] += shift;
        next = end;
    }

    // Covers a mesh that was reset after initialization; again a copy is made rather than writing
    // into the renderer's own.
    if (!_Mesh) {
        _Mesh = _MeshFilter && _MeshFilter->mesh
                    ? std::make_shared<engine::Mesh>(*_MeshFilter->mesh)
                    : CreateBlankMesh();
        if (_MeshFilter) _MeshFilter->mesh = _Mesh;
    }
    engine::Mesh& mesh = *_Mesh;
    mesh.Clear();
    mesh.vertices = vertices;
    mesh.triangles = triangles;
    mesh.colors = colors;
    mesh.uv = uvs;
    mesh.uv2 = uvs2;
    // Normals are computed from vertices and triangles, so both must be in place first.
    mesh.RecalculateNormals();
    mesh.MarkChanged();
    if (_MeshFilter && f) _MeshFilter->material.mainTexture = f->atlasTexture();
    // Remembers the rewritten text, so a direct UpdateMesh call does not cause a second build in
    // the next Update.
    _OldText = _Text;
}

}  // namespace auralume
