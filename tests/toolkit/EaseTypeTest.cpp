/*
 * Checks the easing curves, the lookup that turns an enumeration member or its number into a
 * callable, and the Lerp helpers that apply a curve's result. Two tables hold expected values, one
 * inside [0, 1] and one outside; the table tests call each curve through the lookup, and another
 * test shows that the lookup gives the same results as the named functions. The remaining tests
 * look at what sample points miss: exact ends, overshoot, continuity between pieces and symmetry.
 * The order of the first table matters, because other tests index it by enumeration value.
 */
#include "src/toolkit/EaseType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Expected values were computed independently, from the published formulas in double
// precision (Python), and are compared with a tolerance that covers single-precision rounding.
namespace auralume {
namespace {

// The argument is a float because the curves take one, while the expected value stays a double so
// that the table adds no rounding of its own to the comparison.
struct Point {
    float t;
    double expected;
};

// All sample points of one curve. The name serves only to make failure messages readable; the type
// selects the function under test.
struct CurveCase {
    const char* name;
    ANIMATIONTYPE type;
    std::vector<Point> points;
};

// Goes through the lookup and not the named function, so the table tests fail both when a formula
// is wrong and when an enumeration member is wired to the wrong curve.
float Call(ANIMATIONTYPE type, float t) {
    DynamicEaseHandler h = EaseType::GetDynamicEaseHandler(type);
    return h(t);
}

// Picks out the three curves that do not reach both of their ends exactly; the general end-point
// test skips them and ExpoCurvesMissTheirEnds covers them.
bool IsExpo(ANIMATIONTYPE type) {
    return type == ANIMATIONTYPE::easeInExpo || type == ANIMATIONTYPE::easeOutExpo ||
           type == ANIMATIONTYPE::easeInOutExpo;
}

// Gives the absolute error allowed for a curve inside [0, 1]. The usual 2e-6 is about 17 float
// steps just above 1; the elastic curves get five times as much.
double Tolerance(ANIMATIONTYPE type) {
    // The elastic curves multiply the phase by 2π / 0.3 ≈ 21, which magnifies rounding.
    switch (type) {
        case ANIMATIONTYPE::easeInElastic:
        case ANIMATIONTYPE::easeOutElastic:
        case ANIMATIONTYPE::easeInOutElastic:
            return 1e-5;
        default:
            return 2e-6;
    }
}

const std::vector<CurveCase>& Curves() {
    // Built once, on the first call, and shared by reference afterwards. Entries must stand in
    // enumeration order. Each curve has nine points on both sides of the middle, so both halves of
    // the in-out curves are covered: easeInOutQuad gives 2 × 0.25² = 0.125 at 0.25 and its mirror
    // 0.875 at 0.75. The ends are left to other tests, which hold them to tighter limits.
    static const std::vector<CurveCase> cases = {
        {"easeInQuad",
         ANIMATIONTYPE::easeInQuad,
         {{0.05, 0.0025},
          {0.10, 0.01},
          {0.25, 0.0625},
          {0.33, 0.1089},
          {0.40, 0.16},
          {0.60, 0.36},
          {0.75, 0.5625},
          {0.90, 0.81},
          {0.95, 0.9025}}},
        {"easeOutQuad",
         ANIMATIONTYPE::easeOutQuad,
         {{0.05, 0.0975},
          {0.10, 0.19},
          {0.25, 0.4375},
          {0.33, 0.5511},
          {0.40, 0.64},
          {0.60, 0.84},
          {0.75, 0.9375},
          {0.90, 0.99},
          {0.95, 0.9975}}},
        {"easeInOutQuad",
         ANIMATIONTYPE::easeInOutQuad,
         {{0.05, 0.005},
          {0.10, 0.02},
          {0.25, 0.125},
          {0.33, 0.2178},
          {0.40, 0.32},
          {0.60, 0.68},
          {0.75, 0.875},
          {0.90, 0.98},
          {0.95, 0.995}}},
        {"easeInCubic",
         ANIMATIONTYPE::easeInCubic,
         {{0.05, 0.000125},
          {0.10, 0.001},
          {0.25, 0.015625},
          {0.33, 0.035937},
          {0.40, 0.064},
          {0.60, 0.216},
          {0.75, 0.421875},
          {0.90, 0.729},
          {0.95, 0.857375}}},
        {"easeOutCubic",
         ANIMATIONTYPE::easeOutCubic,
         {{0.05, 0.142625},
          {0.10, 0.271},
          {0.25, 0.578125},
          {0.33, 0.699237},
          {0.40, 0.784},
          {0.60, 0.936},
          {0.75, 0.984375},
          {0.90, 0.999},
          {0.95, 0.999875}}},
        {"easeInOutCubic",
         ANIMATIONTYPE::easeInOutCubic,
         {{0.05, 0.0005},
          {0.10, 0.004},
          {0.25, 0.0625},
          {0.33, 0.143748},
          {0.40, 0.256},
          {0.60, 0.744},
          {0.75, 0.9375},
          {0.90, 0.996},
          {0.95, 0.9995}}},
        {"easeInQuart",
         ANIMATIONTYPE::easeInQuart,
         {{0.05, 6.25e-06},
          {0.10, 0.0001},
          {0.25, 0.00390625},
          {0.33, 0.01185921},
          {0.40, 0.0256},
          {0.60, 0.1296},
          {0.75, 0.31640625},
          {0.90, 0.6561},
          {0.95, 0.81450625}}},
        {"easeOutQuart",
         ANIMATIONTYPE::easeOutQuart,
         {{0.05, 0.18549375},
          {0.10, 0.3439},
          {0.25, 0.68359375},
          {0.33, 0.79848879},
          {0.40, 0.8704},
          {0.60, 0.9744},
          {0.75, 0.99609375},
          {0.90, 0.9999},
          {0.95, 0.99999375}}},
        {"easeInOutQuart",
         ANIMATIONTYPE::easeInOutQuart,
         {{0.05, 5e-05},
          {0.10, 0.0008},
          {0.25, 0.03125},
          {0.33, 0.09487368},
          {0.40, 0.2048},
          {0.60, 0.7952},
          {0.75, 0.96875},
          {0.90, 0.9992},
          {0.95, 0.99995}}},
        {"easeInQint",
         ANIMATIONTYPE::easeInQint,
         {{0.05, 3.125e-07},
          {0.10, 1e-05},
          {0.25, 0.0009765625},
          {0.33, 0.0039135393},
          {0.40, 0.01024},
          {0.60, 0.07776},
          {0.75, 0.237304688},
          {0.90, 0.59049},
          {0.95, 0.773780937}}},
        {"easeOutQint",
         ANIMATIONTYPE::easeOutQint,
         {{0.05, 0.226219063},
          {0.10, 0.40951},
          {0.25, 0.762695312},
          {0.33, 0.864987489},
          {0.40, 0.92224},
          {0.60, 0.98976},
          {0.75, 0.999023438},
          {0.90, 0.99999},
          {0.95, 0.999999688}}},
        {"easeInOutQint",
         ANIMATIONTYPE::easeInOutQint,
         {{0.05, 5e-06},
          {0.10, 0.00016},
          {0.25, 0.015625},
          {0.33, 0.0626166288},
          {0.40, 0.16384},
          {0.60, 0.83616},
          {0.75, 0.984375},
          {0.90, 0.99984},
          {0.95, 0.999995}}},
        {"easeInSine",
         ANIMATIONTYPE::easeInSine,
         {{0.05, 0.00308266627},
          {0.10, 0.0123116594},
          {0.25, 0.0761204675},
          {0.33, 0.131368486},
          {0.40, 0.190983006},
          {0.60, 0.412214748},
          {0.75, 0.617316568},
          {0.90, 0.843565535},
          {0.95, 0.921540904}}},
        {"easeOutSine",
         ANIMATIONTYPE::easeOutSine,
         {{0.05, 0.0784590957},
          {0.10, 0.156434465},
          {0.25, 0.382683432},
          {0.33, 0.495458668},
          {0.40, 0.587785252},
          {0.60, 0.809016994},
          {0.75, 0.923879533},
          {0.90, 0.987688341},
          {0.95, 0.996917334}}},
        {"easeInOutSine",
         ANIMATIONTYPE::easeInOutSine,
         {{0.05, 0.0061558297},
          {0.10, 0.0244717419},
          {0.25, 0.146446609},
          {0.33, 0.245479292},
          {0.40, 0.345491503},
          {0.60, 0.654508497},
          {0.75, 0.853553391},
          {0.90, 0.975528258},
          {0.95, 0.99384417}}},
        {"easeInExpo",
         ANIMATIONTYPE::easeInExpo,
         {{0.05, 0.00138106793},
          {0.10, 0.001953125},
          {0.25, 0.00552427173},
          {0.33, 0.00961831573},
          {0.40, 0.015625},
          {0.60, 0.0625},
          {0.75, 0.176776695},
          {0.90, 0.5},
          {0.95, 0.707106781}}},
        {"easeOutExpo",
         ANIMATIONTYPE::easeOutExpo,
         {{0.05, 0.292893219},
          {0.10, 0.5},
          {0.25, 0.823223305},
          {0.33, 0.89846845},
          {0.40, 0.9375},
          {0.60, 0.984375},
          {0.75, 0.994475728},
          {0.90, 0.998046875},
          {0.95, 0.998618932}}},
        {"easeInOutExpo",
         ANIMATIONTYPE::easeInOutExpo,
         {{0.05, 0.0009765625},
          {0.10, 0.001953125},
          {0.25, 0.015625},
          {0.33, 0.0473661427},
          {0.40, 0.125},
          {0.60, 0.875},
          {0.75, 0.984375},
          {0.90, 0.998046875},
          {0.95, 0.999023438}}},
        {"easeInCirc",
         ANIMATIONTYPE::easeInCirc,
         {{0.05, 0.00125078223},
          {0.10, 0.00501256289},
          {0.25, 0.0317541634},
          {0.33, 0.056019068},
          {0.40, 0.083484861},
          {0.60, 0.2},
          {0.75, 0.338562172},
          {0.90, 0.564110106},
          {0.95, 0.6877501}}},
        {"easeOutCirc",
         ANIMATIONTYPE::easeOutCirc,
         {{0.05, 0.3122499},
          {0.10, 0.435889894},
          {0.25, 0.661437828},
          {0.33, 0.742361098},
          {0.40, 0.8},
          {0.60, 0.916515139},
          {0.75, 0.968245837},
          {0.90, 0.994987437},
          {0.95, 0.998749218}}},
        {"easeInOutCirc",
         ANIMATIONTYPE::easeInOutCirc,
         {{0.05, 0.00250628145},
          {0.10, 0.0101020514},
          {0.25, 0.0669872981},
          {0.33, 0.124367201},
          {0.40, 0.2},
          {0.60, 0.8},
          {0.75, 0.933012702},
          {0.90, 0.989897949},
          {0.95, 0.997493719}}},
        {"linear",
         ANIMATIONTYPE::linear,
         {{0.05, 0.05},
          {0.10, 0.1},
          {0.25, 0.25},
          {0.33, 0.33},
          {0.40, 0.4},
          {0.60, 0.6},
          {0.75, 0.75},
          {0.90, 0.9},
          {0.95, 0.95}}},
        {"spring",
         ANIMATIONTYPE::spring,
         {{0.05, 0.167139799},
          {0.10, 0.312876642},
          {0.25, 0.663336709},
          {0.33, 0.816564052},
          {0.40, 0.932375503},
          {0.60, 1.08210548},
          {0.75, 0.986345141},
          {0.90, 1.00421815},
          {0.95, 1.00794973}}},
        {"easeInBounce",
         ANIMATIONTYPE::easeInBounce,
         {{0.05, 0.01546875},
          {0.10, 0.011875},
          {0.25, 0.02734375},
          {0.33, 0.13269375},
          {0.40, 0.2275},
          {0.60, 0.09},
          {0.75, 0.52734375},
          {0.90, 0.924375},
          {0.95, 0.98109375}}},
        {"easeOutBounce",
         ANIMATIONTYPE::easeOutBounce,
         {{0.05, 0.01890625},
          {0.10, 0.075625},
          {0.25, 0.47265625},
          {0.33, 0.82355625},
          {0.40, 0.91},
          {0.60, 0.7725},
          {0.75, 0.97265625},
          {0.90, 0.988125},
          {0.95, 0.98453125}}},
        {"easeInOutBounce",
         ANIMATIONTYPE::easeInOutBounce,
         {{0.05, 0.0059375},
          {0.10, 0.03},
          {0.25, 0.1171875},
          {0.33, 0.0628875},
          {0.40, 0.34875},
          {0.60, 0.65125},
          {0.75, 0.8828125},
          {0.90, 0.97},
          {0.95, 0.9940625}}},
        {"easeInBack",
         ANIMATIONTYPE::easeInBack,
         {{0.05, -0.0039162525},
          {0.10, -0.01431422},
          {0.25, -0.0641365625},
          {0.33, -0.0882153815},
          {0.40, -0.09935168},
          {0.60, -0.02902752},
          {0.75, 0.182590312},
          {0.90, 0.59117202},
          {0.95, 0.780591202}}},
        {"easeOutBack",
         ANIMATIONTYPE::easeOutBack,
         {{0.05, 0.219408798},
          {0.10, 0.40882798},
          {0.25, 0.817409688},
          {0.33, 0.951303956},
          {0.40, 1.02902752},
          {0.60, 1.09935168},
          {0.75, 1.06413656},
          {0.90, 1.01431422},
          {0.95, 1.00391625}}},
        {"easeOutBackLess",
         ANIMATIONTYPE::easeOutBackLess,
         {{0.05, 0.19000625},
          {0.10, 0.35605},
          {0.25, 0.72578125},
          {0.33, 0.85478085},
          {0.40, 0.9352},
          {0.60, 1.0368},
          {0.75, 1.03359375},
          {0.90, 1.00845},
          {0.95, 1.00236875}}},
        {"easeInOutBack",
         ANIMATIONTYPE::easeInOutBack,
         {{0.05, -0.0111770928},
          {0.10, -0.037518552},
          {0.25, -0.0996818437},
          {0.33, -0.0484102383},
          {0.40, 0.089925792},
          {0.60, 0.910074208},
          {0.75, 1.09968184},
          {0.90, 1.03751855},
          {0.95, 1.01117709}}},
        {"easeInElastic",
         ANIMATIONTYPE::easeInElastic,
         {{0.05, 0.000690533966},
          {0.10, 0.001953125},
          {0.25, -0.00552427173},
          {0.33, 0.00100538776},
          {0.40, 0.015625},
          {0.60, -0.03125},
          {0.75, 0.0883883476},
          {0.90, -0.25},
          {0.95, 0.353553391}}},
        {"easeOutElastic",
         ANIMATIONTYPE::easeOutElastic,
         {{0.05, 0.646446609},
          {0.10, 1.25},
          {0.25, 0.911611652},
          {0.33, 0.917859251},
          {0.40, 1.03125},
          {0.60, 0.984375},
          {0.75, 1.00552427},
          {0.90, 0.998046875},
          {0.95, 0.999309466}}},
        {"easeInOutElastic",
         ANIMATIONTYPE::easeInOutElastic,
         {{0.05, 0.0009765625},
          {0.10, -0.0009765625},
          {0.25, -0.0078125},
          {0.33, 0.0316941358},
          {0.40, -0.0625},
          {0.60, 1.0625},
          {0.75, 1.0078125},
          {0.90, 1.00097656},
          {0.95, 0.999023438}}},
    };
    return cases;
}

// Arguments outside [0, 1]: only spring clamps, every other curve extrapolates its formula.
// (The circ curves are left out: their square roots have no real value there.)
const std::vector<CurveCase>& Extrapolation() {
    // One point below the range and one above for each curve. Extrapolating does not mean
    // continuing in the same direction: easeOutQuad at 1.25 is 1 - 0.25² = 0.9375, already on its
    // way back down, and easeOutBounce at -0.25 is 7.5625 × 0.0625 = 0.47265625, above 0. Code
    // that hands in an argument slightly past 1 therefore gets a different value from the one at
    // the end.
    static const std::vector<CurveCase> cases = {
        {"easeInQuad", ANIMATIONTYPE::easeInQuad, {{-0.25, 0.0625}, {1.25, 1.5625}}},
        {"easeOutQuad", ANIMATIONTYPE::easeOutQuad, {{-0.25, -0.5625}, {1.25, 0.9375}}},
        {"easeInOutQuad", ANIMATIONTYPE::easeInOutQuad, {{-0.25, 0.125}, {1.25, 0.875}}},
        {"easeInCubic", ANIMATIONTYPE::easeInCubic, {{-0.25, -0.015625}, {1.25, 1.953125}}},
        {"easeOutCubic", ANIMATIONTYPE::easeOutCubic, {{-0.25, -0.953125}, {1.25, 1.015625}}},
        {"easeInOutCubic", ANIMATIONTYPE::easeInOutCubic, {{-0.25, -0.0625}, {1.25, 1.0625}}},
        {"easeInQuart", ANIMATIONTYPE::easeInQuart, {{-0.25, 0.00390625}, {1.25, 2.44140625}}},
        {"easeOutQuart", ANIMATIONTYPE::easeOutQuart, {{-0.25, -1.44140625}, {1.25, 0.99609375}}},
        {"easeInOutQuart", ANIMATIONTYPE::easeInOutQuart, {{-0.25, 0.03125}, {1.25, 0.96875}}},
        {"easeInQint", ANIMATIONTYPE::easeInQint, {{-0.25, -0.0009765625}, {1.25, 3.05175781}}},
        {"easeOutQint", ANIMATIONTYPE::easeOutQint, {{-0.25, -2.05175781}, {1.25, 1.00097656}}},
        {"easeInOutQint", ANIMATIONTYPE::easeInOutQint, {{-0.25, -0.015625}, {1.25, 1.015625}}},
        {"easeInSine", ANIMATIONTYPE::easeInSine, {{-0.25, 0.0761204675}, {1.25, 1.38268343}}},
        {"easeOutSine", ANIMATIONTYPE::easeOutSine, {{-0.25, -0.382683432}, {1.25, 0.923879533}}},
        {"easeInOutSine",
         ANIMATIONTYPE::easeInOutSine,
         {{-0.25, 0.146446609}, {1.25, 0.853553391}}},
        {"easeInExpo", ANIMATIONTYPE::easeInExpo, {{-0.25, 0.000172633492}, {1.25, 5.65685425}}},
        {"easeOutExpo", ANIMATIONTYPE::easeOutExpo, {{-0.25, -4.65685425}, {1.25, 0.999827367}}},
        {"easeInOutExpo",
         ANIMATIONTYPE::easeInOutExpo,
         {{-0.25, 1.52587891e-05}, {1.25, 0.999984741}}},
        {"linear", ANIMATIONTYPE::linear, {{-0.25, -0.25}, {1.25, 1.25}}},
        {"spring", ANIMATIONTYPE::spring, {{-0.25, 0}, {1.25, 1}}},
        {"easeInBounce", ANIMATIONTYPE::easeInBounce, {{-0.25, -0.64453125}, {1.25, 0.52734375}}},
        {"easeOutBounce", ANIMATIONTYPE::easeOutBounce, {{-0.25, 0.47265625}, {1.25, 1.64453125}}},
        {"easeInOutBounce",
         ANIMATIONTYPE::easeInOutBounce,
         {{-0.25, -1.1171875}, {1.25, 2.1171875}}},
        {"easeInBack", ANIMATIONTYPE::easeInBack, {{-0.25, -0.148560937}, {1.25, 2.61780469}}},
        {"easeOutBack", ANIMATIONTYPE::easeOutBack, {{-0.25, -1.61780469}, {1.25, 1.14856094}}},
        {"easeOutBackLess",
         ANIMATIONTYPE::easeOutBackLess,
         {{-0.25, -1.36328125}, {1.25, 1.09765625}}},
        {"easeInOutBack",
         ANIMATIONTYPE::easeInOutBack,
         {{-0.25, -0.549045531}, {1.25, 1.54904553}}},
        {"easeInElastic",
         ANIMATIONTYPE::easeInElastic,
         {{-0.25, 8.63167458e-05}, {1.25, 2.82842712}}},
        {"easeOutElastic",
         ANIMATIONTYPE::easeOutElastic,
         {{-0.25, -1.82842712}, {1.25, 0.999913683}}},
        {"easeInOutElastic",
         ANIMATIONTYPE::easeInOutElastic,
         {{-0.25, 1.52587891e-05}, {1.25, 0.999984741}}},
    };
    return cases;
}

// Pins the numeric values, because handlers can also be fetched by plain number. A member inserted
// in the middle would shift all later ones and silently change which curve a number selects.
TEST(EaseTypeTest, EnumerationHasThirtyThreeMembersInOrder) {
    EXPECT_EQ(static_cast<int>(ANIMATIONTYPE::easeInQuad), 0);
    EXPECT_EQ(static_cast<int>(ANIMATIONTYPE::easeInOutQint), 11);
    EXPECT_EQ(static_cast<int>(ANIMATIONTYPE::linear), 21);
    EXPECT_EQ(static_cast<int>(ANIMATIONTYPE::spring), 22);
    EXPECT_EQ(static_cast<int>(ANIMATIONTYPE::easeInBack), 26);
    EXPECT_EQ(static_cast<int>(ANIMATIONTYPE::easeOutBackLess), 28);
    EXPECT_EQ(static_cast<int>(ANIMATIONTYPE::easeInOutElastic), 32);
    EXPECT_EQ(kAnimationTypeCount, 33);
    // The table covers every member exactly once, in enumeration order.
    ASSERT_EQ(Curves().size(), 33u);
    // Equal position and value for all 33 entries rules out gaps, repeats and swapped rows in one
    // pass.
    for (size_t i = 0; i < Curves().size(); ++i)
        EXPECT_EQ(static_cast<int>(Curves()[i].type), static_cast<int>(i)) << Curves()[i].name;
}

TEST(EaseTypeTest, KnownValuesPerCurve) {
    // 33 curves with nine points each make 297 comparisons; curve and argument are printed on
    // failure, since the assertion itself is the same for all of them.
    for (const CurveCase& c : Curves()) {
        for (const Point& p : c.points) {
            EXPECT_NEAR(Call(c.type, p.t), p.expected, Tolerance(c.type))
                << c.name << "(" << p.t << ")";
        }
    }
}

TEST(EaseTypeTest, ArgumentsOutsideUnitRangeExtrapolate) {
    for (const CurveCase& c : Extrapolation()) {
        for (const Point& p : c.points) {
            // The error limit grows with the result, because float spacing does too. For
            // easeInExpo at 1.25, where 5.65685425 is expected, it is about 5.7e-5; for results up
            // to 1 in size it stays at 1e-5.
            EXPECT_NEAR(Call(c.type, p.t), p.expected, 1e-5 * std::max(1.0, std::fabs(p.expected)))
                << c.name << "(" << p.t << ")";
        }
    }
    // Two direct calls far outside the range: 2² = 4, and linear hands back a negative argument
    // unchanged.
    EXPECT_FLOAT_EQ(EaseType::easeInQuad(2.0f), 4.0f);
    EXPECT_FLOAT_EQ(EaseType::linear(-3.0f), -3.0f);
}

TEST(EaseTypeTest, HandlersMatchTheNamedStaticFunctions) {
    // Includes arguments on both sides of [0, 1], so a handler that clamped its input before
    // calling the curve would be noticed.
    const std::vector<float> ts = {-0.3f, 0.0f, 0.17f, 0.5f, 0.83f, 1.0f, 1.4f};
    struct Named {
        ANIMATIONTYPE type;
        float (*fn)(float);
    };
    // Pairs each member with its function by hand, independently of the lookup. easeInBack needs
    // the cast because it also has a form with an overshoot parameter, and the address of an
    // overloaded function is ambiguous without a target type.
    const std::vector<Named> named = {
        {ANIMATIONTYPE::easeInQuad, &EaseType::easeInQuad},
        {ANIMATIONTYPE::easeOutQuad, &EaseType::easeOutQuad},
        {ANIMATIONTYPE::easeInOutQuad, &EaseType::easeInOutQuad},
        {ANIMATIONTYPE::easeInCubic, &EaseType::easeInCubic},
        {ANIMATIONTYPE::easeOutCubic, &EaseType::easeOutCubic},
        {ANIMATIONTYPE::easeInOutCubic, &EaseType::easeInOutCubic},
        {ANIMATIONTYPE::easeInQuart, &EaseType::easeInQuart},
        {ANIMATIONTYPE::easeOutQuart, &EaseType::easeOutQuart},
        {ANIMATIONTYPE::easeInOutQuart, &EaseType::easeInOutQuart},
        {ANIMATIONTYPE::easeInQint, &EaseType::easeInQint},
        {ANIMATIONTYPE::easeOutQint, &EaseType::easeOutQint},
        {ANIMATIONTYPE::easeInOutQint, &EaseType::easeInOutQint},
        {ANIMATIONTYPE::easeInSine, &EaseType::easeInSine},
        {ANIMATIONTYPE::easeOutSine, &EaseType::easeOutSine},
        {ANIMATIONTYPE::easeInOutSine, &EaseType::easeInOutSine},
        {ANIMATIONTYPE::easeInExpo, &EaseType::easeInExpo},
        {ANIMATIONTYPE::easeOutExpo, &EaseType::easeOutExpo},
        {ANIMATIONTYPE::easeInOutExpo, &EaseType::easeInOutExpo},
        {ANIMATIONTYPE::easeInCirc, &EaseType::easeInCirc},
        {ANIMATIONTYPE::easeOutCirc, &EaseType::easeOutCirc},
        {ANIMATIONTYPE::easeInOutCirc, &EaseType::easeInOutCirc},
        {ANIMATIONTYPE::linear, &EaseType::linear},
        {ANIMATIONTYPE::spring, &EaseType::spring},
        {ANIMATIONTYPE::easeInBounce, &EaseType::easeInBounce},
        {ANIMATIONTYPE::easeOutBounce, &EaseType::easeOutBounce},
        {ANIMATIONTYPE::easeInOutBounce, &EaseType::easeInOutBounce},
        {ANIMATIONTYPE::easeInBack, static_cast<float (*)(float)>(&EaseType::easeInBack)},
        {ANIMATIONTYPE::easeOutBack, &EaseType::easeOutBack},
        {ANIMATIONTYPE::easeOutBackLess, &EaseType::easeOutBackLess},
        {ANIMATIONTYPE::easeInOutBack, &EaseType::easeInOutBack},
        {ANIMATIONTYPE::easeInElastic, &EaseType::easeInElastic},
        {ANIMATIONTYPE::easeOutElastic, &EaseType::easeOutElastic},
        {ANIMATIONTYPE::easeInOutElastic, &EaseType::easeInOutElastic},
    };
    ASSERT_EQ(named.size(), 33u);
    for (const Named& n : named) {
        DynamicEaseHandler byEnum = EaseType::GetDynamicEaseHandler(n.type);
        // The overload for numbers is fetched separately, so the two ways in cannot drift apart.
        DynamicEaseHandler byInt = EaseType::GetDynamicEaseHandler(static_cast<int>(n.type));
        // A handler that tests false must not be called, hence the fatal checks before the loop.
        ASSERT_TRUE(byEnum) << static_cast<int>(n.type);
        ASSERT_TRUE(byInt) << static_cast<int>(n.type);
        for (float t : ts) {
            const float direct = n.fn(t);
            // NaN is not equal to itself, so the exact comparisons below would fail even when both
            // sides agree. It arises where a circ curve takes the root of a negative number:
            // easeInCirc at 1.4 needs √(1 - 1.96).
            if (std::isnan(direct)) {  // circ curves outside [0, 1]
                EXPECT_TRUE(std::isnan(byEnum(t)));
                continue;
            }
            // Exact equality is fair here, as both sides should run the same function on the same
            // float.
            EXPECT_EQ(byEnum(t), direct) << static_cast<int>(n.type) << " at " << t;
            EXPECT_EQ(byInt(t), direct) << static_cast<int>(n.type) << " at " << t;
        }
    }
}

// Walks every number from 0 to kAnimationTypeCount - 1, so a newly added curve is included without
// editing this test, provided the table has a row for its name. The ends matter to callers: a
// curve that missed 1 would leave an animation short of its target.
TEST(EaseTypeTest, StartAtZeroAndEndAtOneExceptExpo) {
    for (int i = 0; i < kAnimationTypeCount; ++i) {
        const auto type = static_cast<ANIMATIONTYPE>(i);
        if (IsExpo(type)) continue;
        DynamicEaseHandler h = EaseType::GetDynamicEaseHandler(type);
        EXPECT_NEAR(h(0.0f), 0.0f, 1e-6f) << Curves()[static_cast<size_t>(i)].name;
        EXPECT_NEAR(h(1.0f), 1.0f, 1e-6f) << Curves()[static_cast<size_t>(i)].name;
    }
}

// The formulas are 2^(10(t - 1)) and 1 - 2^(-10t), with no special case for the ends. easeInExpo
// therefore starts at 2^-10 = 0.0009765625, and easeOutExpo stops that far below 1: a move from 0
// to 100 ends at about 99.90. Code that needs the exact target has to set it itself.
TEST(EaseTypeTest, ExpoCurvesMissTheirEnds) {
    const float twoToMinus10 = std::ldexp(1.0f, -10);
    const float twoToMinus11 = std::ldexp(1.0f, -11);
    // Powers of two and their distance from 1 are exact in a float at this size, so no tolerance
    // is needed.
    EXPECT_EQ(EaseType::easeInExpo(0.0f), twoToMinus10);
    EXPECT_EQ(EaseType::easeInExpo(1.0f), 1.0f);
    EXPECT_EQ(EaseType::easeOutExpo(0.0f), 0.0f);
    EXPECT_EQ(EaseType::easeOutExpo(1.0f), 1.0f - twoToMinus10);
    // The in-out form halves each half, so its ends are 2^-11 away from 0 and 1.
    EXPECT_EQ(EaseType::easeInOutExpo(0.0f), twoToMinus11);
    EXPECT_EQ(EaseType::easeInOutExpo(1.0f), 1.0f - twoToMinus11);
    // States the rule apart from the exact numbers: the in-out curve stays strictly inside its
    // range, even at its ends.
    EXPECT_GT(EaseType::easeInOutExpo(0.0f), 0.0f);
    EXPECT_LT(EaseType::easeInOutExpo(1.0f), 1.0f);
    // The two halves meet here: half of 2^0 from the left is 0.5.
    EXPECT_EQ(EaseType::easeInOutExpo(0.5f), 0.5f);
}

// Finds the largest value on [0, 1] by trying 10001 evenly spaced points, both ends included. The
// true peak may lie between two points, but a smooth curve is flat there, so the error is far
// below the tolerances used with it. A NaN would be passed over, since std::max keeps best when
// the comparison fails.
float SweepMax(float (*fn)(float)) {
    float best = -1e9f;
    for (int i = 0; i <= 10000; ++i) best = std::max(best, fn(static_cast<float>(i) / 10000.0f));
    return best;
}

// The same sweep for the smallest value; best starts above anything the curves return on [0, 1].
float SweepMin(float (*fn)(float)) {
    float best = 1e9f;
    for (int i = 0; i <= 10000; ++i) best = std::min(best, fn(static_cast<float>(i) / 10000.0f));
    return best;
}

TEST(EaseTypeTest, BackCurvesOvershoot) {
    // easeOutBack peaks at about 1.1 (1.100004 at t = 1 − 2 × 1.70158 / (3 × 2.70158)).
    const float peak = SweepMax(&EaseType::easeOutBack);
    EXPECT_GT(peak, 1.0f);
    // With overshoot s the height above 1 is 4s³ / (27(s + 1)²), which for s = 1.70158 comes to
    // 0.1000.
    EXPECT_NEAR(peak, 1.1, 0.0005);
    const float lessPeak = SweepMax(&EaseType::easeOutBackLess);
    EXPECT_GT(lessPeak, 1.0f);
    EXPECT_LT(lessPeak, peak);  // the softer curve overshoots less
    // The same formula with s = 1.05, the overshoot that fits this curve's table values, gives 4 ×
    // 1.157625 / (27 × 4.2025) = 0.0408.
    EXPECT_NEAR(lessPeak, 1.0408, 0.0005);
    // easeInBack dips below 0 near the start, to about −0.1.
    const float dip = SweepMin(static_cast<float (*)(float)>(&EaseType::easeInBack));
    EXPECT_LT(dip, 0.0f);
    EXPECT_NEAR(dip, -0.1, 0.0005);
    // Worked out: 0.1² × (2.70158 × 0.1 - 1.70158) = -0.0143. A caller that uses the result as a
    // size or an opacity has to cope with values below 0.
    EXPECT_LT(EaseType::easeInBack(0.1f), 0.0f);
    // In-out back dips below 0 and overshoots 1, symmetrically.
    EXPECT_LT(SweepMin(&EaseType::easeInOutBack), 0.0f);
    EXPECT_GT(SweepMax(&EaseType::easeInOutBack), 1.0f);
    // Because f(1 - t) = 1 - f(t), the rise above 1 is as large as the dip below 0. The table
    // shows it too: -0.09968 at 0.25 and 1.09968 at 0.75.
    EXPECT_NEAR(SweepMax(&EaseType::easeInOutBack) - 1.0f, -SweepMin(&EaseType::easeInOutBack),
                1e-5);
    // Settles at 1.
    EXPECT_NEAR(EaseType::easeOutBack(1.0f), 1.0f, 1e-7f);
    // However far they overshoot, both out curves must come to rest on the target.
    EXPECT_NEAR(EaseType::easeOutBackLess(1.0f), 1.0f, 1e-7f);
}

TEST(EaseTypeTest, EaseInBackWithParameter) {
    // With the standard overshoot the two forms agree.
    for (float t : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(EaseType::easeInBack(t, 1.70158f), EaseType::easeInBack(t), 1e-6f) << t;
    // Parameter 0 is a plain cubic; the formula is t² × ((p + 1) × t − p).
    EXPECT_FLOAT_EQ(EaseType::easeInBack(0.5f, 0.0f), 0.125f);
    // Gives 0.25 × (2 - 3) = -0.25: a larger parameter pulls back further before moving forward.
    EXPECT_FLOAT_EQ(EaseType::easeInBack(0.5f, 3.0f), 0.25f * (4.0f * 0.5f - 3.0f));
    // At t = 1 the formula is (p + 1) - p, which is 1 for any p, and at t = 0 the factor t² makes
    // it 0. The parameter shapes the path without moving its ends.
    EXPECT_FLOAT_EQ(EaseType::easeInBack(1.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseType::easeInBack(0.0f, 5.0f), 0.0f);
}

// spring is the one curve that limits its input, so an argument past either end gives the end
// value itself. The comparisons are exact because a clamped argument is the same float as 0 or 1.
TEST(EaseTypeTest, SpringClampsItsArgument) {
    EXPECT_EQ(EaseType::spring(0.0f), 0.0f);
    EXPECT_EQ(EaseType::spring(-0.5f), EaseType::spring(0.0f));
    EXPECT_EQ(EaseType::spring(1.0f), 1.0f);
    EXPECT_EQ(EaseType::spring(2.0f), EaseType::spring(1.0f));
    // Far-off arguments must land on the same two values as near ones, with nothing of the formula
    // showing through.
    EXPECT_EQ(EaseType::spring(-100.0f), 0.0f);
    EXPECT_EQ(EaseType::spring(100.0f), 1.0f);
    // It overshoots in between (the spring's wobble).
    EXPECT_GT(SweepMax(&EaseType::spring), 1.05f);
}

// easeOutBounce is made of four parabolas with the common factor 7.5625 = 2.75². The first gives
// 7.5625 × (1 / 2.75)² = 1 at its end, and the second 0.5² + 0.75 = 1 at 2 / 2.75, so a wrong
// offset or threshold in either one would show as a jump.
TEST(EaseTypeTest, BounceIsContinuousAtEachThreshold) {
    // At each threshold both neighbouring pieces reach 1 (the ball touches the ground); the pieces
    // bottom out at 0.75, 0.9375 and 0.984375 in between.
    // 0.75 is the trough at 1.5/2.75, not the value at 2/2.75, which is 1 from both sides.
    for (double threshold : {1.0 / 2.75, 2.0 / 2.75, 2.5 / 2.75}) {
        // The threshold is rounded to float before its neighbours are taken. Stepping by one
        // double instead would round back to the same float, and all three calls would test one
        // point.
        const float at = static_cast<float>(threshold);
        const float below = std::nextafter(at, 0.0f);
        const float above = std::nextafter(at, 1.0f);
        EXPECT_NEAR(EaseType::easeOutBounce(below), 1.0f, 1e-5f) << threshold;
        EXPECT_NEAR(EaseType::easeOutBounce(at), 1.0f, 1e-5f) << threshold;
        EXPECT_NEAR(EaseType::easeOutBounce(above), 1.0f, 1e-5f) << threshold;
        EXPECT_NEAR(EaseType::easeOutBounce(below), EaseType::easeOutBounce(above), 1e-5f)
            << threshold;
    }
    // Halfway between two thresholds the squared term is 0 and only the piece's constant is left.
    EXPECT_NEAR(EaseType::easeOutBounce(1.5f / 2.75f), 0.75f, 1e-6f);
    EXPECT_NEAR(EaseType::easeOutBounce(2.25f / 2.75f), 0.9375f, 1e-6f);
    EXPECT_NEAR(EaseType::easeOutBounce(2.625f / 2.75f), 0.984375f, 1e-6f);
    // Approaching 2/2.75 from each side, the two pieces meet.
    const float left = EaseType::easeOutBounce(2.0f / 2.75f - 1e-4f);
    const float right = EaseType::easeOutBounce(2.0f / 2.75f + 1e-4f);
    // Some difference is expected, as the curve falls away on both sides at unequal slopes: 2.75
    // and 1.375 times 1e-4 give values of about 0.99973 and 0.99986, well inside the limit.
    EXPECT_NEAR(left, right, 2e-3f);
    // The bounce never leaves [0, 1] on [0, 1].
    EXPECT_GE(SweepMin(&EaseType::easeOutBounce), 0.0f);
    // The small allowance is for rounding at the thresholds, where the curve touches 1.
    EXPECT_LE(SweepMax(&EaseType::easeOutBounce), 1.0f + 1e-6f);
}

// The in form is the out form turned by 180° about the middle, so t and 1 - t swap along with 0
// and 1. The samples include 0, 0.5 and 1 as well as points in different pieces of the bounce.
TEST(EaseTypeTest, BounceVariantsMirrorTheOutCurve) {
    for (float t : {0.0f, 0.13f, 0.42f, 0.5f, 0.77f, 1.0f}) {
        EXPECT_FLOAT_EQ(EaseType::easeInBounce(t), 1.0f - EaseType::easeOutBounce(1.0f - t)) << t;
    }
    EXPECT_NEAR(EaseType::easeInOutBounce(0.5f), 0.5f, 1e-6f);
    // Point symmetry about (0.5, 0.5): the table values 0.1171875 and 0.8828125 add up to 1.
    EXPECT_NEAR(EaseType::easeInOutBounce(0.25f) + EaseType::easeInOutBounce(0.75f), 1.0f, 1e-6f);
}

// punch swings around 0 and not towards 1: amplitude × 2^(-10t) × sin(2πt / 0.3). At t = 1 that is
// three and a third periods, where the sine is about 0.866 and the product about 0.0008, so the
// exact 0 demanded there does not come from the formula. It lets an object return precisely to
// where it started.
TEST(EaseTypeTest, PunchIsZeroAtTheEndsAndOscillatesWithPeriodPointThree) {
    EXPECT_EQ(EaseType::punch(1.0f, 0.0f), 0.0f);
    EXPECT_EQ(EaseType::punch(1.0f, 1.0f), 0.0f);
    EXPECT_EQ(EaseType::punch(7.0f, 0.0f), 0.0f);
    EXPECT_EQ(EaseType::punch(7.0f, 1.0f), 0.0f);
    // Zero crossings every half period (0.15), peaks at the quarter periods with alternating sign.
    for (int k = 1; k <= 6; ++k) {
        // Covers 0.15 to 0.9 and stops short of 1, which is not a multiple of the half period.
        const float t = 0.15f * static_cast<float>(k);
        EXPECT_NEAR(EaseType::punch(1.0f, t), 0.0f, 1e-5f) << t;
    }
    // At a quarter period the sine is 1, so only the decay remains: 2^(-10 × 0.075) = 2^-0.75,
    // about 0.595.
    EXPECT_NEAR(EaseType::punch(1.0f, 0.075f), std::pow(2.0, -0.75), 1e-6);
    EXPECT_LT(EaseType::punch(1.0f, 0.225f), 0.0f);
    EXPECT_GT(EaseType::punch(1.0f, 0.375f), 0.0f);
    EXPECT_LT(EaseType::punch(1.0f, 0.525f), 0.0f);
    // One full period later the shape repeats, scaled by the decay 2^(−10 × 0.3) = 1/8.
    for (float t : {0.04f, 0.11f, 0.2f, 0.27f}) {
        EXPECT_NEAR(EaseType::punch(1.0f, t + 0.3f), EaseType::punch(1.0f, t) / 8.0f, 1e-5f) << t;
    }
    // Linear in the amplitude.
    EXPECT_NEAR(EaseType::punch(3.0f, 0.1f), 3.0f * EaseType::punch(1.0f, 0.1f), 1e-6f);
    // A negative amplitude mirrors the motion and is not treated as its absolute value.
    EXPECT_NEAR(EaseType::punch(-2.0f, 0.1f), -2.0f * EaseType::punch(1.0f, 0.1f), 1e-6f);
}

// The decaying sine alone would miss the quiet end: for easeInElastic at 0 it gives about -2^-11,
// or -0.0005. Exact comparison therefore demands that both ends be handled apart from the formula,
// unlike the expo curves, which keep their small gap.
TEST(EaseTypeTest, ElasticEndsAreExact) {
    EXPECT_EQ(EaseType::easeInElastic(0.0f), 0.0f);
    EXPECT_EQ(EaseType::easeInElastic(1.0f), 1.0f);
    EXPECT_EQ(EaseType::easeOutElastic(0.0f), 0.0f);
    EXPECT_EQ(EaseType::easeOutElastic(1.0f), 1.0f);
    EXPECT_EQ(EaseType::easeInOutElastic(0.0f), 0.0f);
    EXPECT_EQ(EaseType::easeInOutElastic(1.0f), 1.0f);
}

// Both overloads answer an unknown number with an empty handler, so a caller that reads the number
// from outside has to test the handler before calling it. The numbers -1 and 33 lie just beyond
// the valid range and 0 and 32 just inside it, which catches a bound that is off by one.
TEST(EaseTypeTest, DynamicHandlerOutOfRangeIsEmpty) {
    EXPECT_FALSE(EaseType::GetDynamicEaseHandler(33));
    EXPECT_FALSE(EaseType::GetDynamicEaseHandler(-1));
    EXPECT_FALSE(EaseType::GetDynamicEaseHandler(1000));
    EXPECT_FALSE(EaseType::GetDynamicEaseHandler(static_cast<ANIMATIONTYPE>(33)));
    EXPECT_TRUE(EaseType::GetDynamicEaseHandler(0));
    EXPECT_TRUE(EaseType::GetDynamicEaseHandler(32));
}

TEST(EaseTypeTest, DynamicHandlerTwentyOneIsIdentity) {
    // Uses the bare number so that the meaning of 21 is fixed here, whatever the enumeration calls
    // it. The arguments beyond 0 and 1 show that linear does not clamp.
    DynamicEaseHandler h = EaseType::GetDynamicEaseHandler(21);
    ASSERT_TRUE(h);
    for (float t : {-2.0f, 0.0f, 0.123f, 0.5f, 1.0f, 3.75f}) EXPECT_EQ(h(t), t);
    DynamicEaseHandler back = EaseType::GetDynamicEaseHandler(ANIMATIONTYPE::easeInBack);
    // The lookup has to settle on the easeInBack form without a parameter, the one with the
    // standard overshoot.
    EXPECT_EQ(back(0.4f), EaseType::easeInBack(0.4f));
}

// Follows a + (b - a) × t for any t, so 1.5 gives 2 + 4 × 1.5 = 8. This is what makes overshooting
// curves visible: a back curve's peak of 1.1 between 2 and 6 leads to 6.4 before it settles.
// Clamping here would flatten back, elastic and spring motion.
TEST(EaseTypeTest, LerpFloatIsUnclamped) {
    EXPECT_FLOAT_EQ(EaseType::Lerp(2.0f, 6.0f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(EaseType::Lerp(2.0f, 6.0f, 1.0f), 6.0f);
    EXPECT_FLOAT_EQ(EaseType::Lerp(2.0f, 6.0f, 0.25f), 3.0f);
    EXPECT_FLOAT_EQ(EaseType::Lerp(2.0f, 6.0f, 1.5f), 8.0f);
    EXPECT_FLOAT_EQ(EaseType::Lerp(2.0f, 6.0f, -0.5f), 0.0f);
}

TEST(EaseTypeTest, LerpVec3PerComponent) {
    // Each axis has a different start and distance, one of them crossing 0, so mixed-up components
    // would give wrong numbers. At t = 2 the z axis reaches -4 + 8 × 2 = 12, past its end like the
    // single-number form.
    const engine::Vec3 a(0.0f, 10.0f, -4.0f);
    const engine::Vec3 b(2.0f, 20.0f, 4.0f);
    const engine::Vec3 mid = EaseType::Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 15.0f);
    EXPECT_FLOAT_EQ(mid.z, 0.0f);
    const engine::Vec3 over = EaseType::Lerp(a, b, 2.0f);
    EXPECT_FLOAT_EQ(over.x, 4.0f);
    EXPECT_FLOAT_EQ(over.y, 30.0f);
    EXPECT_FLOAT_EQ(over.z, 12.0f);
}

TEST(EaseTypeTest, LerpColorIncludesAlpha) {
    // The channels move in different directions and by different amounts: green goes from 0.2 to
    // 0.3 at a quarter of the way, while blue falls from 1 to 0.75. Alpha is blended like the
    // others, so fades work through the same call.
    const engine::Color a(0.0f, 0.2f, 1.0f, 0.0f);
    const engine::Color b(1.0f, 0.6f, 0.0f, 1.0f);
    const engine::Color c = EaseType::Lerp(a, b, 0.25f);
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0.3f);
    EXPECT_FLOAT_EQ(c.b, 0.75f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    // Channels are not limited to 0..1 either; a curve that dips below 0 passes on a negative
    // colour, and the user of the result has to allow for it.
    const engine::Color beyond = EaseType::Lerp(a, b, -1.0f);
    EXPECT_FLOAT_EQ(beyond.r, -1.0f);
    EXPECT_FLOAT_EQ(beyond.a, -1.0f);
}

}  // namespace
}  // namespace auralume
