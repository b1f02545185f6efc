#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/media/RecordedPictureSize.h"

namespace engine {
namespace {

struct SizeCase {
    int windowWidth, windowHeight;
    PictureSize want;
};

TEST(RecordedPictureSize, HalvesLargeWindowsAndKeepsSmallOnesReadable) {
    const SizeCase cases[] = {
        {1280, 720, {640, 360}},    // the common window: exactly half
        {1920, 1080, {960, 540}},   //
        {2560, 1440, {1280, 720}},  //
        {1080, 1920, {540, 960}},   // portrait halves the same way
        {1001, 721, {500, 360}},    // odd sides round to even ones
        {800, 600, {480, 360}},     // half would be too small: the short side stays 360
        {3840, 400, {3456, 360}},   // a very wide strip keeps its aspect
        {640, 360, {640, 360}},     // at the minimum nothing is scaled
        {320, 240, {320, 240}},     // below it neither, never enlarged
        {321, 241, {320, 240}},     //
        {1, 1, {2, 2}},             // H.264's smallest picture
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        EXPECT_EQ(RecordedPictureSize(c.windowWidth, c.windowHeight), c.want);
    }
}

TEST(RecordedPictureSize, StaysEvenAndWithinTheWindowKeepingItsShape) {
    for (int w = 2; w <= 2000; w += 37)
        for (int h = 2; h <= 1200; h += 29) {
            const PictureSize p = RecordedPictureSize(w, h);
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            ASSERT_EQ(p.width % 2, 0);
            ASSERT_EQ(p.height % 2, 0);
            ASSERT_LE(p.width, std::max(w, 2));
            ASSERT_LE(p.height, std::max(h, 2));
            ASSERT_GE(std::min(p.width, p.height), std::min({w, h, kMinShortSide}) - 1);
            // One scale for both sides, give or take the rounding to even sizes: measured on the
            // longer side, the shorter is off by under two rounding steps.
            const double scale =
                w >= h ? static_cast<double>(p.width) / w : static_cast<double>(p.height) / h;
            ASSERT_NEAR(w >= h ? p.height : p.width, (w >= h ? h : w) * scale, 3.0);
        }
}

}  // namespace
}  // namespace engine
