// The edge flags of tool triangles: which bit a vertex pair tests.
#include "Engine/Physics/Collision/Meshes/TriangleEdgeFlags.h"
#include <gtest/gtest.h>

namespace {

TEST(TriangleEdgeFlags, EachVertexPairTestsTheBitOfItsEdge) {
  struct SCase {
    INDEX iA, iB;
    INDEX iBit;  // the only bit that makes the answer TRUE
  } const aCases[] = {
    {4, 7, 3}, {7, 4, 3},  // first and second vertex
    {7, 9, 4}, {9, 7, 4},  // second and third
    {4, 9, 5}, {9, 4, 5},  // first and third
    {7, 7, 2},             // the same vertex twice: (255 + 3) % 32
  };
  for (const SCase &c : aCases) {
    for (INDEX iBit = 0; iBit < 8; iBit++) {
      const SFlaggedTriangle ft = {{4, 7, 9}, (UBYTE)(1 << iBit)};
      EXPECT_EQ(TriangleEdgeIsFlagged(&ft, 1, c.iA, c.iB), iBit == c.iBit) << c.iA << " " << c.iB << " bit " << iBit;
    }
  }
}

TEST(TriangleEdgeFlags, OnlyTrianglesHoldingBothVerticesCountAndAnyOfThemIsEnough) {
  const SFlaggedTriangle aft[] = {
    {{1, 2, 3}, 0xFF},     // holds 2 but not 5
    {{2, 5, 6}, 0x00},     // holds the edge unflagged
    {{5, 6, 2}, 1 << 5},   // the same edge as first and third vertex, flagged
  };
  EXPECT_FALSE(TriangleEdgeIsFlagged(aft, 2, 2, 5));
  EXPECT_TRUE(TriangleEdgeIsFlagged(aft, 3, 2, 5));
  EXPECT_TRUE(TriangleEdgeIsFlagged(aft, 3, 5, 2));
  // A vertex in no triangle, and no triangles at all.
  EXPECT_FALSE(TriangleEdgeIsFlagged(aft, 3, 2, 8));
  EXPECT_FALSE(TriangleEdgeIsFlagged(aft, 0, 1, 2));
  EXPECT_FALSE(TriangleEdgeIsFlagged(nullptr, 0, 1, 2));
}

}  // namespace
