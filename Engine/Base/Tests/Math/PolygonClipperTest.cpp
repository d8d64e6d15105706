// Clipping a polygon with its attributes against one plane.

#include "Engine/Base/Math/Geometry/PolygonClipper.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// A triangle with positions, second positions (the same, shifted by 10 in
// z) and texture coordinates; normals and weights only when asked.
void FillTriangle(CPolygonClipper &pc, const Vector3f av[3], BOOL bNormals, BOOL bWeights) {
  pc.EmptyStreams();
  for (INDEX i = 0; i < 3; i++) {
    pc.pc_csPositions.cs_aIn.Push(av[i]);
    pc.pc_csPositions2.cs_aIn.Push(av[i] + Vector3f(0, 0, 10));
    pc.pc_csTexCoords.cs_aIn.Push(Vector2f((FLOAT)i, 0));
  }
  if (bNormals) {
    pc.pc_csNormals.cs_aIn.Push(Vector3f(1, 0, 0));
    pc.pc_csNormals.cs_aIn.Push(Vector3f(0, 1, 0));
    pc.pc_csNormals.cs_aIn.Push(Vector3f(0, 1, 0));
  }
  if (bWeights) {
    for (INDEX i = 0; i < 3; i++) {
      SBoneWeightRecord &bwr = pc.pc_csWeights.cs_aIn.Push();
      bwr.bwr_ctCount = 2;
      bwr.bwr_aiIndices[0] = 5, bwr.bwr_aiIndices[1] = 6;
      bwr.bwr_afWeights[0] = i == 0 ? 1.0f : 0.0f;
      bwr.bwr_afWeights[1] = i == 0 ? 0.0f : 1.0f;
    }
  }
}

}  // namespace

TEST(PolygonClipper, KeptTriangleStartsWithItsLastVertex) {
  CPolygonClipper pc;
  const Vector3f av[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
  FillTriangle(pc, av, FALSE, FALSE);
  pc.ClipByPlane(Plane4f(0, 0, 1, 5));  // z >= -5 keeps it all
  ASSERT_EQ(pc.pc_csPositions.cs_aOut.Count(), 3);
  EXPECT_EQ(pc.pc_csPositions.cs_aOut[0], av[2]);
  EXPECT_EQ(pc.pc_csPositions.cs_aOut[1], av[0]);
  EXPECT_EQ(pc.pc_csPositions.cs_aOut[2], av[1]);
  EXPECT_EQ(pc.pc_csTexCoords.cs_aOut[0].x, 2.0f);
  // Streams without input give no output; the second positions always do.
  EXPECT_EQ(pc.pc_csPositions2.cs_aOut.Count(), 3);
  EXPECT_EQ(pc.pc_csNormals.cs_aOut.Count(), 0);
  EXPECT_EQ(pc.pc_csWeights.cs_aOut.Count(), 0);
  EXPECT_EQ(pc.pc_csTexCoords2.cs_aOut.Count(), 0);

  // Wholly on the other side: nothing.
  pc.TakeOutput();
  pc.ClipByPlane(Plane4f(0, 0, -1, -5));
  EXPECT_EQ(pc.pc_csPositions.cs_aOut.Count(), 0);
  EXPECT_EQ(pc.pc_csPositions2.cs_aOut.Count(), 0);
}

TEST(PolygonClipper, CutCornerGivesQuadWithInterpolatedAttributes) {
  CPolygonClipper pc;
  // Vertex 0 cut off by x >= 0.5.
  const Vector3f av[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0)};
  FillTriangle(pc, av, TRUE, TRUE);
  const Plane4f pl(1, 0, 0, -0.5f);
  pc.ClipByPlane(pl);
  const CStaticStackArray<Vector3f> &avOut = pc.pc_csPositions.cs_aOut;
  ASSERT_EQ(avOut.Count(), 4);
  INDEX ctOnPlane = 0;
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_GE(pl.PointDistance(avOut[i]), 0.0f);
    if (pl.PointDistance(avOut[i]) == 0.0f) ctOnPlane++;
    EXPECT_EQ(pc.pc_csPositions2.cs_aOut[i], avOut[i] + Vector3f(0, 0, 10));
  }
  EXPECT_EQ(ctOnPlane, 2);
  // Order: vertex 2, the entry point on edge 2->0, the exit point on 0->1, vertex 1.
  EXPECT_EQ(avOut[0], av[2]);
  EXPECT_EQ(avOut[1], Vector3f(0.5f, 0.5f, 0));
  EXPECT_EQ(avOut[2], Vector3f(0.5f, 0, 0));
  EXPECT_EQ(avOut[3], av[1]);
  // Halfway between (1, 0, 0) and (0, 1, 0), normalised.
  const Vector3f &vN = pc.pc_csNormals.cs_aOut[2];
  EXPECT_NEAR(vN.x, 0.7071f, 1e-4f);
  EXPECT_NEAR(vN.y, 0.7071f, 1e-4f);
  EXPECT_EQ(vN.z, 0.0f);
  // Weights: the start vertex's indices and count, weights interpolated.
  const SBoneWeightRecord &bwr = pc.pc_csWeights.cs_aOut[2];
  EXPECT_EQ(bwr.bwr_ctCount, 2);
  EXPECT_EQ(bwr.bwr_aiIndices[0], 5);
  EXPECT_FLOAT_EQ(bwr.bwr_afWeights[0], 0.5f);
  EXPECT_FLOAT_EQ(bwr.bwr_afWeights[1], 0.5f);
  EXPECT_FLOAT_EQ(pc.pc_csTexCoords.cs_aOut[2].x, 0.5f);
}

TEST(PolygonClipper, VertexOnPlaneComesOnceAndSwappingFeedsNextPlane) {
  CPolygonClipper pc;
  const Vector3f av[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
  FillTriangle(pc, av, FALSE, FALSE);
  pc.ClipByPlane(Plane4f(1, 0, 0, 0));  // vertex 0 and 2 on the plane x = 0
  EXPECT_EQ(pc.pc_csPositions.cs_aOut.Count(), 3);
  pc.TakeOutput();
  EXPECT_EQ(pc.GetVertexCount(), 3);
  EXPECT_EQ(pc.pc_csPositions.cs_aOut.Count(), 0);
  pc.ClipByPlane(Plane4f(0, -1, 0, 0.5f));  // y <= 0.5
  EXPECT_EQ(pc.pc_csPositions.cs_aOut.Count(), 4);
  pc.Clear();
  EXPECT_EQ(pc.pc_csPositions.cs_aIn.sa_ctCapacity, 0);
  EXPECT_EQ(pc.pc_csPositions.cs_aOut.sa_pItems, nullptr);
}
