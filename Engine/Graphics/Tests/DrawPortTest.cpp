// Draw ports, canvases, the draw-port stack, blend types, immediate drawing
// and the end of a frame.
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// Each test starts with an empty draw-port stack and a 64 x 32 RGBA8 canvas on a recording device,
// which counts calls instead of drawing. The expected numbers below rest on that size. The device
// member is declared before the canvas because the canvas is made by it and must go first.
class DrawPorts : public testing::Test {
protected:
  CCurrentDevice dp_cd;
  std::unique_ptr<CRenderCanvas> dp_pcv;
  void SetUp() override {
    // The stack is shared by the whole process, so entries left by an earlier test would change
    // the depths and the draw ports that pops return.
    gfxClearDrawPortStack();
    dp_pcv.reset(dp_cd->CreateRenderCanvas(64, 32, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use dp_pcv without
    // checking it again.
    ASSERT_NE(dp_pcv, nullptr);
  }
  void TearDown() override {
    // The canvas goes while the device still lives. In a test that has already released the
    // pointer this does nothing.
    dp_pcv.reset();
    gfxClearDrawPortStack();
  }
};

TEST_F(DrawPorts, SameDrawPortTwiceSetsTheViewportOnce) {
  CDrawPort *pdp = dp_pcv->cv_pdpDrawPort;
  dp_cd->SetDrawPort(pdp, 0);
  dp_cd->SetDrawPort(pdp, 0);
  EXPECT_EQ(dp_cd->rd_ctViewports, 1);
  // The scissor is set on each call, while the viewport and the canvas are set just when they
  // change.
  EXPECT_EQ(dp_cd->rd_ctScissors, 2);
  EXPECT_EQ(dp_cd->rd_ctSetCanvas, 1);
  EXPECT_EQ(dp_cd->gd_pdpCurrent, pdp);
  // A copy with the same canvas and rectangles keeps the first record
  // current; destroying the first then leaves none.
  {
    CDrawPort dpCopy = *pdp;
    dp_cd->SetDrawPort(&dpCopy, 0);
    EXPECT_EQ(dp_cd->gd_pdpCurrent, pdp);
    CDrawPort dpSub;
    // The asked right edge of 100 lies beyond the 64-pixel canvas. The visible rectangle is cut to
    // 64, but the full one keeps 100, so a projection built on it would not be squeezed by the
    // clipping.
    CDrawPort::GetSubDrawPort(*pdp, dpSub, Box2l(10, 10, 100, 20));
    EXPECT_EQ(dpSub.dp_slVisRight, 64);
    EXPECT_EQ(dpSub.dp_slFullRight, 100);
    dp_cd->SetDrawPort(&dpSub, 0);
    // Other rectangles on the same canvas make a new current record, and that costs the second
    // viewport.
    EXPECT_EQ(dp_cd->gd_pdpCurrent, &dpSub);
    EXPECT_EQ(dp_cd->rd_ctViewports, 2);
  }
  // dpSub was current when the block ended. Its destruction takes it off the device, so no pointer
  // to a dead local remains.
  EXPECT_EQ(dp_cd->gd_pdpCurrent, nullptr);
}

TEST_F(DrawPorts, ChecksumIgnoresBitsAbove15) {
  CDrawPort dpA = *dp_pcv->cv_pdpDrawPort;
  CDrawPort dpB = dpA;
  // Only the low 16 bits of a coordinate are folded: 64 + 0x10000 is 65600, whose low bits are 64
  // again. Adding 1 more gives 65 and another checksum. Equal checksums therefore do not prove
  // equal rectangles.
  dpB.dp_slFullRight += 0x10000;
  EXPECT_EQ(dpA.CalculateCRC(), dpB.CalculateCRC());
  dpB.dp_slFullRight += 1;
  EXPECT_NE(dpA.CalculateCRC(), dpB.CalculateCRC());
}

TEST_F(DrawPorts, UnpairedPopsLeaveNoDrawPortAndDeadEntriesAreForgotten) {
  // A pop from the empty stack returns null and leaves the device without a draw port.
  EXPECT_EQ(gfxPopViewTransform(0), nullptr);
  EXPECT_EQ(dp_cd->gd_pdpCurrent, nullptr);
  {
    CDrawPort dpTemp = *dp_pcv->cv_pdpDrawPort;
    // The moved left edge makes dpTemp differ from the canvas's own draw port. With equal
    // rectangles the second push would keep dpTemp's record current.
    dpTemp.dp_slFullLeft = dpTemp.dp_slVisLeft = 5;
    gfxPushDrawPort(&dpTemp, 0);
    EXPECT_EQ(dp_cd->gd_pdpCurrent, &dpTemp);
    // The draw port pushed while dpTemp was current dies with it.
    gfxPushDrawPort(dp_pcv->cv_pdpDrawPort, 0);
  }
  // Both pops return null: the second push had saved dpTemp, which is gone, and the first push had
  // found no draw port to save.
  EXPECT_EQ(gfxPopViewTransform(0), nullptr);
  EXPECT_EQ(dp_cd->gd_pdpCurrent, nullptr);
  EXPECT_EQ(gfxPopViewTransform(0), nullptr);
  EXPECT_EQ(gfxGetDrawPortStackDepth(), 0);
}

TEST_F(DrawPorts, PopRestoresTransforms) {
  dp_cd->SetDrawPort(dp_pcv->cv_pdpDrawPort, 0);
  Matrix34f m = Matrix34f::Identity();
  // A shift of 2 along x marks the object placement, while the projection is still the identity.
  // The reset after the push changes both matrices, so the pop has to bring both back.
  m.m03 = 2;
  dp_cd->SetObjectPlacement(m);
  gfxPushDrawPort(dp_pcv->cv_pdpDrawPort, 0);
  EXPECT_EQ(gfxResetViewTransform(), gfx_pGfxDevice);
  EXPECT_EQ(dp_cd->gd_mObject.m03, 0.0f);
  EXPECT_NE(dp_cd->gd_mProjection.m00, 1.0f);
  EXPECT_EQ(gfxPopViewTransform(0), dp_pcv->cv_pdpDrawPort);
  EXPECT_EQ(dp_cd->gd_mObject.m03, 2.0f);
  EXPECT_EQ(dp_cd->gd_mProjection, Matrix44f::Identity());
}

TEST_F(DrawPorts, DeletingTheCanvasClearsTheDevice) {
  dp_cd->SetDrawPort(dp_pcv->cv_pdpDrawPort, 0);
  EXPECT_EQ(dp_cd->gd_pcvCurrent, dp_pcv.get());
  // release() gives up the fixture's ownership before the device deletes the canvas; with get()
  // the unique_ptr would delete it a second time in TearDown.
  dp_cd->DeleteCanvas(dp_pcv.release());
  EXPECT_EQ(dp_cd->gd_pcvCurrent, nullptr);
  EXPECT_EQ(dp_cd->gd_pdpCurrent, nullptr);
}

TEST_F(DrawPorts, GrabAndHighPrecision) {
  // The sizes start at 1 so that the zeros written by a failed grab can be seen.
  PIX w = 1, h = 1;
  EXPECT_EQ(dp_cd->GrabDrawPort(nullptr, w, h, TRUE), nullptr);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  dp_cd->SetDrawPort(dp_pcv->cv_pdpDrawPort, 0);
  EXPECT_FALSE(dp_cd->IsHighPrecisionCanvas());
  std::unique_ptr<CRenderCanvas> pcvHDR(dp_cd->CreateRenderCanvas(8, 8, FALSE, GFX_RGBA16F, GFX_DMAIN, 1));
  dp_cd->SetDrawPort(pcvHDR->cv_pdpDrawPort, 0);
  EXPECT_TRUE(dp_cd->IsHighPrecisionCanvas());
}

// Validity: a canvas side of 16384 is the largest accepted; the visible
// rectangle must lie inside the canvas.
TEST_F(DrawPorts, ValidityLimitsAndRectangles) {
  struct SCase { PIX w, h; BOOL bValid; } acase[] = {
    {16384, 1, TRUE}, {1, 16384, TRUE}, {16385, 1, FALSE}, {1, 16385, FALSE}, {0, 1, FALSE},
  };
  for (const SCase &c : acase) {
    // The canvas is built directly, not through CreateRenderCanvas, so that the sizes to be
    // refused can be made at all and IsValid alone judges them.
    CRenderCanvas cv(&*dp_cd, new SCanvasSurface, c.w, c.h);
    EXPECT_EQ(cv.cv_pdpDrawPort->IsValid(), c.bValid) << c.w << "x" << c.h;
  }
  CDrawPort dp = *dp_pcv->cv_pdpDrawPort;
  EXPECT_TRUE(dp.IsValid());
  // One pixel past the canvas width of 64 is enough to make the visible rectangle invalid.
  dp.dp_slVisRight = 65;
  EXPECT_FALSE(dp.IsValid());
  dp = *dp_pcv->cv_pdpDrawPort;
  // The right edge now lies left of the left edge, so the full rectangle is turned inside out.
  dp.dp_slFullRight = -1;
  EXPECT_FALSE(dp.IsValid());
  EXPECT_FALSE(CDrawPort().IsValid());
  // A copy of a canvas's draw port that the canvas does not own is valid;
  // a canvas whose own draw port is missing is not.
  CRenderCanvas cvBare(&*dp_cd, new SCanvasSurface, 8, 8);
  CDrawPort dpBare = *cvBare.cv_pdpDrawPort;
  delete cvBare.cv_pdpDrawPort;
  // The pointer is cleared along with the delete, so neither IsValid nor the canvas's own clean-up
  // meets the deleted draw port.
  cvBare.cv_pdpDrawPort = nullptr;
  EXPECT_FALSE(dpBare.IsValid());
}

// A sub draw port wholly outside its parent keeps an empty visible
// rectangle on the parent's nearest edge; its full rectangle reaches from
// there to the rectangle asked for.
TEST_F(DrawPorts, SubDrawPortOutsideItsParentIsEmptyOnTheNearestEdge) {
  CDrawPort dpParent;
  CDrawPort::GetSubDrawPort(*dp_pcv->cv_pdpDrawPort, dpParent, Box2l(8, 4, 40, 20));
  // The asked box is relative to the parent's corner at (8, 4). In the first row 50..60 by 30..40
  // becomes 58..68 by 34..44, past the parent's right and bottom edges at 40 and 20. The visible
  // rectangle shrinks to the point (40, 20), and the full one runs from there to (68, 44). The
  // last row lies inside and is merely shifted.
  struct SCase { Box2l boxAsk, boxVis, boxFull; } acase[] = {
    {Box2l(50, 30, 60, 40), Box2l(40, 20, 40, 20), Box2l(40, 20, 68, 44)},
    {Box2l(-20, -10, -5, -2), Box2l(8, 4, 8, 4), Box2l(-12, -6, 8, 4)},
    {Box2l(2, 2, 10, 10), Box2l(10, 6, 18, 14), Box2l(10, 6, 18, 14)},
  };
  for (const SCase &c : acase) {
    CDrawPort dpSub;
    dpParent.GetSubDrawPort(dpSub, c.boxAsk);
    EXPECT_EQ(Box2l(dpSub.dp_slVisLeft, dpSub.dp_slVisTop, dpSub.dp_slVisRight, dpSub.dp_slVisBottom), c.boxVis);
    EXPECT_EQ(Box2l(dpSub.dp_slFullLeft, dpSub.dp_slFullTop, dpSub.dp_slFullRight, dpSub.dp_slFullBottom), c.boxFull);
    EXPECT_TRUE(dpSub.IsValid());
  }
  // Coordinates near the limits of 32 bits do not wrap round.
  CDrawPort dpFar;
  // Adding the parent's left edge of 8 to 0x7FFFFFFF would overflow. The sum stops at the largest
  // 32-bit value instead of turning negative, which would put the box on the wrong side of the
  // parent.
  dpParent.GetSubDrawPort(dpFar, Box2l(0x7FFFFFF0, 0, 0x7FFFFFFF, 4));
  EXPECT_EQ(dpFar.dp_slVisLeft, 40);
  EXPECT_EQ(dpFar.dp_slFullRight, 0x7FFFFFFF);
}

// Copies pass the whole surface for a draw port that spans its canvas and
// the full rectangle otherwise, with the filter asked for.
TEST_F(DrawPorts, CopyPassesWholeSurfacesOrRectangles) {
  std::unique_ptr<CRenderCanvas> pcvBig(dp_cd->CreateRenderCanvas(1024, 768, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
  // The limits that stand for "no scissor" also mark a whole surface in a copy, so two full
  // canvases of different sizes are passed with the same box.
  const Box2l boxWhole(GFX_SCISSOR_NONE_MIN, GFX_SCISSOR_NONE_MIN, GFX_SCISSOR_NONE_MAX, GFX_SCISSOR_NONE_MAX);
  ASSERT_TRUE(dp_cd->CopyDrawPort(dp_pcv->cv_pdpDrawPort, pcvBig->cv_pdpDrawPort, FALSE));
  CDrawPort dpPart;
  // 640 x 480 is only a part of the 1024 x 768 canvas, so this source must be passed as its real
  // rectangle.
  pcvBig->cv_pdpDrawPort->GetSubDrawPort(dpPart, Box2l(0, 0, 640, 480));
  ASSERT_TRUE(dp_cd->CopyDrawPort(&dpPart, dp_pcv->cv_pdpDrawPort, TRUE));
  ASSERT_EQ(dp_cd->rd_arcCopies.size(), 2u);
  EXPECT_EQ(dp_cd->rd_arcCopies[0].rc_boxSource, boxWhole);
  EXPECT_EQ(dp_cd->rd_arcCopies[0].rc_boxTarget, boxWhole);
  EXPECT_FALSE(dp_cd->rd_arcCopies[0].rc_bFiltered);
  EXPECT_EQ(dp_cd->rd_arcCopies[1].rc_boxSource, Box2l(0, 0, 640, 480));
  EXPECT_EQ(dp_cd->rd_arcCopies[1].rc_pcvSource, pcvBig.get());
  EXPECT_TRUE(dp_cd->rd_arcCopies[1].rc_bFiltered);
  CDrawPort dpNone;
  // A draw port without a canvas is refused just like a null one; both return FALSE.
  EXPECT_FALSE(dp_cd->CopyDrawPort(&dpNone, pcvBig->cv_pdpDrawPort));
  EXPECT_FALSE(dp_cd->CopyDrawPort(nullptr, pcvBig->cv_pdpDrawPort));
}

// Two canvases of one size differ in their draw ports' checksums (the
// canvas's serial number, not its address, is folded).
TEST_F(DrawPorts, ChecksumFoldsTheCanvasSerial) {
  // Size and format equal those of the fixture's canvas, so the serial number is what tells the
  // two checksums apart.
  std::unique_ptr<CRenderCanvas> pcvOther(dp_cd->CreateRenderCanvas(64, 32, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
  EXPECT_NE(pcvOther->cv_ulSerial, dp_pcv->cv_ulSerial);
  EXPECT_NE(pcvOther->cv_pdpDrawPort->CalculateCRC(), dp_pcv->cv_pdpDrawPort->CalculateCRC());
}

// A drawing scope pops exactly what it pushed, even when begun twice.
TEST_F(DrawPorts, DrawingScopePopsOncePerPush) {
  {
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, dp_pcv->cv_pdpDrawPort, GFX_DRAW_2D | GFX_DRAW_POPHINT);
    // Of the flags passed, the scope keeps the pop hint for its later pop; GFX_DRAW_2D has done
    // its work once the projection is set.
    EXPECT_EQ(dps.dps_ulHint, (ULONG)GFX_DRAW_POPHINT);
    EXPECT_EQ(dp_cd->gd_pdpCurrent, dp_pcv->cv_pdpDrawPort);
    EXPECT_NE(dp_cd->gd_mProjection, Matrix44f::Identity());
    // Beginning again on the same scope first undoes its earlier push, so the depth stays 1 and
    // the single pop at the end of the block empties the stack.
    gfxBeginDrawingToDrawPort(dps, dp_pcv->cv_pdpDrawPort, 0);
    EXPECT_EQ(gfxGetDrawPortStackDepth(), 1);
  }
  EXPECT_EQ(gfxGetDrawPortStackDepth(), 0);
  EXPECT_EQ(dp_cd->gd_pdpCurrent, nullptr);
}

TEST(BlendTypes, TableAndLimits) {
  CCurrentDevice cd;
  struct { INDEX iType; BOOL bBlend; GfxBlend gbSrc, gbDst; } atc[] = {
    {500, FALSE, GFX_ONE, GFX_ZERO},          {-3, FALSE, GFX_ONE, GFX_ZERO},
    {501, TRUE, GFX_SRC_ALPHA, GFX_INV_SRC_ALPHA}, {502, TRUE, GFX_DST_COLOR, GFX_SRC_COLOR},
    {506, TRUE, GFX_ZERO, GFX_INV_SRC_COLOR},  {507, TRUE, GFX_ONE, GFX_INV_SRC_ALPHA},
    {900, TRUE, GFX_ONE, GFX_INV_SRC_ALPHA},
  };
  for (const auto &tc : atc) {
    // The factors are reset for each row because the device is shared by all of them. Otherwise a
    // row with blending off could show factors left by the row before.
    cd->gd_gbBlendSrc = GFX_ONE;
    cd->gd_gbBlendDst = GFX_ZERO;
    // Numbers outside the known types are accepted too: -3 ends up opaque like 500, and 900 blends
    // with the same factors as 507.
    cd->SetBlendType(tc.iType);
    EXPECT_EQ(cd->gd_bAlphaBlend, tc.bBlend) << tc.iType;
    EXPECT_EQ(cd->gd_gbBlendSrc, tc.gbSrc) << tc.iType;
    EXPECT_EQ(cd->gd_gbBlendDst, tc.gbDst) << tc.iType;
  }
}

TEST(ImmediateDrawing, BoxAndPieSlice) {
  CCurrentDevice cd;
  // A colour of 0 leaves out its part of the box, the first being the fill and the second the
  // edges. With both 0 no draw call is made.
  gfuDrawBox(Box3f(0, 0, 0, 1, 1, 1), 0, 0);
  EXPECT_TRUE(cd->rd_ardDraws.empty());
  gfuDrawBox(Box3f(0, 0, 0, 1, 1, 1), 0, 0xFF00FF00);
  ASSERT_EQ(cd->rd_ardDraws.size(), 1u);
  const SRecordedDraw &rd = cd->rd_ardDraws[0];
  EXPECT_EQ(rd.rd_gp, GFX_LINES);
  EXPECT_EQ(rd.rd_ctPrimitives, 12);
  // Corner numbers have one bit per axis, so the two ends of an edge differ in one bit, as 3 and 7
  // do. The pairs go round one face, round the opposite face, then join the two: 12 edges, 24
  // indices.
  const std::vector<UWORD> auwEdges = {0, 1, 1, 3, 3, 2, 2, 0, 4, 5, 5, 7, 7, 6, 6, 4, 0, 4, 2, 6, 1, 5, 3, 7};
  EXPECT_EQ(rd.rd_auwIndices, auwEdges);
  cd->rd_ardDraws.clear();
  gfuDrawBox(Box3f(0, 0, 0, 1, 1, 1), 0xFFFFFFFF, 0xFF00FF00);
  ASSERT_EQ(cd->rd_ardDraws.size(), 2u);
  EXPECT_EQ(cd->rd_ardDraws[0].rd_gp, GFX_TRIANGLES);
  // Six faces of two triangles with three indices each make 36.
  EXPECT_EQ(cd->rd_ardDraws[0].rd_auwIndices.size(), 36u);
  cd->rd_ardDraws.clear();
  gfuDrawPieSlice(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1), 1, 2, 0, 1, 0.5f, 0xFF0000FF);
  ASSERT_EQ(cd->rd_ardDraws.size(), 1u);
  EXPECT_EQ(cd->rd_ardDraws[0].rd_gp, GFX_QUADS);
  EXPECT_EQ(cd->rd_ardDraws[0].rd_ctPrimitives, 130);
  // 130 quads have 520 corners, each a position of three floats, or 12 bytes.
  EXPECT_EQ(cd->rd_ardDraws[0].rd_slStreamBytes, 520 * 12);
  // The angles are given in reverse here. Whatever it draws, the call must leave the shared
  // current colour white, not the slice's own.
  gfuDrawPieSlice(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1), 1, 2, 1, 0, 0.5f, 0xFF0000FF);
  EXPECT_EQ(gfu_colCurrent, 0xFFFFFFFFUL);
}

TEST(SwapBuffers, FilterSettingsAndFinish) {
  // The setting is read as decimal digits, with 1 for nearest and 2 for linear: 121 gives nearest,
  // bilinear, nearest. Digits that are too large are lowered, so 999 is stored as 222. A bare 5
  // becomes 12, while a bare 2 is kept and filters like 22.
  struct { INDEX iIn, iStored, iFilter; } atc[] = {
    {22, 22, GFX_BILINEAR_BILINEAR_LINEAR}, {121, 121, GFX_NEAREST_BILINEAR_NEAREST},
    {0, 0, GFX_NEAREST_NEAREST_NEAREST},    {5, 12, GFX_NEAREST_NEAREST_LINEAR},
    {2, 2, GFX_BILINEAR_BILINEAR_LINEAR},   {999, 222, GFX_BILINEAR_BILINEAR_LINEAR},
  };
  for (const auto &tc : atc) {
    tex_iFiltering = tc.iIn;
    texNormalizeFilterSettings();
    EXPECT_EQ(tex_iFiltering, tc.iStored) << tc.iIn;
    EXPECT_EQ(gfx_iCurrentTexFilter, tc.iFilter) << tc.iIn;
  }
  tex_iFiltering = 22;

  CCurrentDevice cd;
  CWindowCanvas wc(&cd.cd_rd, nullptr, 16, 16);
  gfx_iFinish = 7;
  gfx_iWaitVSyncs = 0;
  // The counter runs on across tests, so only its growth can be checked.
  const ULONG ulFrames = gfx_ulFrameCounter;
  cd->SwapBuffers(&wc, TRUE);
  // The value 7 is out of range and the swap itself lowers it to 3. The finish has to be recorded
  // before the end of the frame.
  EXPECT_EQ(gfx_iFinish, 3);
  ASSERT_EQ(cd->rd_astrCalls.size(), 2u);
  EXPECT_EQ(cd->rd_astrCalls[0], "Finish");
  EXPECT_EQ(cd->rd_astrCalls[1], "EndFrame");
  EXPECT_EQ(wc.wc_ctFramesPresented, 1u);
  EXPECT_EQ(gfx_ulFrameCounter, ulFrames + 1);
  // No canvas and none current: nothing happens.
  cd->SwapBuffers(nullptr, TRUE);
  EXPECT_EQ(cd->rd_astrCalls.size(), 2u);
  EXPECT_EQ(gfx_ulFrameCounter, ulFrames + 1);
  gfx_iFinish = 0;
  gfx_iWaitVSyncs = 1;
}

}  // namespace

TEST(ImmediateDrawing, TexturedStripAndPlacedShapes) {
  CCurrentDevice cd;
  gfxDrawTexturedStrip(nullptr, Vector2f(0, 0), Vector2f(10, 0), 2, Box2f(0, 0, 1, 1), 0xFF00FF00);
  ASSERT_EQ(cd->rd_ardDraws.size(), 1u);
  EXPECT_EQ(cd->rd_ardDraws[0].rd_gp, GFX_QUADS);
  EXPECT_EQ(cd->rd_ardDraws[0].rd_ctPrimitives, 1);
  EXPECT_EQ(cd->rd_ardDraws[0].rd_slStreamBytes, 48);  // four corners of three floats
  EXPECT_TRUE(cd->gd_bAlphaBlend);
  // A zero-length segment still draws without dividing by zero.
  gfxDrawTexturedStrip(nullptr, Vector2f(1, 1), Vector2f(1, 1), 2, Box2f(0, 0, 1, 1), 0xFF00FF00);
  EXPECT_EQ(cd->rd_ardDraws.size(), 2u);
  // The fill's alpha is 0x80, and the placed box draws only an opaque fill. After the fill is set
  // to 0xFF alpha the rectangle is drawn.
  SGfuShape sh = {Quaternion::Identity(), Vector3f(1, 2, 3), Vector3f(1, 1, 1), 0x80FFFFFF, 0xFFFFFFFF};
  gfuDrawPlacedBox(sh);  // not opaque: nothing
  EXPECT_EQ(cd->rd_ardDraws.size(), 2u);
  sh.sh_colFill = 0xFFFFFFFF;
  gfuDrawPlacedRectangle(sh);
  ASSERT_EQ(cd->rd_ardDraws.size(), 3u);
  EXPECT_EQ(cd->rd_ardDraws[2].rd_ctPrimitives, 2);
  // The shape was drawn at (1, 2, 3), yet the object placement is the identity again afterwards,
  // so later drawing is not moved by it.
  EXPECT_EQ(cd->gd_mObject, Matrix34f::Identity());
}

namespace {
// Keeps what a quad binds: sampler 0 and the texture coordinates.
class CQuadRecordingDevice : public CRecordingDevice {
public:
  // -1 is neither a texture index nor a BOOL value, so a test can tell that nothing was bound.
  INDEX qrd_iTexture = -1;
  BOOL qrd_bSRGB = -1;
  std::vector<Vector3f> qrd_avPos, qrd_avTex;
  std::vector<COLOR> qrd_acol;
  std::vector<Color4f> qrd_acolFloat;
  GfxUsageType qrd_gutColors = GFX_UNDEFINED;
  SLONG qrd_slColorBytes = 0;
  INDEX qrd_iColorStride = 0;
  void SetTexture(INDEX iSampler, INDEX iTexture, BOOL bSRGB) override {
    if (iSampler != 0) return;
    qrd_iTexture = iTexture;
    qrd_bSRGB = bSRGB;
  }
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    // The base class still records the stream, since the draw records with their byte counts
    // depend on it.
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    // Four elements are copied whatever slSize says, because the data may be gone after the draw.
    // This device therefore suits only streams of at least four vertices with three-float
    // positions and texture coordinates.
    if (iStream == GFU_SSI_POS) qrd_avPos.assign((const Vector3f *)pv, (const Vector3f *)pv + 4);
    if (iStream == GFU_SSI_TEX) qrd_avTex.assign((const Vector3f *)pv, (const Vector3f *)pv + 4);
    if (iStream != GFU_SSI_COL) return;
    qrd_gutColors = gut;
    qrd_slColorBytes = slSize;
    qrd_iColorStride = iStride;
    // Both colour lists are emptied first, so that after a draw just the one matching the given
    // format is filled.
    qrd_acol.clear();
    qrd_acolFloat.clear();
    if (gut == GFX_COLOR) qrd_acol.assign((const COLOR *)pv, (const COLOR *)pv + 4);
    if (gut == GFX_FLOAT4) qrd_acolFloat.assign((const Color4f *)pv, (const Color4f *)pv + 4);
  }
};
}  // namespace

TEST(ImmediateDrawing, QuadMapsItsBoxThroughTheTexture) {
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Engine");
  CGfxDevice *pgdBefore = gfx_pGfxDevice;
  GfxTestForgetTables();
  CQuadRecordingDevice qrd;
  // The global now points to a local object, so the old device must be put back before the test
  // returns.
  gfx_pGfxDevice = &qrd;
  const Vector3f av[4] = {Vector3f(0, 0, 0), Vector3f(0, 10, 0), Vector3f(10, 10, 0), Vector3f(10, 0, 0)};
  const COLOR acol[4] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
  const Box3f boxTex(0, 0, 0.25f, 1, 1, 0.75f);
  // Without a texture, whatever sampler 0 holds; the box as it is.
  gfxDrawQuad(nullptr, av, boxTex, acol);
  ASSERT_EQ(qrd.rd_ardDraws.size(), 1u);
  EXPECT_EQ(qrd.rd_ardDraws[0].rd_gp, GFX_QUADS);
  EXPECT_EQ(qrd.qrd_iTexture, -1);
  ASSERT_EQ(qrd.qrd_avTex.size(), 4u);
  // The third coordinate alternates between the box's near and far values, 0.25 and 0.75, from
  // corner to corner.
  const Vector3f avPlain[4] = {Vector3f(0, 0, 0.25f), Vector3f(0, 1, 0.75f), Vector3f(1, 1, 0.25f), Vector3f(1, 0, 0.75f)};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(qrd.qrd_avTex[i], avPlain[i]) << i;
  EXPECT_EQ(qrd.qrd_acol, std::vector<COLOR>(acol, acol + 4));
  // A texture in an atlas page: scale then offset, per axis.
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->tx_iGfxTexture = qrd.CreateTexture(4, 4, 1, FALSE, GFX_RGBA8);
  // x and y scale u and v, z and w are added afterwards. For v = 1 that gives 1 * 0.25 + 0.125 =
  // 0.375, and for u = 1 it gives 1 * 0.5 + 0.5 = 1. The third coordinate is left alone.
  ptx->tx_vUVmad = Vector4f(0.5f, 0.25f, 0.5f, 0.125f);
  gfxDrawQuad(ptx, av, boxTex, acol);
  EXPECT_EQ(qrd.qrd_iTexture, ptx->tx_iGfxTexture);
  EXPECT_FALSE(qrd.qrd_bSRGB);
  const Vector3f avMapped[4] = {Vector3f(0.5f, 0.125f, 0.25f), Vector3f(0.5f, 0.375f, 0.75f),
                                Vector3f(1, 0.375f, 0.25f), Vector3f(1, 0.125f, 0.75f)};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(qrd.qrd_avTex[i], avMapped[i]) << i;
  // The texture holds an index made by qrd, so it is let go while qrd is still the current device.
  ptx = nullptr;
  GfxTestForgetTables();
  gfx_pGfxDevice = pgdBefore;
}

// A strip across x: its width spread across the segment, u of the span
// along it and v across it, the span mapped through the texture's area.
TEST(ImmediateDrawing, TexturedStripSpansItsTexelsAlongTheSegment) {
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Engine");
  CGfxDevice *pgdBefore = gfx_pGfxDevice;
  GfxTestForgetTables();
  CQuadRecordingDevice qrd;
  gfx_pGfxDevice = &qrd;
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->tx_iGfxTexture = qrd.CreateTexture(4, 4, 1, FALSE, GFX_RGBA8);
  ptx->tx_vUVmad = Vector4f(0.5f, 0.5f, 0.5f, 0.0f);
  // The segment runs along y = 5 and the width of 3 puts its sides at 6.5 and 3.5. The span has no
  // extent in u, so all corners get 0.625 * 0.5 + 0.5 = 0.8125, while v goes from 0.375 * 0.5 =
  // 0.1875 to 0.875 * 0.5 = 0.4375.
  gfxDrawTexturedStrip(ptx, Vector2f(2, 5), Vector2f(12, 5), 3, Box2f(0.625f, 0.375f, 0.625f, 0.875f), 0x80FF0000);
  ASSERT_EQ(qrd.rd_ardDraws.size(), 1u);
  EXPECT_EQ(qrd.qrd_iTexture, ptx->tx_iGfxTexture);
  ASSERT_EQ(qrd.qrd_avPos.size(), 4u);
  const Vector3f avPos[4] = {Vector3f(2, 6.5f, 0), Vector3f(12, 6.5f, 0), Vector3f(12, 3.5f, 0), Vector3f(2, 3.5f, 0)};
  const Vector3f avTex[4] = {Vector3f(0.8125f, 0.1875f, 0), Vector3f(0.8125f, 0.1875f, 0),
                             Vector3f(0.8125f, 0.4375f, 0), Vector3f(0.8125f, 0.4375f, 0)};
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_EQ(qrd.qrd_avPos[i], avPos[i]) << i;
    EXPECT_EQ(qrd.qrd_avTex[i], avTex[i]) << i;
  }
  EXPECT_EQ(qrd.qrd_acol, std::vector<COLOR>(4, 0x80FF0000));
  EXPECT_TRUE(qrd.gd_bAlphaBlend);
  ptx = nullptr;
  GfxTestForgetTables();
  gfx_pGfxDevice = pgdBefore;
}

// On a high-precision canvas the 2D quad reads its texture as sRGB (but
// for shared-exponent texels, which are linear already); the textured quad
// of float colours never does, and leaves the blending to its caller.
TEST(ImmediateDrawing, TexturedQuadsReadSRGBOnlyWhereTheQuadIsForTheCanvas) {
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Engine");
  CGfxDevice *pgdBefore = gfx_pGfxDevice;
  GfxTestForgetTables();
  gfxClearDrawPortStack();
  {
    CQuadRecordingDevice qrd;
    gfx_pGfxDevice = &qrd;
    // The canvases are declared after the device in this block, so they are destroyed before it.
    std::unique_ptr<CRenderCanvas> pcvHDR(qrd.CreateRenderCanvas(8, 8, FALSE, GFX_RGBA16F, GFX_DMAIN, 1));
    std::unique_ptr<CRenderCanvas> pcvLDR(qrd.CreateRenderCanvas(8, 8, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->tx_iGfxTexture = qrd.CreateTexture(4, 4, 1, FALSE, GFX_RGBA8);
    ptx->tx_vUVmad = Vector4f(0.5f, 0.25f, 0.5f, 0.125f);
    const Vector3f av[4] = {Vector3f(0, 0, 0), Vector3f(0, 10, 0), Vector3f(10, 10, 0), Vector3f(10, 0, 0)};
    const Box3f boxTex(0, 0, 0.25f, 1, 1, 0.75f);
    const COLOR acol[4] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};

    const struct {
      CRenderCanvas *pcv;
      TexFormat tf;
      BOOL bSRGB;
    } aCases[] = {{pcvHDR.get(), TXF_RGBA8, TRUE}, {pcvHDR.get(), TXF_RGBE8, FALSE}, {pcvLDR.get(), TXF_RGBA8, FALSE}};
    for (const auto &c : aCases) {
      qrd.SetDrawPort(c.pcv->cv_pdpDrawPort, 0);
      // Only the format noted in the texture changes; the device texture stays the same. The sRGB
      // choice thus follows from that field and the current canvas.
      ptx->tx_eFormat = c.tf;
      gfxDrawQuad(ptx, av, boxTex, acol);
      EXPECT_EQ(qrd.qrd_iTexture, ptx->tx_iGfxTexture) << c.tf;
      EXPECT_EQ(qrd.qrd_bSRGB, c.bSRGB) << c.tf;
    }

    // The float-colour quad on the high-precision canvas: no sRGB reading,
    // the box mapped like the 2D quad's, the colours as four floats.
    qrd.SetDrawPort(pcvHDR->cv_pdpDrawPort, 0);
    ptx->tx_eFormat = TXF_RGBA8;
    // Blending is switched off first, so the check below would show it if the quad turned it on.
    qrd.SetBlendType(GFU_BT_OPAQUE);
    const size_t ctDraws = qrd.rd_ardDraws.size();
    const Color4f acolFloat[4] = {Color4f(1, 0, 0, 1), Color4f(0, 1, 0, 0.5f), Color4f(0, 0, 1, 0.25f),
                                  Color4f(2, 2, 2, 0)};
    gfuDrawTexturedQuad(ptx, av, boxTex, acolFloat);
    ASSERT_EQ(qrd.rd_ardDraws.size(), ctDraws + 1);
    EXPECT_EQ(qrd.rd_ardDraws.back().rd_gp, GFX_QUADS);
    EXPECT_EQ(qrd.rd_ardDraws.back().rd_ctPrimitives, 1);
    EXPECT_EQ(qrd.qrd_iTexture, ptx->tx_iGfxTexture);
    EXPECT_FALSE(qrd.qrd_bSRGB);
    EXPECT_FALSE(qrd.gd_bAlphaBlend);
    const Vector3f avMapped[4] = {Vector3f(0.5f, 0.125f, 0.25f), Vector3f(0.5f, 0.375f, 0.75f),
                                  Vector3f(1, 0.375f, 0.25f), Vector3f(1, 0.125f, 0.75f)};
    ASSERT_EQ(qrd.qrd_avTex.size(), 4u);
    for (INDEX i = 0; i < 4; i++) EXPECT_EQ(qrd.qrd_avTex[i], avMapped[i]) << i;
    EXPECT_EQ(qrd.qrd_gutColors, GFX_FLOAT4);
    // Four colours of four floats, 16 bytes each.
    EXPECT_EQ(qrd.qrd_slColorBytes, 64);
    EXPECT_EQ(qrd.qrd_iColorStride, 16);
    EXPECT_EQ(qrd.qrd_acolFloat, std::vector<Color4f>(acolFloat, acolFloat + 4));
    // Without a texture, whatever sampler 0 holds, and the box as it is.
    qrd.qrd_iTexture = -1;
    gfuDrawTexturedQuad(nullptr, av, boxTex, acolFloat);
    EXPECT_EQ(qrd.qrd_iTexture, -1);
    EXPECT_EQ(qrd.qrd_avTex[1], Vector3f(0, 1, 0.75f));
    qrd.SetDrawPort(nullptr, 0);
    ptx = nullptr;
    GfxTestForgetTables();
  }
  gfxClearDrawPortStack();
  gfx_pGfxDevice = pgdBefore;
}

TEST_F(DrawPorts, FittingToAnAspectRatioKeepsTheLargestCentredRectangle) {
  // The draw port is 64 x 32 (ratio 2).
  const struct {
    // The side that is too long is shortened, rounded, and centred with an integer division. For
    // 16:9 the width is 32 * 1.778 = 56.9, so 57, and the offset (64 - 57) / 2 is 3, giving 3..60.
    // For 3 the height is 21 and the offset (32 - 21) / 2 is 5, giving 5..26.
    FLOAT fRatio;
    Box2l boxFull;
  } acase[] = {
    {4.0f / 3.0f, Box2l(10, 0, 53, 32)},  // width 42.67 + 0.5 truncated, offset (64 - 43) / 2
    {16.0f / 9.0f, Box2l(3, 0, 60, 32)},
    {4.0f, Box2l(0, 8, 64, 24)},          // height 64 / 4 + 0.5 truncated
    {3.0f, Box2l(0, 5, 64, 26)},
    {2.0f, Box2l(0, 0, 64, 32)},          // its own ratio
    {2.0019f, Box2l(0, 0, 64, 32)},       // within 0.1%
    {2.003f, Box2l(0, 0, 64, 32)},        // 31.95 rows round to the whole height
    {0.0009f, Box2l(0, 0, 64, 32)},       // too small to mean anything
    {std::numeric_limits<FLOAT>::quiet_NaN(), Box2l(0, 0, 64, 32)},
  };
  for (const auto &c : acase) {
    CDrawPort dp = *dp_pcv->cv_pdpDrawPort;
    // The draw port is changed in place and returned by reference, which allows the chained call
    // further down.
    EXPECT_EQ(&dp.FitToAspectRatio(c.fRatio), &dp);
    EXPECT_EQ(Box2l(dp.dp_slFullLeft, dp.dp_slFullTop, dp.dp_slFullRight, dp.dp_slFullBottom), c.boxFull) << c.fRatio;
    EXPECT_EQ(Box2l(dp.dp_slVisLeft, dp.dp_slVisTop, dp.dp_slVisRight, dp.dp_slVisBottom), c.boxFull) << c.fRatio;
    EXPECT_EQ(dp.dp_pcvCanvas, dp_pcv.get());
  }
  // A draw port inside another: the rectangle is its own, moved with it.
  CDrawPort dp;
  // The inner draw port is 32 x 32. Ratio 2 needs 16 rows, centred at (32 - 16) / 2 = 8, and the
  // left edge stays at 16 instead of going back to the canvas's corner.
  dp_pcv->cv_pdpDrawPort->GetSubDrawPort(dp, Box2l(16, 0, 48, 32)).FitToAspectRatio(2.0f);
  EXPECT_EQ(Box2l(dp.dp_slFullLeft, dp.dp_slFullTop, dp.dp_slFullRight, dp.dp_slFullBottom), Box2l(16, 8, 48, 24));
}

// The safe area is a saved fraction that users type: what the menus and the
// HUD read stays within [GFX_MIN_SAFE_AREA, 1], the default and NaN giving 1.
TEST(SafeArea, ReadsWithinTheScreen) {
  extern FLOAT gfx_fSafeAreaX, gfx_fSafeAreaY;
  const FLOAT fSavedX = gfx_fSafeAreaX, fSavedY = gfx_fSafeAreaY;
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // Values that are not finite read as 1 whatever their sign, so minus infinity gives the whole
  // screen while -3 gives the lower bound. Clamping alone would send both to the lower bound.
  struct SCase {
    FLOAT c_fSet, c_fRead;
  } const acCases[] = {
    {1.0f, 1.0f}, {0.9f, 0.9f}, {GFX_MIN_SAFE_AREA, GFX_MIN_SAFE_AREA}, {0.0f, GFX_MIN_SAFE_AREA},
    {-3.0f, GFX_MIN_SAFE_AREA}, {2.0f, 1.0f}, {std::numeric_limits<FLOAT>::quiet_NaN(), 1.0f},
    {fInf, 1.0f}, {-fInf, 1.0f},
  };
  for (const SCase &c : acCases) {
    gfx_fSafeAreaX = c.c_fSet;
    gfx_fSafeAreaY = c.c_fSet;
    EXPECT_FLOAT_EQ(gfxGetSafeAreaX(), c.c_fRead) << c.c_fSet;
    EXPECT_FLOAT_EQ(gfxGetSafeAreaY(), c.c_fRead) << c.c_fSet;
  }
  // The fractions are global settings, so the values found at the start are put back for the tests
  // that follow.
  gfx_fSafeAreaX = fSavedX;
  gfx_fSafeAreaY = fSavedY;
}
