// The route's arrows: a line from marker to marker with a head that keeps
// its size in pixels, left out behind the near plane and for a line of no
// length.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <vector>

namespace {
// Records the lines that the arrow drawing sends to a graphics device and compares their end
// points and colours. The device remembers the last pair of points uploaded to stream 0, and each
// draw call stores that pair with the current colour. The fixture installs this device as the
// global one with a fixed view and projection, so a pixel's size in the world can be computed.
// Tests then call aiDrawArrow directly, or RenderRoute on linked markers, and read the lines in
// drawing order.
struct SPmdLine {
  Vector3f l_v0, l_v1;
  COLOR l_col;
};
// Keeps the two points of every line drawn.
class CPmdLineDevice : public CRecordingDevice {
public:
  Vector3f ld_av[2];
  std::vector<SPmdLine> ld_al;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    // Only an upload of exactly two points to stream 0 counts as a line. Other streams and sizes
    // leave the remembered points alone.
    if (iStream == 0 && slSize == (SLONG)sizeof(ld_av)) std::memcpy(ld_av, pv, sizeof(ld_av));
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    // Takes the colour at the moment of drawing, because later calls may change it.
    ld_al.push_back(SPmdLine{ld_av[0], ld_av[1], gfu_colCurrent});
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
  }
};

// A view from the origin down -z, 100 pixels high, near plane at 0.5.
class PathMarkerDrawing : public EntityCommandsFixture {
protected:
  // Keeps the device that was current before the test; TearDown puts it back.
  CCurrentDevice pmd_cd;
  CPmdLineDevice pmd_ld;
  CDrawPort pmd_dp;
  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    pmd_ld.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &pmd_ld;
    pmd_ld.gd_mView = Matrix34f::Identity();
    pmd_ld.gd_vViewPosition = Vector3f(0, 0, 0);
    mthPerspectiveFromVerticalFOV(pmd_ld.gd_mProjection, 1.0f, 1.0f, 0.5f, 100.0f);
    // The height of 100 must match the 100 that Pixel divides by, or the expected head sizes would
    // be wrong.
    pmd_dp.dp_slVisRight = pmd_dp.dp_slFullRight = 100;
    pmd_dp.dp_slVisBottom = pmd_dp.dp_slFullBottom = 100;
    pmd_ld.gd_pdpCurrent = &pmd_dp;
  }
  void TearDown(void) override {
    // The draw port and the global device are unhooked first, since both pointers refer to members
    // of this fixture.
    pmd_ld.gd_pdpCurrent = nullptr;
    gfx_pGfxDevice = pmd_cd.cd_pgdPrevious;
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    EntityCommandsFixture::TearDown();
  }
  // One pixel at the depth.
  FLOAT Pixel(FLOAT fDepth) const { return 2.0f * fDepth / (pmd_ld.gd_mProjection.m11 * 100.0f); }
};

void ExpectNearOnScreen(const Vector3f &v, const Vector3f &vExpected) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-4f);
  EXPECT_NEAR(v.y, vExpected.y, 1e-4f);
  EXPECT_NEAR(v.z, vExpected.z, 1e-4f);
}
}  // namespace

TEST_F(PathMarkerDrawing, TheHeadKeepsItsPixelSizeAndIsLeftOutBehindTheNearPlaneOrForNoLength) {
  const struct {
    const char *strCase;
    Vector3f vA, vB;
    BOOL bHead;
  } aCases[] = {
    {"in view", Vector3f(0, 0, -10), Vector3f(2, 0, -10), TRUE},
    {"behind the near plane", Vector3f(0, 0, -10), Vector3f(0, 0, -0.25f), FALSE},
    {"no length", Vector3f(1, 0, -10), Vector3f(1, 0, -10), FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    pmd_ld.ld_al.clear();
    aiDrawArrow(c.vA, c.vB, 3.0f, 5.0f, 0xFF00FF00UL);
    // An arrow with a head is three lines, the shaft and two head strokes. In the other cases the
    // shaft alone is still drawn.
    ASSERT_EQ(pmd_ld.ld_al.size(), c.bHead ? 3u : 1u);
    EXPECT_EQ(pmd_ld.ld_al[0].l_v0, c.vA);
    EXPECT_EQ(pmd_ld.ld_al[0].l_v1, c.vB);
    for (const SPmdLine &l : pmd_ld.ld_al) EXPECT_EQ(l.l_col, 0xFF00FF00UL);
    if (!c.bHead) continue;
    // Back along the line by 5 pixels, out to the sides facing the viewer
    // by 3.
    const FLOAT fPixel = Pixel(10.0f);
    // Both strokes start at the tip and run backwards, so their second points carry the head's
    // size.
    EXPECT_EQ(pmd_ld.ld_al[1].l_v0, c.vB);
    EXPECT_EQ(pmd_ld.ld_al[2].l_v0, c.vB);
    // At depth 10 a pixel is 2 * 10 / (m11 * 100) = 0.2 / m11. The stroke thus ends 1 / m11 behind
    // the tip at x = 2 and 0.6 / m11 to the side, along y because the line runs along x and the
    // view along z.
    ExpectNearOnScreen(pmd_ld.ld_al[1].l_v1, Vector3f(2 - 5 * fPixel, -3 * fPixel, -10));
    ExpectNearOnScreen(pmd_ld.ld_al[2].l_v1, Vector3f(2 - 5 * fPixel, 3 * fPixel, -10));
  }
}

TEST_F(PathMarkerDrawing, TheRouteIsAWhiteArrowFromEveryMarkerToItsNextOne) {
  CPathMarkerEntity *apen[3];
  const Vector3f av[3] = {Vector3f(0, 0, -10), Vector3f(4, 0, -10), Vector3f(4, 0, -20)};
  for (INDEX i = 0; i < 3; i++) {
    apen[i] = new (mdTypeOf<CPathMarkerEntity>()) CPathMarkerEntity;
    wldAddEntity(apen[i]);
    apen[i]->SetPlacement(QuatVect(Quaternion::Identity(), av[i]));
  }
  // A straight chain of two links, drawn from its middle.
  apen[0]->en_henNextMarker = apen[1];
  apen[1]->en_henPrevMarker = apen[0];
  apen[1]->en_henNextMarker = apen[2];
  apen[2]->en_henPrevMarker = apen[1];
  apen[1]->RenderRoute();
  // Two links give two arrows of three lines each. The last marker has no next one and adds
  // nothing.
  ASSERT_EQ(pmd_ld.ld_al.size(), 6u);
  for (const SPmdLine &l : pmd_ld.ld_al) EXPECT_EQ(l.l_col, 0xFFFFFFFFUL);
  // Compared with a tolerance because a marker's placement is worked out from its visual, which
  // stands a little above it.
  ExpectNearOnScreen(pmd_ld.ld_al[0].l_v0, av[1]);
  ExpectNearOnScreen(pmd_ld.ld_al[0].l_v1, av[2]);
  ExpectNearOnScreen(pmd_ld.ld_al[3].l_v0, av[0]);
  ExpectNearOnScreen(pmd_ld.ld_al[3].l_v1, av[1]);
}
