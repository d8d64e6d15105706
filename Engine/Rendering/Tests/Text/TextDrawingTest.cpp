// Text drawing: batches of quads, shadows and their alpha, glyphs drawn
// without size, line feeds, labels and texts in a box, and the font's
// sampling.

#include "Engine/Rendering/Tests/Text/TextTestFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Debug/Config/DebugConfig.h"
#include <cmath>
#include <string>

namespace {

// Checks text drawing by what reaches a recording device: the quads, colours and sampler states,
// not pixels. The tests share the fixture's device tf_rd, font instance tf_fi, font tf_pfnt and
// canvas tf_pcv. Draws pile up in tf_rd.trd_adDraws, one record per batch, so a test clears it
// before it measures a further call. A quad has four corners in a row, so quad n starts at index
// 4n of its record, and its bottom-left corner is 4n + 1.
class TextDrawing : public TextFixture {};

TEST_F(TextDrawing, AlignmentsAreShownByTheirTexts) {
  struct SCase {
    const char *strType;
    SLONG slValue;
    const char *strText;
  } const aCases[] = {
    {"ETextAlignHorizontal", GFU_TEXTALIGN_LEFT, "Left"}, {"ETextAlignHorizontal", GFU_TEXTALIGN_RIGHT, "Right"},
    {"ETextAlignHorizontal", GFU_TEXTALIGN_CENTER, "Center"}, {"ETextAlignVertical", GFU_TEXTALIGN_TOP, "Top"},
    {"ETextAlignVertical", GFU_TEXTALIGN_BOTTOM, "Bottom"},   {"ETextAlignVertical", GFU_TEXTALIGN_MIDDLE, "Middle"},
  };
  for (const SCase &c : aCases) {
    EXPECT_STREQ(mdGetEnumValueName(IDENT(c.strType), c.slValue).ConstData(), c.strText) << c.strType;
    // Preset because a failed EXPECT_TRUE does not end the test, and the comparison after it would
    // otherwise read an unset value.
    SLONG slFound = -1;
    EXPECT_TRUE(mdFindEnumValueByText(IDENT(c.strType), c.strText, slFound)) << c.strText;
    EXPECT_EQ(slFound, c.slValue) << c.strText;
  }
}

TEST_F(TextDrawing, LongTextsDrawInBatchesOf256Quads) {
  const std::string str(300, 'a');
  gfxDrawText3D(str.c_str(), Vector3f(0, 0, 0), 0xFFFFFFFF);
  // 300 glyphs without a shadow are 300 quads: a full batch of 256, then the remaining 44.
  ASSERT_EQ(tf_rd.trd_adDraws.size(), 2u);
  EXPECT_EQ(tf_rd.trd_adDraws[0].d_ctQuads, 256);
  EXPECT_EQ(tf_rd.trd_adDraws[1].d_ctQuads, 44);
  EXPECT_EQ(tf_rd.trd_adDraws[1].d_avPositions.size(), 44u * 4u);
  // A shadow distance of 0 makes no shadow, whatever the direction.
  tf_fi.SetShadowDirection(45.0f);
  tf_rd.trd_adDraws.clear();
  gfxDrawText3D(str.c_str(), Vector3f(0, 0, 0), 0xFFFFFFFF);
  EXPECT_EQ(QuadsDrawn(), 300);
  tf_fi.SetShadowDistance(0.1f);
  tf_rd.trd_adDraws.clear();
  gfxDrawText3D(str.c_str(), Vector3f(0, 0, 0), 0xFFFFFFFF);
  // With a distance above 0 each glyph makes two quads, 2 x 300 = 600. The shadows count towards
  // the same limit of 256 per batch.
  EXPECT_EQ(QuadsDrawn(), 600);
  for (const auto &d : tf_rd.trd_adDraws) EXPECT_LE(d.d_ctQuads, 256);
}

TEST_F(TextDrawing, TheShadowTakesTheTextsAlpha) {
  // Direction 0 gives the shadow factors 1 and 0, so at scale 1 a distance of 1 moves the shadow 1
  // x 5 in x and nothing in y.
  tf_fi.SetShadowDistance(1.0f);
  tf_fi.SetShadowDirection(0.0f);
  // Alpha is the top byte. An opaque shadow takes the text's 0x80, while opaque text leaves the
  // shadow its own 0x7F; the shadow's red, green and blue stay as set.
  struct { COLOR colShadow, colText, colExpected; } atc[] = {
    {0xFF000000, 0x80FFFFFF, 0x80000000},
    {0xFF102030, 0x00FFFFFF, 0x00102030},
    {0x7F000000, 0xFFFFFFFF, 0x7F000000},
  };
  for (const auto &tc : atc) {
    tf_fi.fi_colShadow = tc.colShadow;
    tf_rd.trd_adDraws.clear();
    gfxDrawText3D("A", Vector3f(10, 10, 0), tc.colText);
    ASSERT_EQ(tf_rd.trd_adDraws.size(), 1u);
    const auto &d = tf_rd.trd_adDraws[0];
    // Two quads are expected even for text of alpha 0: full transparency does not skip the glyph.
    ASSERT_EQ(d.d_ctQuads, 2);
    // The shadow comes first in the batch, so that the text is drawn over it: colours 0 to 3 are
    // the shadow's, 4 to 7 the text's.
    EXPECT_EQ(d.d_acolColors[0], tc.colExpected);
    EXPECT_EQ(d.d_acolColors[4], tc.colText);
    // The shadow lies one cell width to the right.
    EXPECT_NEAR(d.d_avPositions[0].x - d.d_avPositions[4].x, 5.0f, 1e-4f);
  }
}

TEST_F(TextDrawing, AGlyphWithoutWidthMakesNoQuadButAdvances) {
  tf_rd.trd_adDraws.clear();
  gfxDrawText3D("AB", Vector3f(0, 0, 0), 0xFFFFFFFF);
  ASSERT_EQ(QuadsDrawn(), 2);
  const FLOAT fLeftOfB = tf_rd.trd_adDraws[0].d_avPositions[5].x;
  // Tracking that takes the whole image away leaves a 0-wide glyph.
  tf_pfnt->fnt_afcFontCharacters[34].fc_slTexCharSizeX = 0;
  tf_rd.trd_adDraws.clear();
  gfxDrawText3D("A", Vector3f(0, 0, 0), 0xFFFFFFFF);
  EXPECT_EQ(QuadsDrawn(), 0);
  // No clear is needed before this: the draw above left no record, which index 0 below relies on.
  gfxDrawText3D("AB", Vector3f(0, 0, 0), 0xFFFFFFFF);
  ASSERT_EQ(QuadsDrawn(), 1);
  // B is now the first quad, so its bottom-left corner is index 1 instead of 5. The same x as
  // before shows that A still moved the pen by its full cell.
  EXPECT_NEAR(tf_rd.trd_adDraws[0].d_avPositions[1].x, fLeftOfB, 1e-4f);
  for (const Vector3f &v : tf_rd.trd_adDraws[0].d_avPositions) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

// The space of the built-in font draws nothing, yet moves the pen a cell:
// a quad over its blank column would show its inked neighbour.
TEST_F(TextDrawing, ASpaceOfTheBuiltInFontDrawsNothingButAdvances) {
  tf_rd.trd_adDraws.clear();
  gfxDrawText3D("AB", Vector3f(0, 0, 0), 0xFFFFFFFF);
  ASSERT_EQ(QuadsDrawn(), 2);
  const FLOAT fLeftOfA = tf_rd.trd_adDraws[0].d_avPositions[1].x;
  const FLOAT fLeftOfB = tf_rd.trd_adDraws[0].d_avPositions[5].x;
  tf_rd.trd_adDraws.clear();
  gfxDrawText3D("A B", Vector3f(0, 0, 0), 0xFFFFFFFF);
  // Three characters make two quads, so B is still quad 1 and its corner still index 5, as in
  // "AB".
  ASSERT_EQ(QuadsDrawn(), 2);
  // A stays; B moves on by the space's cell of 5.
  EXPECT_NEAR(tf_rd.trd_adDraws[0].d_avPositions[1].x, fLeftOfA, 1e-4f);
  EXPECT_NEAR(tf_rd.trd_adDraws[0].d_avPositions[5].x - fLeftOfB, 5.0f * tf_fi.fi_fScale, 1e-3f);
  tf_rd.trd_adDraws.clear();
  gfxDrawText3D(" ", Vector3f(0, 0, 0), 0xFFFFFFFF);
  EXPECT_EQ(QuadsDrawn(), 0);
}

TEST_F(TextDrawing, ALineFeedReturnsThePenAndMovesDown) {
  tf_fi.fi_fScale = 2.0f;
  tf_fi.fi_fLineSpacing = 0.5f;
  gfxDrawText3D("ab\na", Vector3f(7, 3, 0), 0xFFFFFFFF);
  // The line feed makes no quad, so the second a is quad 2, with corners 8 to 11.
  ASSERT_EQ(QuadsDrawn(), 3);
  const auto &av = tf_rd.trd_adDraws[0].d_avPositions;
  // Corner 1 of each quad is its bottom-left: (1.5 x 2 x 9) lower, back at x.
  EXPECT_NEAR(av[9].y - av[1].y, 27.0f, 1e-4f);
  // Both lines start with the same letter, so bearing and width are equal and the corners can be
  // compared directly.
  EXPECT_NEAR(av[9].x, av[1].x, 1e-4f);
}

TEST_F(TextDrawing, NothingWithoutDrawPortFontOrText) {
  gfxDrawText3D("", Vector3f(0, 0, 0), 0xFFFFFFFF);
  gfxDrawText3D(nullptr, Vector3f(0, 0, 0), 0xFFFFFFFF);
  gfxSetDefaultFont(nullptr);
  gfxDrawText3D("x", Vector3f(0, 0, 0), 0xFFFFFFFF);
  // Counted after the draw without a font, so that just the report of the print call is measured.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  gfxPrintText3D("x", 0, 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // The font comes back before the draw port goes, so that the next draw lacks the port alone.
  gfxSetDefaultFont(&tf_fi);
  tf_rd.SetDrawPort(nullptr, 0);
  gfxDrawText3D("x", Vector3f(0, 0, 0), 0xFFFFFFFF);
  // Nothing was cleared since the test began, so this one check covers all the calls above.
  EXPECT_TRUE(tf_rd.trd_adDraws.empty());
  // Suppressed blending is lifted for the text and put back.
  tf_rd.SetDrawPort(tf_pcv->cv_pdpDrawPort, 0);
  gfx_bNoAlphaBlending = TRUE;
  tf_rd.DisableAlphaBlend();
  gfxPrintText3D("x", 0, 0);
  EXPECT_EQ(QuadsDrawn(), 1);
  EXPECT_TRUE(gfx_bNoAlphaBlending);
  EXPECT_FALSE(tf_rd.gd_bAlphaBlend);
  gfx_bNoAlphaBlending = FALSE;
}

TEST_F(TextDrawing, LinesInABoxAlignOnTheirOwnAndAsABlock) {
  // Cells are 5 x 9: "ab" is 10 wide, "cde" 15, the block 18 high.
  struct {
    ETextAlignHorizontal tah;
    ETextAlignVertical tav;
    Vector2f vFirst, vSecond;
  } atc[] = {
    {GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, Vector2f(10, 20), Vector2f(10, 29)},
    {GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_BOTTOM, Vector2f(100, 52), Vector2f(95, 61)},
    {GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE, Vector2f(55, 36), Vector2f(52.5f, 45)},
  };
  for (const auto &tc : atc) {
    CStaticStackArray<STextLinePlace> atlp;
    // The third argument is the box's size, not its far corner: the box ends at x 110 and y 70.
    // Right and bottom give 110 - 10 = 100 and 110 - 15 = 95 in x, 70 - 18 = 52 and 52 + 9 = 61 in
    // y. Centred, the lines start at 10 + 90 / 2 = 55 and 10 + 85 / 2 = 52.5, the block at 20 + 32
    // / 2 = 36.
    txtLayoutTextInBox(atlp, "ab\ncde", Vector2f(10, 20), Vector2f(100, 50), tc.tah, tc.tav);
    ASSERT_EQ(atlp.Count(), 2);
    EXPECT_STREQ(atlp[1].tlp_strLine, "cde");
    EXPECT_EQ(atlp[0].tlp_vPos, tc.vFirst) << tc.tah;
    EXPECT_EQ(atlp[1].tlp_vPos, tc.vSecond) << tc.tah;
  }
  txtPrintTextInBox(Vector2f(0, 0), Vector2f(100, 100), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, 0xFFFFFFFF,
                    "one\ntwo");
  // Each line is a draw of its own, though all six glyphs would fit in one batch.
  EXPECT_EQ(tf_rd.trd_adDraws.size(), 2u);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  txtPrintTextInBox(Vector2f(0, 0), Vector2f(1, 1), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, 0, nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(TextDrawing, LabelsOnlyInFrontOfTheViewerAndWhenSwitchedOn) {
  svcStartDebugConfig();
  CDebugConfig *pdc = dbgGetDebugConfig();
  ASSERT_NE(pdc, nullptr);
  // With the identity, a point's clip z is its own z and w is 1: z -2 is not above -1 and counts
  // as behind, z 0 is in front.
  tf_rd.SetProjection(Matrix44f::Identity());
  // Both depth states start switched on, so that the checks below notice a label that leaves
  // either one off.
  tf_rd.EnableDepthTest();
  tf_rd.EnableDepthWrite();
  pdc->dc_bPutVariableNameTo3DView = FALSE;
  gfuDrawText3DLabel(Vector3f(0, 0, 0), "label", 0xFFFFFFFF, 0x80000000);
  EXPECT_TRUE(tf_rd.rd_ardDraws.empty());
  pdc->dc_bPutVariableNameTo3DView = TRUE;
  // Behind: clip z not above -w.
  gfuDrawText3DLabel(Vector3f(0, 0, -2), "label", 0xFFFFFFFF, 0x80000000);
  EXPECT_TRUE(tf_rd.rd_ardDraws.empty());
  EXPECT_TRUE(tf_rd.gd_bDepthTest);
  EXPECT_TRUE(tf_rd.gd_bDepthWrite);
  // In front: a background quad and the text, centred on the point.
  gfuDrawText3DLabel(Vector3f(0, 0, 0), "ab", 0xFF00FF00, 0x80000000);
  ASSERT_GE(tf_rd.rd_ardDraws.size(), 2u);
  ASSERT_FALSE(tf_rd.trd_adDraws.empty());
  // The text is the last draw, after its background, which would otherwise cover it.
  EXPECT_EQ(tf_rd.trd_adDraws.back().d_ctQuads, 2);
  EXPECT_EQ(tf_rd.trd_adDraws.back().d_acolColors[0], 0xFF00FF00u);
  // The label's green must not stay behind as the instance's default colour.
  EXPECT_EQ(tf_fi.fi_colDefault, 0xFFFFFFFFu);
  EXPECT_TRUE(tf_rd.gd_bDepthTest);
  EXPECT_TRUE(tf_rd.gd_bDepthWrite);
  // Each draw port the label pushed must be popped again.
  EXPECT_EQ(gfxGetDrawPortStackDepth(), 0);
  svcStopDebugConfig();
}

TEST_F(TextDrawing, GlyphsOfWholeTexelsReadTheFontsTopLevelOnly) {
  // The switch is global and outlives the test, so its value is kept and put back at the end.
  const BOOL bTrilinearWas = tex_bTrilinearFontFiltering;
  tex_bTrilinearFontFiltering = TRUE;
  const struct {
    const char *strCase;
    FLOAT fScale;
    ULONG ulFlags;
    GfxTexFilter gtf;
  } aCases[] = {
    {"magnified", 2.5f, 0, GFX_BILINEAR_BILINEAR_NONE},
    {"at texel size", 1.0f, 0, GFX_BILINEAR_BILINEAR_NONE},
    {"bold", 2.5f, FNT_BOLD, GFX_BILINEAR_BILINEAR_NONE},
    {"minified", 0.6f, 0, GFX_BILINEAR_BILINEAR_LINEAR},
    // A slanted glyph is no rectangle.
    {"italic", 2.5f, FNT_ITALIC, GFX_BILINEAR_BILINEAR_LINEAR},
  };
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, tf_pcv->cv_pdpDrawPort, GFX_DRAW_2D);
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    tf_fi.fi_fScale = c.fScale;
    tf_fi.fi_ulFlags = c.ulFlags;
    tf_rd.trd_adDraws.clear();
    gfxDrawText3D("Whole texels", Vector3f(10, 10, 0), 0xFFFFFFFF);
    ASSERT_EQ(tf_rd.trd_adDraws.size(), 1u);
    // This is the filter recorded at the moment of the draw, while rd_arsSamplers below holds the
    // state after it. Comparing both shows that the top-level filter is set for the draw alone.
    EXPECT_EQ(tf_rd.trd_adDraws[0].d_gtfSampler0, c.gtf);
    // Afterwards the sampler filters as the font's binding leaves it.
    EXPECT_EQ(tf_rd.rd_arsSamplers[0].rs_gtf, GFX_BILINEAR_BILINEAR_LINEAR);
    EXPECT_FLOAT_EQ(tf_rd.rd_arsSamplers[0].rs_fLODBias, -0.5f);
  }
  // Without trilinear font filtering the sampler keeps what it had.
  tex_bTrilinearFontFiltering = FALSE;
  // With the switch off, binding the font leaves the filter alone, so a known one is set first.
  // Scale 2.5 without flags is the magnified case, which would otherwise change it.
  tf_rd.SetTextureFiltering(0, GFX_NEAREST_NEAREST_NONE, 1, 0.0f);
  tf_fi.fi_fScale = 2.5f;
  tf_fi.fi_ulFlags = 0;
  tf_rd.trd_adDraws.clear();
  gfxDrawText3D("Whole texels", Vector3f(10, 10, 0), 0xFFFFFFFF);
  ASSERT_EQ(tf_rd.trd_adDraws.size(), 1u);
  EXPECT_EQ(tf_rd.trd_adDraws[0].d_gtfSampler0, GFX_NEAREST_NEAREST_NONE);
  EXPECT_EQ(tf_rd.rd_arsSamplers[0].rs_gtf, GFX_NEAREST_NEAREST_NONE);
  tex_bTrilinearFontFiltering = bTrilinearWas;
  tf_fi.fi_fScale = 1.0f;
}

}  // namespace
