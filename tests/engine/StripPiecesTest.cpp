#include "engine/render/StripPieces.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A split strip must draw each of the whole strip's triangles once, in the same winding: triangle
// k of a strip is vertices k, k+1, k+2 and its winding flips with k's parity, so a piece starting
// at an odd vertex would turn every one of its triangles over.
TEST(StripPieces, EveryTriangleOnceAtItsOwnWinding) {
    struct Case {
        size_t count, most;
    };
    const Case cases[] = {{0, 8}, {2, 8},        {3, 8},       {4, 8},      {8, 8},
                          {9, 8}, {10, 8},       {11, 8},      {100, 8},    {101, 7},
                          {5, 1}, {28014, 1024}, {1025, 1024}, {1026, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", most " << c.most);
        std::vector<int> drawn(c.count, 0);
        size_t pieces = 0;
        ForEachStripPiece(c.count, c.most, [&](size_t first, size_t count) {
            ++pieces;
            EXPECT_EQ(first % 2, 0u);
            EXPECT_GE(count, 3u);
            EXPECT_LE(count, std::max<size_t>(c.most, 4));
            ASSERT_LE(first + count, c.count);
            for (size_t k = first; k + 2 < first + count; ++k) ++drawn[k];
        });
        for (size_t k = 0; k + 2 < c.count; ++k) EXPECT_EQ(drawn[k], 1) << "triangle " << k;
        if (c.count < 3) {
            EXPECT_EQ(pieces, 0u);
        }
    }
}

}  // namespace
}  // namespace engine
