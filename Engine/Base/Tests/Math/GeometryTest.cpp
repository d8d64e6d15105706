// Closest points on segments, segment clipping by planes, rays against
// planes and slabs, and points in triangles.

#include "Engine/Base/Math/Geometry/Geometry.h"
#include <gtest/gtest.h>
#include <limits>

// The answer is the point's projection on the segment, clamped to its ends. The numbers are chosen
// so that floats hold the results exactly, which is why plain equality will do.
TEST(Geometry, ClosestPointOnSegment) {
  struct SCase {
    const char *strName;
    Vector3f vStart, vEnd, vPoint, vResult;
  };
  // Beside: the share along the segment is (1.5 * 4) / (4 * 4) = 0.375, and 0.375 * 4 gives x =
  // 1.5. Beyond the end the share is 36 / 16 = 2.25 and clamps to 1; before the start it is -0.25
  // and clamps to 0.
  const SCase acCases[] = {
    {"before the start", Vector3f(0, 0, 0), Vector3f(4, 0, 0), Vector3f(-1, 2, 0), Vector3f(0, 0, 0)},
    {"at the start", Vector3f(0, 0, 0), Vector3f(4, 0, 0), Vector3f(0, 3, 0), Vector3f(0, 0, 0)},
    {"beside", Vector3f(0, 0, 0), Vector3f(4, 0, 0), Vector3f(1.5f, 2, -3), Vector3f(1.5f, 0, 0)},
    {"beyond the end", Vector3f(0, 0, 0), Vector3f(4, 0, 0), Vector3f(9, 1, 0), Vector3f(4, 0, 0)},
    {"at the end", Vector3f(1, 1, 1), Vector3f(1, 3, 1), Vector3f(0, 3, 0), Vector3f(1, 3, 1)},
    // A segment of no length is its start, without NaNs.
    {"no length", Vector3f(2, 2, 2), Vector3f(2, 2, 2), Vector3f(5, 0, 0), Vector3f(2, 2, 2)},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.strName);
    // No row expects (7, 7, 7), so a call that leaves its output unwritten fails.
    Vector3f v(7, 7, 7);
    mthClosestPointOnSegment(v, c.vStart, c.vEnd, c.vPoint);
    EXPECT_EQ(v, c.vResult);
  }
}

// Both ends are passed in and changed in place. The result is 0 when nothing of the segment is
// left, and the ends then keep their values; otherwise it is 1.
TEST(Geometry, ClipSegmentByPlane) {
  const Plane4f pl(Vector3f(0, 1, 0), -1.0f);   // keeps y >= 1
  Vector3f v0(0, 0, 0), v1(0, 0.5f, 3);
  EXPECT_EQ(mthClipSegmentByPlane(v0, v1, pl), 0);
  EXPECT_EQ(v0, Vector3f(0, 0, 0));
  EXPECT_EQ(v1, Vector3f(0, 0.5f, 3));
  // An end exactly on the plane has distance 0 and counts as kept, so neither end moves.
  v0 = Vector3f(0, 1, 0);
  v1 = Vector3f(2, 5, 0);
  EXPECT_EQ(mthClipSegmentByPlane(v0, v1, pl), 1);
  EXPECT_EQ(v0, Vector3f(0, 1, 0));
  EXPECT_EQ(v1, Vector3f(2, 5, 0));
  // One end outside moves to the crossing, whichever end it is.
  v0 = Vector3f(0, -1, 0);
  // The ends lie at distances -2 and 2, so the crossing is halfway: (0, -1, 0) + 0.5 * (4, 4, 0) =
  // (2, 1, 0).
  v1 = Vector3f(4, 3, 0);
  EXPECT_EQ(mthClipSegmentByPlane(v0, v1, pl), 1);
  EXPECT_EQ(v0, Vector3f(2, 1, 0));
  EXPECT_EQ(v1, Vector3f(4, 3, 0));
  v0 = Vector3f(4, 3, 0);
  v1 = Vector3f(0, -1, 0);
  EXPECT_EQ(mthClipSegmentByPlane(v0, v1, pl), 1);
  EXPECT_EQ(v1, Vector3f(2, 1, 0));
}

// With d running from the line's point to the tested point and u the line's unit direction, the
// offset is d - u * Dot(d, u), and the function returns its length.
TEST(Geometry, LineOffsetIsThePartAcrossTheLine) {
  struct SCase {
    const char *strWhat;
    Vector3f vPoint, vLinePoint, vLineDir, vOffset;
  };
  // Slanted line: Dot is 2 * 0.8 = 1.6, and (0, 2, 0) - 1.6 * (0.6, 0.8, 0) = (-0.96, 0.72, 0),
  // 1.2 long. The factor 0.57735027 brings (1, 1, 1) to unit length.
  const SCase acases[] = {
    {"beside the line", Vector3f(3, 5, 4), Vector3f(0, 1, 0), Vector3f(0, 1, 0), Vector3f(3, 0, 4)},
    {"behind the line's point", Vector3f(1, -7, 0), Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0)},
    {"on the line", Vector3f(2, 2, 2), Vector3f(0, 0, 0), Vector3f(1, 1, 1) * 0.57735027f, Vector3f(0, 0, 0)},
    {"slanted line", Vector3f(0, 2, 0), Vector3f(0, 0, 0), Vector3f(0.6f, 0.8f, 0), Vector3f(-0.96f, 0.72f, 0)},
  };
  for (const SCase &c : acases) {
    Vector3f vOffset(9, 9, 9);
    const FLOAT fDistance = mthGetLineOffset(c.vPoint, c.vLinePoint, c.vLineDir, vOffset);
    EXPECT_NEAR(vOffset.x, c.vOffset.x, 1e-5f) << c.strWhat;
    EXPECT_NEAR(vOffset.y, c.vOffset.y, 1e-5f) << c.strWhat;
    EXPECT_NEAR(vOffset.z, c.vOffset.z, 1e-5f) << c.strWhat;
    EXPECT_NEAR(fDistance, Length(c.vOffset), 1e-5f) << c.strWhat;
  }
}

// Mind the sense of the result: 0 means the direction lies inside the wedge, 1 that it lies
// outside.
TEST(Geometry, BetweenNormalsIsTheWedgeTheTwoNormalsSpan) {
  const Vector3f vUp(0, 1, 0), vX(1, 0, 0), vZero(0, 0, 0);
  struct SCase {
    const char *strWhat;
    Vector3f vN0, vN1, vD;
    BOOL bOutside;
  };
  // The order of the normals does not matter, nor does a lean out of their common plane. Equal
  // normals or a zero one span no wedge, and then no direction counts as outside.
  const SCase acases[] = {
    {"inside", vUp, vX, Vector3f(1, 1, 0) * 0.70710678f, 0},
    {"inside, leaning out of the plane", vUp, vX, Vector3f(0.5f, 0.5f, 0.7f), 0},
    {"on the first normal", vUp, vX, vUp, 0},
    {"beyond the first normal", vUp, vX, Vector3f(-1, 1, 0) * 0.70710678f, 1},
    {"beyond the second normal", vUp, vX, Vector3f(1, -1, 0) * 0.70710678f, 1},
    {"named the other way round", vX, vUp, Vector3f(1, 1, 0) * 0.70710678f, 0},
    {"equal normals", vUp, vUp, Vector3f(-1, 0, 0), 0},
    {"no second normal", vUp, vZero, Vector3f(0, -1, 0), 0},
  };
  for (const SCase &c : acases) {
    EXPECT_EQ(mthIsBetweenNormals(c.vN0, c.vN1, c.vD), c.bOutside) << c.strWhat;
  }
}

// The slab is |y| <= 1 and the result is an interval of the ray's parameter, in lengths of the
// direction. An unbounded interval is the finite pair -3e38 and 3e38, so it can be compared
// exactly.
TEST(Geometry, RayAgainstASlabOfHalfHeight) {
  // Level rays: the whole line inside, nothing outside.
  EXPECT_EQ(mthIntersectRaySlab(Vector3f(0, 0.5f, 0), Vector3f(1, 0, 0), 1.0f), Box1f(-3e38f, 3e38f));
  EXPECT_TRUE(mthIntersectRaySlab(Vector3f(0, 1.5f, 0), Vector3f(1, 0, 0), 1.0f).IsEmpty());
  // Crossing: the smaller parameter first, whichever way it runs.
  EXPECT_EQ(mthIntersectRaySlab(Vector3f(0, 3, 0), Vector3f(0, -2, 0), 1.0f), Box1f(1, 2));
  // From y = -3 at 2 per unit the ray enters at y = -1 after 1 and leaves at y = 1 after 2.
  EXPECT_EQ(mthIntersectRaySlab(Vector3f(0, -3, 0), Vector3f(0, 2, 0), 1.0f), Box1f(1, 2));
}

TEST(Geometry, RayAgainstAPlane) {
  const Plane4f pl(Vector3f(0, 0, 1), -2.0f);   // z = 2
  Vector3f v;
  EXPECT_TRUE(mthIntersectRayPlane(Ray3f(Vector3f(1, 1, 0), Vector3f(0, 0, 1)), pl, v));
  EXPECT_NEAR(v.z, 2.0f, 1e-5f);
  EXPECT_NEAR(v.x, 1.0f, 1e-5f);
  // Parallel, turned away, or starting on the plane: no crossing.
  EXPECT_FALSE(mthIntersectRayPlane(Ray3f(Vector3f(1, 1, 0), Vector3f(1, 0, 0)), pl, v));
  // The plane would be met at parameter -2, behind the origin.
  EXPECT_FALSE(mthIntersectRayPlane(Ray3f(Vector3f(1, 1, 0), Vector3f(0, 0, -1)), pl, v));
  EXPECT_FALSE(mthIntersectRayPlane(Ray3f(Vector3f(1, 1, 2), Vector3f(0, 0, 1)), pl, v));
}

// The slab lies between the planes through the two points, square to the line joining them: here 1
// <= z <= 4, although the first point is the upper one.
TEST(Geometry, RayAgainstASlabBetweenTwoPoints) {
  const Vector3f vA(0, 0, 4), vB(0, 0, 1);
  // Parallel to the planes: unbounded inside, empty outside.
  EXPECT_EQ(mthIntersectRaySlab(vA, vB, Ray3f(Vector3f(0, 0, 2), Vector3f(1, 0, 0))), Box1f(-3e38f, 3e38f));
  EXPECT_TRUE(mthIntersectRaySlab(vA, vB, Ray3f(Vector3f(0, 0, 5), Vector3f(1, 0, 0))).IsEmpty());
  // Through both planes: the two distances from the origin.
  const Box1f box = mthIntersectRaySlab(vA, vB, Ray3f(Vector3f(0, 0, 0), Vector3f(0, 0, 1)));
  EXPECT_NEAR(box.x0, 1.0f, 1e-4f);
  EXPECT_NEAR(box.x1, 4.0f, 1e-4f);
  // Starting between them: from 0 to the plane it leaves by.
  const Box1f boxInside = mthIntersectRaySlab(vA, vB, Ray3f(Vector3f(0, 0, 2), Vector3f(0, 0, -1)));
  // The start of the interval is cut at 0: the plane z = 4 lies 2 behind this ray and would
  // otherwise give -2.
  EXPECT_EQ(boxInside.x0, 0.0f);
  EXPECT_NEAR(boxInside.x1, 1.0f, 1e-4f);
  // Pointing away from both: empty.
  EXPECT_TRUE(mthIntersectRaySlab(vA, vB, Ray3f(Vector3f(0, 0, 6), Vector3f(0, 0, 1))).IsEmpty());
}

// The coordinate along the largest component of the triangle's normal is dropped and the rest is
// tested in two dimensions, so a point's height over the triangle does not count.
TEST(Geometry, PointInTriangleIsTestedInTheTrianglesMostPerpendicularPlane) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  struct SCase {
    const char *strWhat;
    Vector3f v0, v1, v2, vPoint;
    BOOL bInside;
  };
  // Slanted: the normal is (4, -16, 4), so y is dropped and (1, 1) is tested against (0, 0), (4,
  // 0) and (0, 4). A triangle without area holds no point, not even one lying on it, and a corner
  // or point that is not finite gives FALSE.
  const SCase acases[] = {
    {"inside, floor", Vector3f(0, 0, 0), Vector3f(0, 0, 4), Vector3f(4, 0, 0), Vector3f(1, 0, 1), TRUE},
    {"above the floor counts", Vector3f(0, 0, 0), Vector3f(0, 0, 4), Vector3f(4, 0, 0), Vector3f(1, 9, 1), TRUE},
    {"outside, floor", Vector3f(0, 0, 0), Vector3f(0, 0, 4), Vector3f(4, 0, 0), Vector3f(3, 0, 3), FALSE},
    {"on an edge", Vector3f(0, 0, 0), Vector3f(0, 0, 4), Vector3f(4, 0, 0), Vector3f(2, 0, 2), TRUE},
    {"either winding", Vector3f(0, 0, 0), Vector3f(4, 0, 0), Vector3f(0, 0, 4), Vector3f(1, 0, 1), TRUE},
    {"wall facing x", Vector3f(0, 0, 0), Vector3f(0, 4, 0), Vector3f(0, 0, 4), Vector3f(5, 1, 1), TRUE},
    {"wall facing z", Vector3f(0, 0, 0), Vector3f(4, 0, 0), Vector3f(0, 4, 0), Vector3f(-1, 1, 7), FALSE},
    {"slanted", Vector3f(0, 0, 0), Vector3f(4, 1, 0), Vector3f(0, 1, 4), Vector3f(1, 0.5f, 1), TRUE},
    {"a corner at infinity", Vector3f(0, 0, 0), Vector3f(fInf, 0, 0), Vector3f(0, 0, 4), Vector3f(1, 0, 1), FALSE},
    {"a corner not a number", Vector3f(0, 0, 0), Vector3f(fNaN, 0, 0), Vector3f(0, 0, 4), Vector3f(0, 0, 1), FALSE},
    {"a point not a number", Vector3f(0, 0, 0), Vector3f(0, 0, 4), Vector3f(4, 0, 0), Vector3f(fNaN, 0, 1), FALSE},
    {"a degenerate triangle", Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, 0, 0), Vector3f(1, 0, 0), FALSE},
  };
  for (const SCase &c : acases) {
    EXPECT_EQ(mthIsPointInTriangle(c.v0, c.v1, c.v2, c.vPoint), c.bInside) << c.strWhat;
  }
}
