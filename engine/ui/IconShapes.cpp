/*
 * Describes each built-in icon as a signed distance function over the unit square, built from the
 * sdf primitives. Two functions fill one IconList, and their order of calls becomes the order of
 * the icons. MakeIcons hands the finished vector to BuiltInIcons, which keeps it for the whole
 * run. Within a shape, a smaller distance means further inside, so std::min joins parts, and
 * subtracting a constant moves the edge outward by that amount.
 */
#include "engine/ui/IconShapes.h"

#include <cmath>

#include "engine/ui/SdfShapes.h"

namespace engine::ui {
namespace {

using namespace sdf;

constexpr float kPi = 3.14159265f;
// Half the width of a line, not all of it: the ring in Magnifier reaches 0.045 to either side of
// its circle and so is 0.09 thick.
constexpr float kStroke = 0.045f;

float Deg(float d) {
    return d * kPi / 180.0f;
}

// A triangle whose tip lies ahead of at along dir.
float ArrowHead(Vec2 p, Vec2 at, Vec2 dir, float size) {
    // Normalised before side is derived from it, so that both are unit vectors and size alone sets
    // the scale. With at (0.76, 0.68), dir (1, 0) and size 0.12, the tip is at x 0.85, the back
    // edge at x 0.718, and the back corners lie 0.084 above and below the axis.
    dir = glm::normalize(dir);
    const Vec2 side(-dir.y, dir.x);
    return Polygon(p, {at + dir * size * 0.75f, at - dir * size * 0.35f + side * size * 0.7f,
                       at - dir * size * 0.35f - side * size * 0.7f});
}

// Takes the nearest of the segments between neighbouring points. Fewer than two points give no
// segment, and the result stays at 1e9, far outside.
float Polyline(Vec2 p, std::initializer_list<Vec2> points, float halfWidth) {
    float d = 1e9f;
    const Vec2* prev = nullptr;
    for (const Vec2& q : points) {
        if (prev) d = std::min(d, Segment(p, *prev, q, halfWidth));
        prev = &q;
    }
    return d;
}

// The angle is in radians and, with y up, runs counterclockwise from the right.
Vec2 OnCircle(Vec2 c, float r, float angle) {
    return c + r * Vec2(std::cos(angle), std::sin(angle));
}

float Repeat(Vec2 p) {
    const Vec2 c(0.5f, 0.5f);
    const float r = 0.29f;
    // Each arc begins 12 degrees after a0 or b0 and its arrow is centred 6 degrees after, so the
    // first stroke starts at 47 degrees with its arrow at 41. The stroke thus ends behind the
    // arrow and does not blunt its tip.
    const float a0 = Deg(35), a1 = Deg(165), b0 = Deg(215), b1 = Deg(345);
    // Both halves turn clockwise; each arrow sits on the half's clockwise end.
    auto cw = [](float a) { return Vec2(std::sin(a), -std::cos(a)); };
    return Union({Arc(p, c, r, kStroke, a0 + Deg(12), a1), Arc(p, c, r, kStroke, b0 + Deg(12), b1),
                  ArrowHead(p, OnCircle(c, r, a0 + Deg(6)), cw(a0), 0.13f),
                  ArrowHead(p, OnCircle(c, r, b0 + Deg(6)), cw(b0), 0.13f)});
}

float Microphone(Vec2 p) {
    // The parts are placed to touch: the cradle's arc bottoms out at 0.58 - 0.22 = 0.36, where the
    // stem begins. Moving one means moving the other.
    return Union({Box(p, {0.5f, 0.6f}, {0.11f, 0.21f}, 0.11f),
                  Arc(p, {0.5f, 0.58f}, 0.22f, 0.035f, Deg(200), Deg(340)),
                  Segment(p, {0.5f, 0.36f}, {0.5f, 0.2f}, 0.035f),
                  Segment(p, {0.37f, 0.18f}, {0.63f, 0.18f}, 0.035f)});
}

float Magnifier(Vec2 p) {
    // The absolute value turns the disc's distance into the distance from its rim, which makes a
    // ring. The handle starts about 0.24 from the lens centre, within the ring's 0.185 to 0.275,
    // so no gap shows.
    return Union({std::abs(Circle(p, {0.44f, 0.56f}, 0.23f)) - kStroke,
                  Segment(p, {0.61f, 0.39f}, {0.8f, 0.2f}, 0.06f)});
}

float Gear(Vec2 p) {
    const Vec2 c(0.5f, 0.5f);
    float d = Circle(p, c, 0.25f);
    for (int k = 0; k < 8; ++k) {
        const float a = Deg(45.0f * static_cast<float>(k));
        const Vec2 q = p - c;
        // Turns the point back by the tooth's angle instead of turning the box, so one box on the
        // x axis serves for all eight teeth, 45 degrees apart.
        const Vec2 local(q.x * std::cos(a) + q.y * std::sin(a),
                         -q.x * std::sin(a) + q.y * std::cos(a));
        d = std::min(d, Box(local, {0.3f, 0.0f}, {0.08f, 0.065f}, 0.02f));
    }
    return Subtract(d, Circle(p, c, 0.1f));
}

float Cube(Vec2 p) {
    const Vec2 c(0.5f, 0.5f);
    const float r = 0.34f;
    float d = 1e9f;
    for (int k = 0; k < 6; ++k) {
        // Corners lie at 30, 90, up to 330 degrees. The last edge runs from 330 to 390, which is
        // 30 again, so the outline closes.
        const Vec2 a = OnCircle(c, r, Deg(30.0f + 60.0f * static_cast<float>(k)));
        const Vec2 b = OnCircle(c, r, Deg(90.0f + 60.0f * static_cast<float>(k)));
        d = std::min(d, Segment(p, a, b, 0.035f));
    }
    // The three inner edges must use angles that are also corners of the hexagon, or they would
    // end in the middle of a side.
    for (float a : {90.0f, 210.0f, 330.0f})
        d = std::min(d, Segment(p, c, OnCircle(c, r, Deg(a)), 0.035f));
    return d;
}

float Star(Vec2 p) {
    std::vector<Vec2> v;
    // Even steps are tips and odd steps are notches. Step 0 at 90 degrees is the tip pointing
    // straight up, at (0.5, 0.86), and ten steps of 36 degrees make the full turn.
    for (int k = 0; k < 10; ++k)
        v.push_back(OnCircle({0.5f, 0.48f}, k % 2 ? 0.16f : 0.38f,
                             Deg(90.0f + 36.0f * static_cast<float>(k))));
    return Polygon(p, v) - 0.02f;
}

// Icons under "icon_" + their name, in atlas order.
class IconList {
  public:
    // Lets the tables below call the list like a function. Names are not compared, so a repeated
    // one becomes a second entry.
    void operator()(const char* name, std::function<float(Vec2)> f) {
        icons.push_back({std::string("icon_") + name, std::move(f)});
    }
    std::vector<IconShape> icons;
};

// Playback: transport, repeat modes, microphone.
void AddPlaybackIcons(IconList& add) {
    add("play", [](Vec2 p) {
        return Polygon(p, {{0.32f, 0.22f}, {0.32f, 0.78f}, {0.8f, 0.5f}}) - 0.03f;
    });
    add("pause", [](Vec2 p) {
        return Union({Box(p, {0.36f, 0.5f}, {0.075f, 0.27f}, 0.03f),
                      Box(p, {0.64f, 0.5f}, {0.075f, 0.27f}, 0.03f)});
    });
    add("stop", [](Vec2 p) { return Box(p, {0.5f, 0.5f}, {0.25f, 0.25f}, 0.04f); });
    add("next", [](Vec2 p) {
        return Union({Polygon(p, {{0.24f, 0.24f}, {0.24f, 0.76f}, {0.64f, 0.5f}}) - 0.025f,
                      Box(p, {0.72f, 0.5f}, {0.05f, 0.27f}, 0.025f)});
    });
    // The mirror image of next, with each x replaced by 1 - x: 0.24 becomes 0.76 and 0.72 becomes
    // 0.28. A change to one has to be carried over to the other by hand.
    add("previous", [](Vec2 p) {
        return Union({Polygon(p, {{0.76f, 0.24f}, {0.76f, 0.76f}, {0.36f, 0.5f}}) - 0.025f,
                      Box(p, {0.28f, 0.5f}, {0.05f, 0.27f}, 0.025f)});
    });
    add("repeat", Repeat);
    add("repeat_one", [](Vec2 p) {
        // The digit reaches about 0.16 from the centre, well inside the ring's inner edge at 0.29
        // - 0.045 = 0.245.
        return Union(
            {Repeat(p), Polyline(p, {{0.45f, 0.57f}, {0.52f, 0.62f}, {0.52f, 0.38f}}, 0.035f)});
    });
    add("shuffle", [](Vec2 p) {
        return Union(
            {Polyline(p, {{0.16f, 0.32f}, {0.34f, 0.32f}, {0.58f, 0.68f}, {0.72f, 0.68f}}, 0.04f),
             Polyline(p, {{0.16f, 0.68f}, {0.34f, 0.68f}, {0.58f, 0.32f}, {0.72f, 0.32f}}, 0.04f),
             ArrowHead(p, {0.76f, 0.68f}, {1, 0}, 0.12f),
             ArrowHead(p, {0.76f, 0.32f}, {1, 0}, 0.12f)});
    });
    add("mic", Microphone);
    add("mic_off", [](Vec2 p) {
        // The band cut out of the microphone is wider than the slash, 0.09 against 0.035, which
        // leaves a clear gap of 0.055 on both sides. The slash is joined after the cut, since the
        // cut would otherwise remove it too.
        const float slash = Segment(p, {0.2f, 0.84f}, {0.8f, 0.16f}, 0.035f);
        return Union(
            {Subtract(Microphone(p), Segment(p, {0.2f, 0.84f}, {0.8f, 0.16f}, 0.09f)), slash});
    });
}

// Panels and settings: lists, music, colours, info, full screen, zoom, 3D, refresh, undo and the
// small marks. Long only because it is a table, one short entry per icon.
void AddPanelIcons(IconList& add) {
    add("list", [](Vec2 p) {
        float d = 1e9f;
        for (float y : {0.3f, 0.5f, 0.7f})
            d = Union({d, Circle(p, {0.24f, y}, 0.05f), Segment(p, {0.38f, y}, {0.8f, y}, 0.035f)});
        return d;
    });
    add("music", [](Vec2 p) {
        return Union({Circle(p, {0.38f, 0.3f}, 0.12f),
                      Segment(p, {0.48f, 0.3f}, {0.48f, 0.8f}, 0.04f),
                      Polyline(p, {{0.48f, 0.8f}, {0.72f, 0.7f}, {0.72f, 0.6f}}, 0.04f)});
    });
    add("settings", Gear);
    add("colors", [](Vec2 p) {
        float d = Circle(p, {0.5f, 0.5f}, 0.35f);
        d = Subtract(d, Circle(p, {0.64f, 0.33f}, 0.09f));
        for (Vec2 hole :
             {Vec2{0.34f, 0.58f}, Vec2{0.46f, 0.72f}, Vec2{0.63f, 0.68f}, Vec2{0.36f, 0.38f}})
            d = Subtract(d, Circle(p, hole, 0.055f));
        return d;
    });
    add("info", [](Vec2 p) {
        return Union({std::abs(Circle(p, {0.5f, 0.5f}, 0.34f)) - 0.04f,
                      Circle(p, {0.5f, 0.67f}, 0.05f),
                      Box(p, {0.5f, 0.42f}, {0.04f, 0.13f}, 0.02f)});
    });
    add("fullscreen", [](Vec2 p) {
        const float w = 0.04f;
        return Union({Polyline(p, {{0.2f, 0.38f}, {0.2f, 0.2f}, {0.38f, 0.2f}}, w),
                      Polyline(p, {{0.62f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.38f}}, w),
                      Polyline(p, {{0.8f, 0.62f}, {0.8f, 0.8f}, {0.62f, 0.8f}}, w),
                      Polyline(p, {{0.38f, 0.8f}, {0.2f, 0.8f}, {0.2f, 0.62f}}, w)});
    });
    add("zoom_plus", [](Vec2 p) {
        return Union({Magnifier(p), Segment(p, {0.34f, 0.56f}, {0.54f, 0.56f}, 0.035f),
                      Segment(p, {0.44f, 0.46f}, {0.44f, 0.66f}, 0.035f)});
    });
    add("zoom_minus", [](Vec2 p) {
        return Union({Magnifier(p), Segment(p, {0.34f, 0.56f}, {0.54f, 0.56f}, 0.035f)});
    });
    add("3d", Cube);
    add("refresh", [](Vec2 p) {
        const Vec2 c(0.5f, 0.5f);
        // The end is written as 400 rather than 40 degrees so that it stays greater than the start
        // while the arc passes through 0. The arrow uses the counterclockwise tangent, opposite to
        // the one in Repeat.
        const float r = 0.28f, end = Deg(400);
        return Union(
            {Arc(p, c, r, kStroke, Deg(100), end - Deg(10)),
             ArrowHead(p, OnCircle(c, r, end - Deg(4)), {-std::sin(end), std::cos(end)}, 0.14f)});
    });
    add("undo", [](Vec2 p) {
        // The two straight strokes continue the arc's ends, so their heights follow from the
        // centre and radius: 0.47 + 0.23 = 0.7 and 0.47 - 0.23 = 0.24.
        const Vec2 c(0.54f, 0.47f);
        return Union({Arc(p, c, 0.23f, kStroke, Deg(-90), Deg(90)),
                      Segment(p, {0.54f, 0.7f}, {0.36f, 0.7f}, kStroke),
                      Segment(p, {0.54f, 0.24f}, {0.3f, 0.24f}, kStroke),
                      ArrowHead(p, {0.3f, 0.7f}, {-1, 0}, 0.14f)});
    });
    add("browse", [](Vec2 p) {
        return Union({Box(p, {0.5f, 0.44f}, {0.33f, 0.23f}, 0.04f),
                      Box(p, {0.31f, 0.68f}, {0.14f, 0.07f}, 0.03f)});
    });
    add("close", [](Vec2 p) {
        return Union({Segment(p, {0.28f, 0.28f}, {0.72f, 0.72f}, 0.05f),
                      Segment(p, {0.28f, 0.72f}, {0.72f, 0.28f}, 0.05f)});
    });
    add("check", [](Vec2 p) {
        return Polyline(p, {{0.22f, 0.5f}, {0.42f, 0.3f}, {0.78f, 0.7f}}, 0.055f);
    });
    add("themes", [](Vec2 p) {
        float d = 1e9f;
        for (Vec2 c :
             {Vec2{0.33f, 0.33f}, Vec2{0.67f, 0.33f}, Vec2{0.33f, 0.67f}, Vec2{0.67f, 0.67f}})
            d = std::min(d, Box(p, c, {0.13f, 0.13f}, 0.035f));
        return d;
    });
    add("presets", [](Vec2 p) {
        float d = 1e9f;
        // Knob positions from the bottom row to the top. The array needs one entry per y in the
        // loop, as k moves on once per row.
        const float knobs[3] = {0.35f, 0.66f, 0.46f};
        int k = 0;
        for (float y : {0.28f, 0.5f, 0.72f}) {
            d = Union({d, Segment(p, {0.18f, y}, {0.82f, y}, 0.025f),
                       Circle(p, {knobs[k++], y}, 0.075f)});
        }
        return d;
    });
    add("record", [](Vec2 p) {
        return Union(
            {Circle(p, {0.5f, 0.5f}, 0.2f), std::abs(Circle(p, {0.5f, 0.5f}, 0.33f)) - 0.035f});
    });
    add("star", Star);
    add("chevron_left", [](Vec2 p) {
        return Polyline(p, {{0.6f, 0.22f}, {0.36f, 0.5f}, {0.6f, 0.78f}}, 0.055f);
    });
    add("chevron_right", [](Vec2 p) {
        return Polyline(p, {{0.4f, 0.22f}, {0.64f, 0.5f}, {0.4f, 0.78f}}, 0.055f);
    });
    add("arrow_down", [](Vec2 p) {
        return Union({Box(p, {0.5f, 0.64f}, {0.1f, 0.24f}, 0.03f),
                      Polygon(p, {{0.18f, 0.46f}, {0.82f, 0.46f}, {0.5f, 0.1f}}) - 0.02f});
    });
    add("wrench", [](Vec2 p) {
        // The bite must cross the head's rim to open the jaw: its far side lies about 0.24 from
        // the head's centre, beyond the head's radius of 0.17.
        return Subtract(Union({Circle(p, {0.66f, 0.66f}, 0.17f),
                               Segment(p, {0.6f, 0.6f}, {0.24f, 0.24f}, 0.07f)}),
                        Circle(p, {0.76f, 0.76f}, 0.1f));
    });
    add("auto", [](Vec2 p) {
        return Union({Arc(p, {0.5f, 0.5f}, 0.3f, kStroke, Deg(30), Deg(330)),
                      Polygon(p, {{0.42f, 0.34f}, {0.42f, 0.66f}, {0.66f, 0.5f}}) - 0.02f});
    });
}

std::vector<IconShape> MakeIcons() {
    IconList list;
    AddPlaybackIcons(list);
    AddPanelIcons(list);
    // The move is needed because a member of a local object is not moved on return by itself;
    // without it, all the icons would be copied.
    return std::move(list.icons);
}

}  // namespace

const std::vector<IconShape>& BuiltInIcons() {
    // Built on the first call and never changed, so the reference stays valid until the program
    // shuts down.
    static const std::vector<IconShape> icons = MakeIcons();
    return icons;
}

}  // namespace engine::ui
