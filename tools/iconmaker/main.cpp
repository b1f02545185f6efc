// Draws the app's icon: a ring of bars around a glowing centre on a rounded dark tile, the app's
// own look. One PNG per size, for the desktop's icon theme folders:
//   iconmaker OUTDIR 16 32 48 …  ->  OUTDIR/<N>x<N>/apps/auralume.png
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

namespace {

constexpr float kPi = 3.14159265358979f;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Paints `top` over `base` (straight alpha).
Rgba Over(const Rgba& base, const Rgba& top) {
    const float a = top.a + base.a * (1.0f - top.a);
    if (a <= 0.0f) return {};
    auto mix = [&](float t, float b) { return (t * top.a + b * base.a * (1.0f - top.a)) / a; };
    return {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), a};
}

Rgba Lerp(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The bars' colour around the ring: cyan, violet, magenta, amber and back.
Rgba RingColour(float turn) {
    static const std::array<Rgba, 5> keys = {{{0.20f, 0.90f, 1.00f, 1},
                                              {0.55f, 0.40f, 1.00f, 1},
                                              {1.00f, 0.30f, 0.75f, 1},
                                              {1.00f, 0.70f, 0.25f, 1},
                                              {0.20f, 0.90f, 1.00f, 1}}};
    const float x = turn * 4.0f;
    const int i = std::clamp(static_cast<int>(x), 0, 3);
    return Lerp(keys[i], keys[i + 1], x - static_cast<float>(i));
}

float RoundedSquareDistance(float x, float y, float half, float radius) {
    const float qx = std::fabs(x) - (half - radius), qy = std::fabs(y) - (half - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The colour at a point of the unit icon (-1..1 both ways, y down).
Rgba Shade(float x, float y, int bars) {
    Rgba c;
    if (RoundedSquareDistance(x, y, 0.94f, 0.34f) > 0.0f) return c;
    c = Lerp({0.07f, 0.06f, 0.20f, 1}, {0.02f, 0.02f, 0.07f, 1}, (y + 1.0f) * 0.5f);

    const float r = std::hypot(x, y);
    // Glow in the middle, as the visuals' bloom.
    const float glow = std::exp(-r * r * 9.0f);
    c = Over(c, {0.75f, 0.55f, 1.0f, 0.85f * glow});

    // The ring of bars, each of its own height: a spectrum bent into a circle.
    const float turn = std::fmod(std::atan2(x, -y) / (2.0f * kPi) + 1.0f, 1.0f);
    const float slot = turn * static_cast<float>(bars);
    const int bar = static_cast<int>(slot) % bars;
    const float across = std::fabs(slot - std::floor(slot) - 0.5f);
    const float level = 0.55f + 0.45f * std::fabs(std::sin(static_cast<float>(bar) * 2.39996f));
    const float inner = 0.34f, outer = inner + 0.50f * level;
    if (across < 0.30f && r >= inner && r <= outer) {
        Rgba bc = RingColour((static_cast<float>(bar) + 0.5f) / static_cast<float>(bars));
        const float t = (r - inner) / (outer - inner);
        bc = Lerp(bc, {1, 1, 1, 1}, 0.35f * (1.0f - t));
        c = Over(c, bc);
    }
    // A bright core.
    if (r < 0.16f) c = Over(c, {1.0f, 0.95f, 1.0f, 1.0f});
    return c;
}

bool WriteIcon(const std::filesystem::path& file, int size) {
    // Fewer, wider bars at the smallest sizes, so they stay bars instead of a blur.
    const int bars = size <= 24 ? 10 : size <= 48 ? 16 : 24;
    constexpr int kSamples = 4;
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Rgba sum;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = ((px + (sx + 0.5f) / kSamples) / size) * 2.0f - 1.0f;
                    const float y = ((py + (sy + 0.5f) / kSamples) / size) * 2.0f - 1.0f;
                    const Rgba s = Shade(x, y, bars);
                    // Averaged premultiplied, so edges fade instead of darkening.
                    sum.r += s.r * s.a;
                    sum.g += s.g * s.a;
                    sum.b += s.b * s.a;
                    sum.a += s.a;
                }
            const float n = kSamples * kSamples;
            unsigned char* p = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            const float a = sum.a / n;
            auto byte = [](float v) {
                return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            p[0] = byte(a > 0 ? sum.r / sum.a : 0);
            p[1] = byte(a > 0 ? sum.g / sum.a : 0);
            p[2] = byte(a > 0 ? sum.b / sum.a : 0);
            p[3] = byte(a);
        }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: iconmaker OUTDIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "iconmaker: bad size '%s'\n", argv[i]);
            return 2;
        }
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const auto file = out / dir / "apps" / "auralume.png";
        if (!WriteIcon(file, size)) {
            std::fprintf(stderr, "iconmaker: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
