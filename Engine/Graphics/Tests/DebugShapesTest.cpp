// The shape records of debug drawing: the size each kind takes from the
// record's three sizes, and the fixed look of a kind that has no shape.
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Keeps the positions and colours of the last shape drawn.
class CShapeDevice : public CRecordingDevice {
public:
  std::vector<Vector3f> sd_avPositions;
  std::vector<COLOR> sd_acolColours;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    if (iStream == GFU_SSI_POS && pv != nullptr) {
      const Vector3f *av = static_cast<const Vector3f *>(pv);
      sd_avPositions.assign(av, av + slSize / (SLONG)sizeof(Vector3f));
    } else if (iStream == GFU_SSI_COL && pv != nullptr) {
      const COLOR *acol = static_cast<const COLOR *>(pv);
      sd_acolColours.assign(acol, acol + slSize / (SLONG)sizeof(COLOR));
    }
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
  }
  // The largest |x|, |y| and |z| of the positions, and the largest
  // distance from the y axis.
  Vector3f Extent(void) const {
    Vector3f v(0, 0, 0);
    for (const Vector3f &vp : sd_avPositions) {
      v.x = std::max(v.x, std::fabs(vp.x));
      v.y = std::max(v.y, std::fabs(vp.y));
      v.z = std::max(v.z, std::fabs(vp.z));
    }
    return v;
  }
  FLOAT RadiusAroundY(void) const {
    FLOAT f = 0.0f;
    for (const Vector3f &vp : sd_avPositions) f = std::max(f, std::sqrt(vp.x * vp.x + vp.z * vp.z));
    return f;
  }
};

class DebugShapes : public testing::Test {
protected:
  CGfxDevice *ds_pgdPrevious = nullptr;
  CShapeDevice ds_sd;
  void SetUp() override {
    ds_pgdPrevious = gfx_pGfxDevice;
    gfx_pGfxDevice = &ds_sd;
  }
  void TearDown() override { gfx_pGfxDevice = ds_pgdPrevious; }
};

TEST_F(DebugShapes, EachKindTakesItsSizeFromTheRecord) {
  struct { INDEX iKind; Vector3f vSizes; Vector3f vExtent; FLOAT fRadius; } const acases[] = {
    {GFX_SHAPE_SPHERE, Vector3f(3, 7, 9), Vector3f(1.5f, 1.5f, 1.5f), 1.5f},   // only the first size
    {GFX_SHAPE_BOX, Vector3f(2, 4, 6), Vector3f(1, 2, 3), -1.0f},              // edges of the sizes
    {GFX_SHAPE_CAPSULE, Vector3f(2, 6, 9), Vector3f(1, 3, 1), 1.0f},           // radius X/2, height Y overall
    {GFX_SHAPE_CYLINDER, Vector3f(2, 4, 9), Vector3f(1, 2, 1), 1.0f},
    {GFX_SHAPE_CONE, Vector3f(2, 4, 9), Vector3f(1, 2, 1), 1.0f},
    {GFX_SHAPE_ELLIPSOID, Vector3f(2, 4, 6), Vector3f(1, 2, 3), -1.0f},        // halves of the three
    {7, Vector3f(10, 10, 10), Vector3f(1, 1, 1), 1.0f},                         // no such kind: unit sphere
  };
  for (const auto &c : acases) {
    ds_sd.sd_avPositions.clear();
    gfxDrawShape(SGfxShape{c.iKind, c.vSizes}, 0xFFFFFFFFUL, FALSE);
    ASSERT_FALSE(ds_sd.sd_avPositions.empty()) << c.iKind;
    const Vector3f v = ds_sd.Extent();
    EXPECT_NEAR(v.x, c.vExtent.x, 1e-4f) << c.iKind;
    EXPECT_NEAR(v.y, c.vExtent.y, 1e-4f) << c.iKind;
    EXPECT_NEAR(v.z, c.vExtent.z, 1e-4f) << c.iKind;
    if (c.fRadius > 0.0f) {
      EXPECT_NEAR(ds_sd.RadiusAroundY(), c.fRadius, 1e-4f) << c.iKind;
    }
  }
}

TEST_F(DebugShapes, AnUnknownKindIgnoresTheColourGiven) {
  gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(2, 2, 2)}, 0xFFC87878UL, FALSE);
  const std::vector<COLOR> acolExpected = ds_sd.sd_acolColours;
  gfxDrawShape(SGfxShape{-1, Vector3f(5, 5, 5)}, 0x8000FF00UL, FALSE);
  EXPECT_EQ(ds_sd.sd_acolColours, acolExpected);
  // A known kind does take it.
  gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(2, 2, 2)}, 0x8000FF00UL, FALSE);
  EXPECT_NE(ds_sd.sd_acolColours, acolExpected);
}

}  // namespace
