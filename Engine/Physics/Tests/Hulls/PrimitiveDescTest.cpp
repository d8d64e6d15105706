#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

void ExpectInterval(const Box1f &box, FLOAT fT0, FLOAT fT1) {
  EXPECT_NEAR(box.x0, fT0, 1e-5f);
  EXPECT_NEAR(box.x1, fT1, 1e-5f);
}

}  // namespace

TEST(PrimitiveDescTest, VolumeInertiaBoxAndInnerRadiusPerKind) {
  const FLOAT fPi = 3.1415927f;
  struct SCase {
    CPrimitiveDesc pd;
    FLOAT fVolume;
    Box3f box;
    FLOAT fInner;
  } aCases[] = {
    {CPrimitiveDesc(PRT_SPHERE, 2, 9, 9), 4.0f / 3.0f * fPi, Box3f(-1, -1, -1, 1, 1, 1), 1.0f},
    {CPrimitiveDesc(PRT_BOX, 2, 4, 6), 48.0f, Box3f(-1, -2, -3, 1, 2, 3), 1.0f},
    // The capsule's caps count once: the cylinder between them (height
    // Y - 2r) and the sphere they make; one no higher than its diameter is
    // that sphere.
    {CPrimitiveDesc(PRT_CAPSULE, 2, 4, 9), 10.4720f, Box3f(-1, -2, -1, 1, 2, 1), 1.0f},
    {CPrimitiveDesc(PRT_CAPSULE, 2, 6, 9), fPi * 4.0f + 4.0f / 3.0f * fPi, Box3f(-1, -3, -1, 1, 3, 1), 1.0f},
    {CPrimitiveDesc(PRT_CAPSULE, 2, 2, 9), 4.0f / 3.0f * fPi, Box3f(-1, -1, -1, 1, 1, 1), 1.0f},
    {CPrimitiveDesc(PRT_CAPSULE, 2, 1, 9), 4.0f / 3.0f * fPi, Box3f(-1, -0.5f, -1, 1, 0.5f, 1), 1.0f},
    {CPrimitiveDesc(PRT_CYLINDER, 4, 3, 9), fPi * 4.0f * 3.0f, Box3f(-2, -1.5f, -2, 2, 1.5f, 2), 1.5f},
    {CPrimitiveDesc(PRT_CONE, 4, 3, 9), 0.0f, Box3f(-2, -1.5f, -2, 2, 1.5f, 2), 0.5f},
    {CPrimitiveDesc(PRT_ELLIPSOID, 2, 4, 6), 0.0f, Box3f(-1, -2, -3, 1, 2, 3), 0.5f},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.pd.pd_prtType);
    EXPECT_NEAR(c.pd.GetVolume(), c.fVolume, 1e-4f);
    EXPECT_EQ(c.pd.GetBoundingBox(), c.box);
    EXPECT_EQ(c.pd.GetInnerRadius(), c.fInner);
  }
}

TEST(PrimitiveDescTest, ThinRayIntervals) {
  const Vector3f vDown(0, -1, 0);
  // From 10 above the centre, straight down, and from the side along +x.
  ExpectInterval(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0).IntersectRay(Vector3f(0, 10, 0), vDown), 9, 11);
  ExpectInterval(CPrimitiveDesc(PRT_BOX, 2, 4, 6).IntersectRay(Vector3f(0, 10, 0), vDown), 8, 12);
  ExpectInterval(CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0).IntersectRay(Vector3f(0, 10, 0), vDown), 7, 13);
  ExpectInterval(CPrimitiveDesc(PRT_CYLINDER, 2, 6, 0).IntersectRay(Vector3f(0, 10, 0), vDown), 7, 13);
  // A cone is tested as its cylinder, an unknown kind gives {0, 0} wherever
  // the ray goes.
  ExpectInterval(CPrimitiveDesc(PRT_CONE, 2, 6, 0).IntersectRay(Vector3f(0, 10, 0), vDown), 7, 13);
  for (const Vector3f &vOrigin : {Vector3f(0, 10, 0), Vector3f(50, 10, 0)}) {
    EXPECT_EQ(CPrimitiveDesc((PrimitiveType)9, 2, 6, 2).IntersectRay(vOrigin, vDown), Box1f(0, 0));
  }
  // Across a capsule's end sphere: at y = 2.5 (0.5 into the top cap).
  const FLOAT fHalfChord = std::sqrt(1.0f - 0.25f);
  ExpectInterval(CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0).IntersectRay(Vector3f(-5, 2.5f, 0), Vector3f(1, 0, 0)),
                 5 - fHalfChord, 5 + fHalfChord);
  // A capsule of height 2 and radius 1 is a sphere.
  const Box1f boxCapsule = CPrimitiveDesc(PRT_CAPSULE, 2, 2, 0).IntersectRay(Vector3f(-5, 0.5f, 0), Vector3f(2, 0, 0));
  const Box1f boxSphere = CPrimitiveDesc(PRT_SPHERE, 2, 0, 0).IntersectRay(Vector3f(-5, 0.5f, 0), Vector3f(2, 0, 0));
  ExpectInterval(boxCapsule, boxSphere.x0, boxSphere.x1);
  // Parallel to a cylinder's axis: the caps inside the radius, nothing
  // outside; a direction that is not unit measures in its multiples.
  ExpectInterval(CPrimitiveDesc(PRT_CYLINDER, 2, 6, 0).IntersectRay(Vector3f(0.5f, 10, 0), Vector3f(0, -2, 0)), 3.5f,
                 6.5f);
  EXPECT_EQ(CPrimitiveDesc(PRT_CYLINDER, 2, 6, 0).IntersectRay(Vector3f(1.5f, 10, 0), vDown), Box1f(3e38f, -3e38f));
  // Misses are the empty interval.
  for (PrimitiveType prt : {PRT_SPHERE, PRT_BOX, PRT_CAPSULE, PRT_CYLINDER}) {
    const Box1f box = CPrimitiveDesc(prt, 2, 2, 2).IntersectRay(Vector3f(5, 10, 0), vDown);
    EXPECT_EQ(box, Box1f(MTH_INFINITY, -MTH_INFINITY)) << prt;
  }
  // A zero direction gives no interval, never NaNs.
  EXPECT_TRUE(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0).IntersectRay(Vector3f(5, 0, 0), Vector3f(0, 0, 0)).IsEmpty());
}

TEST(PrimitiveDescTest, ThickRayIntervalsGrowTheShape) {
  const Vector3f vDown(0, -1, 0);
  ExpectInterval(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0).IntersectThickRay(Vector3f(0, 10, 0), vDown, 0.5f), 8.5f, 11.5f);
  ExpectInterval(CPrimitiveDesc(PRT_BOX, 2, 4, 6).IntersectThickRay(Vector3f(0, 10, 0), vDown, 0.5f), 7.5f, 12.5f);
  ExpectInterval(CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0).IntersectThickRay(Vector3f(0, 10, 0), vDown, 0.5f), 6.5f,
                 13.5f);
  ExpectInterval(CPrimitiveDesc(PRT_CYLINDER, 2, 6, 0).IntersectThickRay(Vector3f(1.2f, 10, 0), vDown, 0.5f), 6.5f,
                 13.5f);
  ExpectInterval(CPrimitiveDesc(PRT_CONE, 2, 6, 0).IntersectThickRay(Vector3f(1.2f, 10, 0), vDown, 0.5f), 6.5f,
                 13.5f);
  // Grown by R: a box's half extents, and a capsule's radius and length
  // (radius 1 + 0.25, length 6 + 0.5: its end spheres stand 2 from the
  // centre); a ray past the grown side misses.
  const FLOAT fR = 0.25f;
  ExpectInterval(CPrimitiveDesc(PRT_BOX, 2, 4, 6).IntersectThickRay(Vector3f(-10, 1.2f, 2.2f), Vector3f(1, 0, 0), fR),
                 8.75f, 11.25f);
  EXPECT_TRUE(
      CPrimitiveDesc(PRT_BOX, 2, 4, 6).IntersectThickRay(Vector3f(-10, 2.3f, 0), Vector3f(1, 0, 0), fR).IsEmpty());
  ExpectInterval(CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0).IntersectThickRay(Vector3f(0, -10, 0), Vector3f(0, 1, 0), fR),
                 6.75f, 13.25f);
  ExpectInterval(CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0).IntersectThickRay(Vector3f(-10, 1, 0), Vector3f(1, 0, 0), fR),
                 8.75f, 11.25f);
  EXPECT_TRUE(
      CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0).IntersectThickRay(Vector3f(1.3f, -10, 0), Vector3f(0, 1, 0), fR).IsEmpty());
  // A sphere of radius r + R about the end of the grown segment.
  const FLOAT fCapY = 2.0f + 1.2f;
  const FLOAT fHalfChord = std::sqrt(1.25f * 1.25f - 1.2f * 1.2f);
  ExpectInterval(
      CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0).IntersectThickRay(Vector3f(-10, fCapY, 0), Vector3f(1, 0, 0), fR),
      10.0f - fHalfChord, 10.0f + fHalfChord);
}

TEST(PrimitiveDescTest, RaysMeetTheEllipsoidItself) {
  // Radii (1, 2, 1).
  const CPrimitiveDesc pd(PRT_ELLIPSOID, 2, 4, 2);
  struct SCase {
    Vector3f vOrigin, vDirection;
    FLOAT fT0, fT1;
  } const aCases[] = {
    {Vector3f(0, 0, -10), Vector3f(0, 0, 1), 9, 11},
    {Vector3f(0, 10, 0), Vector3f(0, -1, 0), 8, 12},
    // A direction that is not unit measures in its multiples.
    {Vector3f(-5, 0, 0), Vector3f(2, 0, 0), 2, 3},
    // Off the axis: x = 0.6 leaves y = ±2 sqrt(1 - 0.36) = ±1.6.
    {Vector3f(0.6f, 10, 0), Vector3f(0, -1, 0), 8.4f, 11.6f},
    // From inside: the entry lies behind the origin.
    {Vector3f(0, 0, 0), Vector3f(0, 1, 0), -2, 2},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.vOrigin.x + c.vOrigin.y + c.vOrigin.z);
    ExpectInterval(pd.IntersectRay(c.vOrigin, c.vDirection), c.fT0, c.fT1);
  }
  // Inside the box but outside the shape: a miss, not a hit at 0.
  EXPECT_TRUE(pd.IntersectRay(Vector3f(0.9f, 10, 0.9f), Vector3f(0, -1, 0)).IsEmpty());
  EXPECT_TRUE(pd.IntersectRay(Vector3f(50, 10, 0), Vector3f(0, -1, 0)).IsEmpty());
  EXPECT_TRUE(CPrimitiveDesc(PRT_ELLIPSOID, 2, 0, 2).IntersectRay(Vector3f(0, 10, 0), Vector3f(0, -1, 0)).IsEmpty());
  // Grown by R: radii (1.5, 2.5, 1.5); the grown side reaches x = 1.2.
  ExpectInterval(pd.IntersectThickRay(Vector3f(0, 0, -10), Vector3f(0, 0, 1), 0.5f), 8.5f, 11.5f);
  EXPECT_FALSE(pd.IntersectThickRay(Vector3f(1.2f, 10, 0), Vector3f(0, -1, 0), 0.5f).IsEmpty());
  EXPECT_TRUE(pd.IntersectThickRay(Vector3f(1.6f, 10, 0), Vector3f(0, -1, 0), 0.5f).IsEmpty());
}

TEST(PrimitiveDescTest, SurfaceNormals) {
  struct SCase {
    CPrimitiveDesc pd;
    Vector3f vPoint;
    Vector3f vNormal;
  } aCases[] = {
    {CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, 3), Vector3f(0, 0, 1)},
    {CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
    {CPrimitiveDesc(PRT_BOX, 2, 4, 6), Vector3f(0.2f, -1.9f, 0.1f), Vector3f(0, -1, 0)},
    {CPrimitiveDesc(PRT_BOX, 2, 4, 6), Vector3f(-0.9f, 0.2f, 0.1f), Vector3f(-1, 0, 0)},
    // Equally near to the x and the z face: z wins; y wins over x.
    {CPrimitiveDesc(PRT_BOX, 2, 2, 2), Vector3f(1, 0, 1), Vector3f(0, 0, 1)},
    {CPrimitiveDesc(PRT_BOX, 2, 2, 2), Vector3f(1, 1, 0), Vector3f(0, 1, 0)},
    // A capsule of radius 1 and height 6: from the nearest point of its
    // segment from y = -2 to y = 2, within the radius or beyond it.
    {CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0), Vector3f(0, 3, 0), Vector3f(0, 1, 0)},
    {CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0), Vector3f(0, -3, 0), Vector3f(0, -1, 0)},
    {CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0), Vector3f(0, 1, 2), Vector3f(0, 0, 1)},
    {CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0), Vector3f(1.2f, 2.5f, 0), Vector3f(0.9230769f, 0.3846154f, 0)},
    {CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0), Vector3f(0.6f, -2.8f, 0), Vector3f(0.6f, -0.8f, 0)},
    {CPrimitiveDesc(PRT_CYLINDER, 2, 6, 0), Vector3f(0.5f, 3, 0), Vector3f(0, 1, 0)},
    {CPrimitiveDesc(PRT_CYLINDER, 2, 6, 0), Vector3f(0.5f, -3, 0), Vector3f(0, -1, 0)},
    {CPrimitiveDesc(PRT_CYLINDER, 2, 6, 0), Vector3f(-1, 1, 0), Vector3f(-1, 0, 0)},
    {CPrimitiveDesc(PRT_CONE, 2, 6, 0), Vector3f(-1, 1, 0), Vector3f(0, 1, 0)},
    // An ellipsoid's normal is its gradient (x/a², y/b², z/c²); (0, 1, 0)
    // at its centre.
    {CPrimitiveDesc(PRT_ELLIPSOID, 2, 6, 2), Vector3f(0, -3, 0), Vector3f(0, -1, 0)},
    {CPrimitiveDesc(PRT_ELLIPSOID, 2, 4, 2), Vector3f(0.6f, 1.6f, 0), Vector3f(0.8320503f, 0.5547002f, 0)},
    {CPrimitiveDesc(PRT_ELLIPSOID, 2, 4, 2), Vector3f(0, 0, 0), Vector3f(0, 1, 0)},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.pd.pd_prtType);
    const Vector3f v = c.pd.GetNormal(c.vPoint);
    EXPECT_NEAR(v.x, c.vNormal.x, 1e-6f);
    EXPECT_NEAR(v.y, c.vNormal.y, 1e-6f);
    EXPECT_NEAR(v.z, c.vNormal.z, 1e-6f);
  }
}
