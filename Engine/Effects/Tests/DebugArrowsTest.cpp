// Debug arrows: a shaft and a head from one point to the other in the
// device's model space, nothing for a point or a scale of 0, and the axes of
// a frame as three arrows.
#include "Engine/Effects/DebugArrows.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Each shape drawn: its vertices taken to world space by the model matrix
// set for it, and its colour.
struct SDrawnShape {
  Matrix34f ds_mObject;
  std::vector<Vector3f> ds_avWorld;
  COLOR ds_col = 0;
};

class CArrowDevice : public CRecordingDevice {
public:
  std::vector<SDrawnShape> ad_ads;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    if (iStream == GFU_SSI_POS && pv != nullptr) {
      const Vector3f *av = static_cast<const Vector3f *>(pv);
      SDrawnShape ds;
      ds.ds_mObject = gd_mObject;
      for (SLONG i = 0; i < slSize / (SLONG)sizeof(Vector3f); i++) ds.ds_avWorld.push_back(gd_mObject * av[i]);
      ad_ads.push_back(ds);
    } else if (iStream == GFU_SSI_COL && pv != nullptr && !ad_ads.empty()) {
      ad_ads.back().ds_col = static_cast<const COLOR *>(pv)[0];
    }
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
  }
};

class DebugArrows : public testing::Test {
protected:
  CGfxDevice *da_pgdPrevious = nullptr;
  CArrowDevice da_ad;
  void SetUp() override {
    da_pgdPrevious = gfx_pGfxDevice;
    gfx_pGfxDevice = &da_ad;
    da_ad.SetObjectPlacement(Matrix34f::Identity());
  }
  void TearDown() override { gfx_pGfxDevice = da_pgdPrevious; }
};

// The smallest and largest distance of the vertices along the direction
// from the point, and their largest distance from that line.
struct SAlong { FLOAT fMin, fMax, fOff; };
SAlong Along(const std::vector<Vector3f> &av, const Vector3f &vFrom, const Vector3f &vDir) {
  SAlong a{1e30f, -1e30f, 0.0f};
  for (const Vector3f &v : av) {
    const FLOAT f = Dot(v - vFrom, vDir);
    a.fMin = std::min(a.fMin, f);
    a.fMax = std::max(a.fMax, f);
    a.fOff = std::max(a.fOff, Length(v - vFrom - vDir * f));
  }
  return a;
}

}  // namespace

TEST_F(DebugArrows, AnArrowIsAShaftAndAHeadThatEndsAtItsTarget) {
  const Vector3f vFrom(1, 2, 3), vTo(4, -2, 3);
  const Vector3f vDir = (vTo - vFrom) * (1.0f / 5.0f);
  dbgDrawArrow(vFrom, vTo, 0.1f, 0.5f, 1.0f, 0xFF00FF00UL, FALSE);
  ASSERT_EQ(da_ad.ad_ads.size(), 2u);
  const SAlong aShaft = Along(da_ad.ad_ads[0].ds_avWorld, vFrom, vDir);
  EXPECT_NEAR(aShaft.fMin, 0.0f, 1e-4f);
  EXPECT_NEAR(aShaft.fMax, 4.5f, 1e-4f);
  EXPECT_NEAR(aShaft.fOff, 0.05f, 1e-4f);
  const SAlong aHead = Along(da_ad.ad_ads[1].ds_avWorld, vFrom, vDir);
  EXPECT_NEAR(aHead.fMin, 4.5f, 1e-4f);
  EXPECT_NEAR(aHead.fMax, 5.0f, 1e-4f);
  EXPECT_NEAR(aHead.fOff, 0.25f, 1e-4f);
  // The point of the head is the target.
  FLOAT fNearest = 1e30f;
  for (const Vector3f &v : da_ad.ad_ads[1].ds_avWorld) fNearest = std::min(fNearest, Length(v - vTo));
  EXPECT_LT(fNearest, 1e-4f);
  // In its colour, and the model matrix as it was.
  EXPECT_EQ(da_ad.ad_ads[0].ds_col & 0xFF000000UL, 0xFF000000UL);
  EXPECT_EQ(da_ad.gd_mObject, Matrix34f::Identity());

  // The scale shortens the head.
  da_ad.ad_ads.clear();
  dbgDrawArrow(vFrom, vTo, 0.1f, 0.5f, 2.0f, 0xFF00FF00UL, FALSE);
  ASSERT_EQ(da_ad.ad_ads.size(), 2u);
  EXPECT_NEAR(Along(da_ad.ad_ads[1].ds_avWorld, vFrom, vDir).fMin, 4.75f, 1e-4f);
}

TEST_F(DebugArrows, PointsThatCoincideOrAScaleOfZeroDrawNothing) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  struct { Vector3f vFrom, vTo; FLOAT fScale; } acase[] = {
    {Vector3f(1, 1, 1), Vector3f(1, 1, 1), 1.0f},
    {Vector3f(1, 1, 1), Vector3f(1, 1, 1.00000001f), 1.0f},
    {Vector3f(0, 0, 0), Vector3f(0, 0, 5), 0.0f},
    {Vector3f(0, 0, 0), Vector3f(fNaN, 0, 5), 1.0f},
    {Vector3f(0, 0, 0), Vector3f(0, 0, 5), fNaN},
  };
  for (const auto &c : acase) {
    dbgDrawArrow(c.vFrom, c.vTo, 0.1f, 0.5f, c.fScale, 0xFFFFFFFFUL, FALSE);
    EXPECT_TRUE(da_ad.ad_ads.empty()) << c.vTo.z << " " << c.fScale;
    EXPECT_TRUE(da_ad.rd_ardDraws.empty());
  }
  // Shorter than its head: all head, from the point to the target.
  dbgDrawArrow(Vector3f(0, 0, 0), Vector3f(0, 0, -0.2f), 0.1f, 0.5f, 1.0f, 0xFFFFFFFFUL, FALSE);
  ASSERT_EQ(da_ad.ad_ads.size(), 1u);
  const SAlong a = Along(da_ad.ad_ads[0].ds_avWorld, Vector3f(0, 0, 0), Vector3f(0, 0, -1));
  EXPECT_NEAR(a.fMin, 0.0f, 1e-5f);
  EXPECT_NEAR(a.fMax, 0.2f, 1e-5f);
}

TEST_F(DebugArrows, AnArrowStraightUpKeepsTheShapesUnturnedInTheModelSpace) {
  const Matrix34f mModel = QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0)).ToMatrix();
  da_ad.SetObjectPlacement(mModel);
  dbgDrawArrow(Vector3f(1, 2, 3), Vector3f(1, 5, 3), 0.1f, 1.0f, 1.0f, 0xFFFFFFFFUL, FALSE);
  ASSERT_EQ(da_ad.ad_ads.size(), 2u);
  // Heading 0, pitch 90 after the -90 that lays the shapes down: no turn.
  const Matrix34f &mShaft = da_ad.ad_ads[0].ds_mObject;
  const Matrix33f mRotation = mShaft.Rotation();
  for (INDEX iColumn = 0; iColumn < 3; iColumn++) {
    const Vector3f v = mRotation.Column(iColumn) - Matrix33f::Identity().Column(iColumn);
    EXPECT_LT(Length(v), 1e-5f) << iColumn;
  }
  EXPECT_LT(Length(mShaft.Translation() - Vector3f(11, 3, 3)), 1e-5f);
  EXPECT_EQ(da_ad.gd_mObject, mModel);
}

TEST_F(DebugArrows, TheAxesOfAFrameAreRedGreenAndBlueUnitArrows) {
  const Matrix34f mFrame = QuatVect(mthAnglesToQuaternion(Vector3f(0.5f, 0.25f, 0.0f)), Vector3f(0, 1, 0)).ToMatrix();
  dbgDrawAxes(mFrame);
  ASSERT_EQ(da_ad.ad_ads.size(), 6u);
  const COLOR acol[3] = {0xFFFF0000UL, 0xFF00FF00UL, 0xFF0000FFUL};
  for (INDEX iAxis = 0; iAxis < 3; iAxis++) {
    const Vector3f vDir = mFrame.Rotation().Column(iAxis);
    const SAlong a = Along(da_ad.ad_ads[iAxis * 2 + 1].ds_avWorld, Vector3f(0, 1, 0), vDir);
    EXPECT_NEAR(a.fMax, 1.0f, 1e-4f) << iAxis;
    // The fake light only darkens: the hue stays the axis's.
    const COLOR col = da_ad.ad_ads[iAxis * 2].ds_col;
    EXPECT_EQ(col & ~acol[iAxis] & 0x00FFFFFFUL, 0u) << iAxis;
  }
}
