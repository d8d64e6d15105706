// Immediate drawing through the simple shader: the geometry, layouts and
// constants each call hands the device.
#include "Engine/Rendering/Tests/Drawing/DrawingTestDevice.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Shaders/Simple/SimpleShaderPrograms.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Rotation.h"

namespace {

// Calls the immediate drawing functions on the fixture's recording device dt_dev and compares what
// it kept: texture uploads, draws in the order of the calls, sampler states and shader constants.
// The stipple pattern and the tables of simple programs are globals that outlive a test, so the
// tests that depend on them first bring them to a known state. Tests that alter the view, the
// canvas or a table entry save the old value and put it back. The last two tests load and delete
// the simple programs themselves.
TEST_F(DrawingTest, StipplePatternFillsTheTextureFromTheTopBitAndUploadsOnlyOnChange) {
  // The pattern kept from an earlier test may be this test's: start from
  // another one.
  gfuSetLineStipple(0x00000001UL);
  // The call above uploads only if the kept pattern differed, so its record is dropped here; the
  // running counter is compared by difference instead.
  dt_dev.dtd_aauwUploads.clear();
  const INDEX ctBefore = gfuGetStippleUploadCount();
  // Read from the top bit, 0xF0F0F0F0 is four bits on, four off, four times over. The second,
  // equal call must add no upload.
  gfuSetLineStipple(0xF0F0F0F0UL);
  gfuSetLineStipple(0xF0F0F0F0UL);
  ASSERT_EQ(dt_dev.dtd_aauwUploads.size(), 1u);
  EXPECT_EQ(gfuGetStippleUploadCount() - ctBefore, 1);
  for (INDEX i = 0; i < 32; i++) {
    // Texel 2 gives 2 / 4 = 0, even and lit; texel 5 gives 5 / 4 = 1, odd and dark.
    EXPECT_EQ(dt_dev.dtd_aauwUploads[0][(size_t)i], (i / 4) % 2 == 0 ? 0xFFFF : 0x0000) << i;
  }
  // Bound point sampled and repeating.
  EXPECT_EQ(dt_dev.rd_arsSamplers[0].rs_iTexture, dt_dev.gd_iLineStippleTexture);
  // Without filtering a texel is either on or off, never a grey between neighbours, and repeating
  // lets coordinates beyond 1 start the 32 bits again.
  EXPECT_EQ(dt_dev.rd_arsSamplers[0].rs_gtf, GFX_NEAREST_NEAREST_NONE);
  EXPECT_EQ(dt_dev.rd_arsSamplers[0].rs_gtwU, GFX_REPEAT);
  // One lit bit settles the direction: the top bit lands in texel 0, while filling from the low
  // end would put it in texel 31.
  gfuSetLineStipple(0x80000000UL);
  ASSERT_EQ(dt_dev.dtd_aauwUploads.size(), 2u);
  EXPECT_EQ(dt_dev.dtd_aauwUploads[1][0], 0xFFFF);
  EXPECT_EQ(dt_dev.dtd_aauwUploads[1][1], 0x0000);
}

TEST_F(DrawingTest, StippledLineRunsOnePatternBitPerPixelOfItsLongerAxis) {
  // The line spans 64 pixels in x and 20 in y, so x sets the length of the pattern.
  gfuDrawLine(Vector3f(10, 10, 0), Vector3f(74, 30, 0), 0xFFFFFFFFUL, 0xF0F0F0F0UL);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 1u);
  // Read only before the next draw is recorded, as a growing list may move its entries.
  const SDrawingTestDraw &d = dt_dev.dtd_adDraws[0];
  EXPECT_EQ(d.dtd_gp, GFX_LINES);
  EXPECT_EQ(d.dtd_ctPrimitives, 1);
  EXPECT_EQ(d.dtd_gssLayout, GFU_SHD_POS_TEX);
  ASSERT_EQ(d.dtd_avTexCoords.size(), 2u);
  EXPECT_FLOAT_EQ(d.dtd_avTexCoords[0].x, 0.0f);
  EXPECT_FLOAT_EQ(d.dtd_avTexCoords[1].x, 2.0f);  // 64 pixels / 32
  // A solid line reads no texture.
  gfuDrawLine(Vector3f(0, 0, 0), Vector3f(5, 5, 0), 0xFF00FF00UL, GFU_STIPPLE_SOLID);
  EXPECT_EQ(dt_dev.dtd_adDraws[1].dtd_gssLayout, GFU_SHD_POS);
  EXPECT_EQ(dt_dev.dtd_adDraws[1].dtd_colConstant, 0xFF00FF00UL);
}

TEST_F(DrawingTest, RectangleIsAnOutlineOfFourSegments) {
  gfxDrawRectangle(Box3f(10, 10, 0, 20, 15, 0), 0xFFFF0000UL, GFU_STIPPLE_SOLID);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 1u);
  const SDrawingTestDraw &d = dt_dev.dtd_adDraws[0];
  // A strip of four segments needs five points, so the last one repeats the first to close the
  // outline.
  EXPECT_EQ(d.dtd_gp, GFX_LINESTRIP);
  EXPECT_EQ(d.dtd_ctPrimitives, 4);
  const Vector3f av[5] = {Vector3f(10, 10, 0), Vector3f(20, 10, 0), Vector3f(20, 15, 0), Vector3f(10, 15, 0),
                          Vector3f(10, 10, 0)};
  ASSERT_EQ(d.dtd_avPositions.size(), 5u);
  for (INDEX i = 0; i < 5; i++) EXPECT_EQ(d.dtd_avPositions[(size_t)i], av[i]) << i;
  // Stippled, the coordinates run over the longer side and back.
  gfxDrawRectangle(Box3f(10, 10, 0, 74.9f, 15, 0), 0xFFFF0000UL, 0xF0F0F0F0UL);
  // The box is 64.9 wide and 5 high. The expected 2 is 64 / 32, so the fraction of a pixel is
  // dropped; the short sides run through the same range as the long ones.
  const SDrawingTestDraw &ds = dt_dev.dtd_adDraws[1];
  ASSERT_EQ(ds.dtd_avTexCoords.size(), 5u);
  const FLOAT afU[5] = {0, 2, 0, 2, 0};
  for (INDEX i = 0; i < 5; i++) EXPECT_FLOAT_EQ(ds.dtd_avTexCoords[(size_t)i].x, afU[i]) << i;
}

TEST_F(DrawingTest, ThickLineIsOnePointOfItsSizeAndNothingWhenTiny) {
  // Neither a size just above zero nor zero itself may reach the device, so the visible point
  // below is draw 0.
  gfxDrawThickLine(Vector3f(5, 5, 0), 0xFFFFFFFFUL, 0.0001f);
  gfxDrawThickLine(Vector3f(5, 5, 0), 0xFFFFFFFFUL, 0.0f);
  EXPECT_TRUE(dt_dev.dtd_adDraws.empty());
  gfxDrawThickLine(Vector3f(5, 6, 0), 0xFF123456UL, 3.0f);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 1u);
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_gp, GFX_POINTS);
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_ctPrimitives, 1);
  EXPECT_FLOAT_EQ(dt_dev.dtd_adDraws[0].dtd_fPointSize, 3.0f);
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_avPositions, std::vector<Vector3f>{Vector3f(5, 6, 0)});
}

TEST_F(DrawingTest, ATriangleIsOneDrawOfThreePositionsWithCullingOffOnlyWhenDoubleSided) {
  // A known culling mode lets the one-sided triangle show that it keeps the mode and the
  // double-sided one that it restores it.
  dt_dev.SetCullFace(GFX_BACK);
  gfuDrawTriangle(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), 0x8000FF00UL, FALSE);
  gfuDrawTriangle(Vector3f(0, 0, 1), Vector3f(1, 0, 1), Vector3f(0, 1, 1), 0xFF0000FFUL, TRUE);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 2u);
  for (const SDrawingTestDraw &d : dt_dev.dtd_adDraws) {
    EXPECT_EQ(d.dtd_gp, GFX_TRIANGLES);
    EXPECT_EQ(d.dtd_ctPrimitives, 1);
    EXPECT_EQ(d.dtd_gssLayout, GFU_SHD_POS);
    EXPECT_EQ(d.dtd_avPositions.size(), 3u);
  }
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_colConstant, 0x8000FF00UL);
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_gpfCull, GFX_BACK);
  EXPECT_EQ(dt_dev.dtd_adDraws[1].dtd_avPositions[2], Vector3f(0, 1, 1));
  // This is the mode recorded at the moment of the draw; the device's own field, checked last,
  // shows the mode left afterwards.
  EXPECT_EQ(dt_dev.dtd_adDraws[1].dtd_gpfCull, GFX_NONE);
  // Culling is back as it was.
  EXPECT_EQ(dt_dev.gd_gpfCullFace, GFX_BACK);
}

TEST_F(DrawingTest, GizmoStatesWriteAndTestDepthWithoutBlendingAndTheViewerComesFromTheView) {
  // Depth writing, depth testing and blending start the opposite way round, so the checks cannot
  // pass on states that were already right.
  dt_dev.DisableDepthWrite();
  dt_dev.DisableDepthTest();
  dt_dev.EnableAlphaBlend();
  dt_dev.EnableAlphaTest(FALSE);
  gfuSetGizmoRenderStates();
  EXPECT_TRUE(dt_dev.gd_bDepthWrite);
  EXPECT_TRUE(dt_dev.gd_bDepthTest);
  EXPECT_FALSE(dt_dev.gd_bAlphaBlend);
  EXPECT_FALSE(dt_dev.gd_bAlphaTest);
  // A viewer at (1, 2, 3) turned a quarter about z: its up axis is world -x.
  const Matrix33f mViewer = mthAxisAngleToMatrix(0, 0, 1, 1.5707964f);
  const Matrix34f mSaved = dt_dev.gd_mView;
  // The view matrix takes the world to the viewer, so the viewer's placement goes in inverted, and
  // the getters have to undo that to give (1, 2, 3) again.
  dt_dev.SetViewPlacement(mthInvertRigidMatrix(Matrix34f(mViewer, Vector3f(1, 2, 3))));
  const Vector3f vPos = gfuGetViewerPosition();
  const Vector3f vUp = gfuGetViewerUpAxis();
  dt_dev.SetViewPlacement(mSaved);
  EXPECT_NEAR(vPos.x, 1.0f, 1e-5f);
  EXPECT_NEAR(vPos.y, 2.0f, 1e-5f);
  EXPECT_NEAR(vPos.z, 3.0f, 1e-5f);
  // The turn takes the y axis (0, 1, 0) to (-1, 0, 0); the tolerance absorbs the rounding of the
  // rotation and of the two inversions.
  EXPECT_NEAR(vUp.x, -1.0f, 1e-5f);
  EXPECT_NEAR(vUp.y, 0.0f, 1e-5f);
  EXPECT_NEAR(vUp.z, 0.0f, 1e-5f);
}

TEST_F(DrawingTest, SimpleQuadTakesItsCornerColoursAndAnyFourCorners) {
  gfuDrawSimpleQuad(Box3f(1, 2, 3, 4, 5, 6), 0xFF000001UL, 0xFF000002UL, 0xFF000003UL, 0xFF000004UL);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 1u);
  const SDrawingTestDraw &d = dt_dev.dtd_adDraws[0];
  EXPECT_EQ(d.dtd_gp, GFX_QUADS);
  EXPECT_EQ(d.dtd_gssLayout, GFU_SHD_POS_COL);
  // Depth goes with x: both corners at x = 1 have z = 3 and both at x = 4 have z = 6, so the quad
  // leans instead of lying flat.
  const std::vector<Vector3f> av = {Vector3f(1, 2, 3), Vector3f(1, 5, 3), Vector3f(4, 5, 6), Vector3f(4, 2, 6)};
  EXPECT_EQ(d.dtd_avPositions, av);
  // (x0, y0), (x0, y1), (x1, y1), (x1, y0).
  const std::vector<COLOR> acol = {0xFF000001UL, 0xFF000003UL, 0xFF000004UL, 0xFF000002UL};
  EXPECT_EQ(d.dtd_acolColors, acol);
  // Four corners of any shape, in the order given.
  const Vector3f avWedge[4] = {Vector3f(0, 0, 0), Vector3f(2, 8, 0), Vector3f(9, 8, 0), Vector3f(5, 0, 0)};
  const COLOR acolWedge[4] = {0xFF0000AAUL, 0xFF0000BBUL, 0xFF0000CCUL, 0xFF0000DDUL};
  gfuDrawSimpleQuad(avWedge, acolWedge);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 2u);
  const SDrawingTestDraw &dWedge = dt_dev.dtd_adDraws[1];
  EXPECT_EQ(dWedge.dtd_gssLayout, GFU_SHD_POS_COL);
  EXPECT_EQ(dWedge.dtd_avPositions, std::vector<Vector3f>(avWedge, avWedge + 4));
  EXPECT_EQ(dWedge.dtd_acolColors, std::vector<COLOR>(acolWedge, acolWedge + 4));
}

TEST_F(DrawingTest, TexturedQuadOfNegativeWidthMirrorsInPlace) {
  // The position is the centre: 50 - 10 / 2 = 45 and 20 - 4 / 2 = 18 give the first corner. The
  // angle is in radians.
  gfxDrawTexturedQuad(nullptr, Vector2f(50, 20), 10, 4, 0, 0xFFFFFFFFUL);
  gfxDrawTexturedQuad(nullptr, Vector2f(50, 20), -10, 4, 0, 0xFFFFFFFFUL);
  gfxDrawTexturedQuad(nullptr, Vector2f(50, 20), 10, 4, 3.14159265f / 2, 0xFFFFFFFFUL);
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 3u);
  const SDrawingTestDraw &dPlain = dt_dev.dtd_adDraws[0], &dMirror = dt_dev.dtd_adDraws[1];
  EXPECT_EQ(dPlain.dtd_avPositions, dMirror.dtd_avPositions);
  const std::vector<Vector3f> av = {Vector3f(45, 18, 0), Vector3f(45, 22, 0), Vector3f(55, 22, 0), Vector3f(55, 18, 0)};
  EXPECT_EQ(dPlain.dtd_avPositions, av);
  for (INDEX i = 0; i < 4; i++) {
    // Only u is reversed. The corners keep their places and order, so the winding of the quad does
    // not change with the sign of the width.
    EXPECT_FLOAT_EQ(dMirror.dtd_avTexCoords[(size_t)i].x, 1.0f - dPlain.dtd_avTexCoords[(size_t)i].x) << i;
    EXPECT_FLOAT_EQ(dMirror.dtd_avTexCoords[(size_t)i].y, dPlain.dtd_avTexCoords[(size_t)i].y) << i;
  }
  EXPECT_FLOAT_EQ(dPlain.dtd_avTexCoords[0].x, 0.0f);
  EXPECT_FLOAT_EQ(dPlain.dtd_avTexCoords[2].x, 1.0f);
  // A quarter turn: the corner (-5, -2) goes to (2, -5) about the centre.
  const Vector3f vTurned = dt_dev.dtd_adDraws[2].dtd_avPositions[0];
  // Added to the centre (50, 20), the turned corner (2, -5) is (52, 15).
  EXPECT_NEAR(vTurned.x, 52.0f, 1e-4f);
  EXPECT_NEAR(vTurned.y, 15.0f, 1e-4f);
}

// The exposure the simple vertex program scales colours by (register c4.y).
FLOAT ExposureOfSimpleShader(CDrawingTestDevice &dev) {
  // Setting a layout writes the constants, so the value returned belongs to the blending and
  // canvas in force at this call.
  gfuSetSimpleShader(GFU_SHD_POS);
  // A register holds four floats, which puts c4.y at index 17.
  return dev.rd_afVertexConstants[4 * 4 + 1];
}

TEST_F(DrawingTest, TheLayoutsRunFromMinToMaxAndAnyOtherDrawsPositionsOnly) {
  // The loop below walks the enumeration by number, so its two ends are pinned here at compile
  // time.
  static_assert(GFU_SIMPSHAD_MIN == GFU_SHD_POS && GFU_SIMPSHAD_MAX == GFU_SHD_POS_TEX_COL);
  for (INDEX i = GFU_SIMPSHAD_MIN; i <= GFU_SIMPSHAD_MAX; i++) {
    gfuSetSimpleShader((GfuSimpleShader)i);
    EXPECT_EQ(gfu_gssCurrentLayout, i);
  }
  // The loop above ends on GFU_SIMPSHAD_MAX, so the first value outside the range has to bring
  // about a real change to GFU_SHD_POS.
  for (INDEX i : {GFU_SIMPSHAD_MIN - 1, GFU_SIMPSHAD_MAX + 1}) {
    gfuSetSimpleShader((GfuSimpleShader)i);
    EXPECT_EQ(gfu_gssCurrentLayout, GFU_SHD_POS) << i;
  }
}

TEST_F(DrawingTest, HighPrecisionCanvasScalesAdditiveBlendingOnly) {
  CRenderCanvas *prc = dt_dev.CreateRenderCanvas(16, 16, FALSE, GFX_RGBA16F, GFX_FORMAT_NONE, 1);
  // Stops before the current canvas and the view's scale are changed, so a failure here leaves
  // nothing to put back.
  ASSERT_NE(prc, nullptr);
  CCanvas *pcvOld = dt_dev.gd_pcvCurrent;
  dt_dev.gd_pcvCurrent = prc;
  CViewRenCmd &vrc = renGetCurrentView();
  const FLOAT fOldScale = vrc.vrc_fHDROutputScale;
  // A scale other than 1 tells the scaled colours from the unscaled ones.
  vrc.vrc_fHDROutputScale = 0.25f;
  // The expectations are multiples of this value, so the test need not know what the exposure is.
  const FLOAT fExposure = dt_dev.GetHDRExposureScale();
  dt_dev.SetBlendType(GFU_BT_ADD);
  EXPECT_FLOAT_EQ(ExposureOfSimpleShader(dt_dev), fExposure * 0.25f);
  dt_dev.EnableAlphaBlend();
  // Here the drawn colour multiplies what the canvas already holds instead of adding light to it,
  // so the output scale stays out and only the exposure remains.
  dt_dev.SetBlendFunction(GFX_DST_COLOR, GFX_ZERO);
  EXPECT_FLOAT_EQ(ExposureOfSimpleShader(dt_dev), fExposure);
  dt_dev.SetBlendFunction(GFX_ONE, GFX_INV_SRC_COLOR);
  EXPECT_FLOAT_EQ(ExposureOfSimpleShader(dt_dev), fExposure);
  // An ordinary canvas keeps the colours as given.
  dt_dev.gd_pcvCurrent = pcvOld;
  dt_dev.SetBlendType(GFU_BT_ADD);
  EXPECT_FLOAT_EQ(ExposureOfSimpleShader(dt_dev), 1.0f);
  vrc.vrc_fHDROutputScale = fOldScale;
  // Deleted after the old canvas became current again, so the device does not keep a pointer to a
  // deleted one.
  dt_dev.DeleteCanvas(prc);
}

TEST_F(DrawingTest, SimpleProgramsAreMadeOnTheGLDeviceOnly) {
  shaRegisterEngineSources();
  // Programs left by an earlier test would make the checks for 0 below meaningless.
  shaDeleteSimplePrograms(&dt_dev);
  gfx_gaCurrentAPI = GFX_API_SWR;
  gfuLoadSimpleShaders();
  for (INDEX i = 0; i < GFU_PRG_COUNT; i++) {
    EXPECT_EQ(gfu_aiSimpleVertexPrograms[i], 0);
    EXPECT_EQ(gfu_aiSimplePixelPrograms[i], 0);
  }
  // Nothing but the API changes between the two loads, so it alone decides whether programs are
  // made.
  gfx_gaCurrentAPI = GFX_API_OGL;
  gfuLoadSimpleShaders();
  for (INDEX i = 0; i < GFU_PRG_COUNT; i++) {
    EXPECT_NE(gfu_aiSimpleVertexPrograms[i], 0);
    EXPECT_NE(gfu_aiSimplePixelPrograms[i], 0);
  }
  shaDeleteSimplePrograms(&dt_dev);
}

// Only an RGBE texture pays for the decoding pixel program; the white
// default texture of the untextured layouts needs no sampling at all.
TEST_F(DrawingTest, EachLayoutBindsTheLightestPixelProgramThatGivesItsPixels) {
  shaRegisterEngineSources();
  shaDeleteSimplePrograms(&dt_dev);
  gfx_gaCurrentAPI = GFX_API_OGL;
  gfuLoadSimpleShaders();
  // The two textures differ only in format, so a different pixel program can only come from that.
  const INDEX iPlainTexture = dt_dev.CreateTexture(4, 4, 1, FALSE, GFX_RGBA8);
  const INDEX iRGBETexture = dt_dev.CreateTexture(4, 4, 1, FALSE, GFX_RGBE8);
  struct SCase {
    GfuSimpleShader gss;
    INDEX iTexture;
    GfuSimpleProgram gspPixel;
    FLOAT fUnpack;
  };
  // The first row binds an RGBE texture under a layout without coordinates and still expects the
  // flat program: the format counts only where the texture is read. The first pixel constant is 1
  // for decoding and -1 otherwise.
  const SCase ac[] = {
    {GFU_SHD_POS, iRGBETexture, GFU_PRG_FLAT, -1.0f},
    {GFU_SHD_POS_COL, iPlainTexture, GFU_PRG_FLAT, -1.0f},
    {GFU_SHD_POS_TEX, iPlainTexture, GFU_PRG_TEXTURED, -1.0f},
    {GFU_SHD_POS_TEX_COL, iPlainTexture, GFU_PRG_TEXTURED, -1.0f},
    {GFU_SHD_POS_TEX, iRGBETexture, GFU_PRG_RGBE, 1.0f},
    {GFU_SHD_POS_TEX_COL, iRGBETexture, GFU_PRG_RGBE, 1.0f},
  };
  // What the layouts read the bound texture's format from.
  const INDEX iBoundBefore = dt_dev.gd_aiBoundTextures[0];
  for (const SCase &c : ac) {
    // Written straight into the slot, so the choice of program rests on this entry alone.
    dt_dev.gd_aiBoundTextures[0] = c.iTexture;
    gfuSetSimpleShader(c.gss);
    // The vertex program is the same for all four layouts; only the pixel program varies.
    EXPECT_EQ(dt_dev.gd_iVertexProgram, gfu_aiSimpleVertexPrograms[GFU_PRG_SIMPLE]) << c.gss;
    EXPECT_EQ(dt_dev.gd_iPixelProgram, gfu_aiSimplePixelPrograms[c.gspPixel]) << c.gss;
    EXPECT_FLOAT_EQ(dt_dev.rd_afPixelConstants[0], c.fUnpack) << c.gss;
  }
  // The lighter programs are distinct; a device that made only the simple
  // pair draws every layout with it.
  EXPECT_NE(gfu_aiSimplePixelPrograms[GFU_PRG_FLAT], gfu_aiSimplePixelPrograms[GFU_PRG_SIMPLE]);
  EXPECT_NE(gfu_aiSimplePixelPrograms[GFU_PRG_TEXTURED], gfu_aiSimplePixelPrograms[GFU_PRG_SIMPLE]);
  EXPECT_NE(gfu_aiSimplePixelPrograms[GFU_PRG_RGBE], gfu_aiSimplePixelPrograms[GFU_PRG_SIMPLE]);
  const INDEX iFlat = gfu_aiSimplePixelPrograms[GFU_PRG_FLAT];
  // A 0 in the table means the program was not made. The number is kept in iFlat and put back, so
  // that the deletion at the end finds it again.
  gfu_aiSimplePixelPrograms[GFU_PRG_FLAT] = 0;
  gfuSetSimpleShader(GFU_SHD_POS);
  EXPECT_EQ(dt_dev.gd_iPixelProgram, gfu_aiSimplePixelPrograms[GFU_PRG_SIMPLE]);
  gfu_aiSimplePixelPrograms[GFU_PRG_FLAT] = iFlat;
  const INDEX iRGBE = gfu_aiSimplePixelPrograms[GFU_PRG_RGBE];
  // The general program has to step in for RGBE textures too, not just for flat colours.
  gfu_aiSimplePixelPrograms[GFU_PRG_RGBE] = 0;
  dt_dev.gd_aiBoundTextures[0] = iRGBETexture;
  gfuSetSimpleShader(GFU_SHD_POS_TEX);
  EXPECT_EQ(dt_dev.gd_iPixelProgram, gfu_aiSimplePixelPrograms[GFU_PRG_SIMPLE]);
  gfu_aiSimplePixelPrograms[GFU_PRG_RGBE] = iRGBE;
  // The old binding returns before the textures are deleted, or the slot would name a deleted one.
  dt_dev.gd_aiBoundTextures[0] = iBoundBefore;
  shaDeleteSimplePrograms(&dt_dev);
  dt_dev.DeleteTexture(iPlainTexture);
  dt_dev.DeleteTexture(iRGBETexture);
}

}  // namespace
