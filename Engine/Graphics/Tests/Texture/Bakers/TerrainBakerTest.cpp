// The terrain distribution baker: coverage painting, children confined to
// their parent, single-channel destinations and their names, constraints
// (a fade of 0 is a step), the nesting limit and targets without a model.

#include "Engine/Graphics/Tests/Texture/Bakers/BakerTestSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Texture/Bakers/Terrain/TerrainTextureBaker.h"
#include "Engine/Rendering/Terrain/TerrainSurface.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

class TerrainBaker : public CBakerTest {
protected:
  // A baker of a surface without canvas colour whose main layer covers
  // everything in the colour.
  static CTextureBakerTerrainTexture *NewTerrainBaker(COLOR colMain) {
    CTextureBakerTerrainTexture *ptb = NewBaker<CTextureBakerTerrainTexture>();
    CTerrainSurface *pts = new (mdTypeOf<CTerrainSurface>()) CTerrainSurface;
    pts->ts_colCanvasColor = 0;
    pts->ts_tlMainTerrainLayer.tl_colColor = colMain;
    pts->ts_tlMainTerrainLayer.tl_fCoverage = 1.0f;
    pts->ts_tlMainTerrainLayer.tl_fNoise = 0.0f;
    ptb->tb_ptsTerrainSurface = pts;
    return ptb;
  }
  static CTerrainLayer &MainLayer(CTextureBakerTerrainTexture &tb) {
    return tb.tb_ptsTerrainSurface->ts_tlMainTerrainLayer;
  }
};

const std::vector<ULONG> _aulTerrainStart = {0xFF204060UL, 0x00123456UL, 0xFF000000UL, 0x00FFFFFFUL};

TEST_F(TerrainBaker, FullCoveragePaintsEveryPixelWithAlpha) {
  CTextureBakerTerrainTexture *ptb = NewTerrainBaker(0xFF00FF00UL);
  EXPECT_EQ(Bake(*ptb, 2, 2, _aulTerrainStart, TRUE),
            (std::vector<ULONG>{0xFF00FF00UL, 0x00123456UL, 0xFF00FF00UL, 0x00FFFFFFUL}));
  // Without a model nothing is baked; without a surface neither.
  EXPECT_EQ(Bake(*ptb, 2, 2, _aulTerrainStart, FALSE), _aulTerrainStart);
  ptb->tb_ptsTerrainSurface = nullptr;
  EXPECT_EQ(Bake(*ptb, 2, 2, _aulTerrainStart, TRUE), _aulTerrainStart);
  obDeleteObject(ptb);
}

TEST_F(TerrainBaker, ChildrenPaintOnlyWhereTheirParentCovers) {
  CTextureBakerTerrainTexture *ptb = NewTerrainBaker(0xFF00FF00UL);
  CTerrainLayer &tlChild = MainLayer(*ptb).tl_aChildren.Push();
  tlChild.tl_colColor = 0xFFFF0000UL;
  tlChild.tl_fCoverage = 1.0f;
  tlChild.tl_fNoise = 0.0f;
  EXPECT_EQ(Bake(*ptb, 2, 2, _aulTerrainStart, TRUE)[0], 0xFFFF0000UL);
  MainLayer(*ptb).tl_fCoverage = 0.0f;
  EXPECT_EQ(Bake(*ptb, 2, 2, _aulTerrainStart, TRUE), _aulTerrainStart);
  obDeleteObject(ptb);
}

// A single channel takes the evaluated red; the name follows the channel.
TEST_F(TerrainBaker, SingleChannelDestinationsAndTheirNames) {
  CTextureBakerTerrainTexture *ptb = NewTerrainBaker(0xFF80FF00UL);
  struct { BakeDestinationChannel bdc; ULONG ulExpected; const char *strName; } atc[] = {
    {BDC_RGB, 0xFF80FF00UL, "RGB distribution"},
    {BDC_R, 0xFF804060UL, "'R' distribution"},
    {BDC_G, 0xFF208060UL, "'G' distribution"},
    {BDC_B, 0xFF204080UL, "'B' distribution"},
    {BDC_A, 0x80204060UL, "'A' distribution"},
    {(BakeDestinationChannel)5, 0xFF204060UL, "Distribution"},
  };
  for (const auto &tc : atc) {
    ptb->tb_bdcDestination = tc.bdc;
    EXPECT_EQ(Bake(*ptb, 1, 1, {0xFF204060UL}, TRUE)[0], tc.ulExpected) << tc.bdc;
    EXPECT_EQ(ptb->mdGetName(), CString(tc.strName)) << tc.bdc;
  }
  obDeleteObject(ptb);
}

// With fade 0 a constraint is a step at its value (no NaN); otherwise the
// factor ramps over the fade.
TEST_F(TerrainBaker, ConstraintsStepWithoutAFadeAndRampWithOne) {
  CTerrainLayerConstraint tlc;
  tlc.tlc_bApply = TRUE;
  tlc.tlc_fNoise = 0.0f;
  tlc.tlc_fValue = 0.5f;
  tlc.tlc_fFade = 0.0f;
  struct { BOOL bRising; FLOAT fX, fExpected; } atc[] = {
    {TRUE, 0.5f, 1.0f}, {TRUE, 0.4f, 0.0f}, {FALSE, 0.5f, 1.0f}, {FALSE, 0.6f, 0.0f},
  };
  for (const auto &tc : atc) {
    FLOAT fFactor = 1.0f;
    tlc.Apply(tc.bRising, 0.0f, 0.0f, tc.fX, fFactor);
    EXPECT_EQ(fFactor, tc.fExpected) << tc.bRising << " " << tc.fX;
  }
  tlc.tlc_fFade = 0.2f;
  FLOAT fFactor = 1.0f;
  tlc.Apply(TRUE, 0.0f, 0.0f, 0.55f, fFactor);
  EXPECT_NEAR(fFactor, 0.25f, 1e-5f);
  tlc.tlc_bApply = FALSE;
  tlc.Apply(TRUE, 0.0f, 0.0f, -10.0f, fFactor);
  EXPECT_NEAR(fFactor, 0.25f, 1e-5f);

  // In a bake: heights are 0 where the device draws nothing, so a minimum
  // height of 0 passes and one of 0.5 does not.
  CTextureBakerTerrainTexture *ptb = NewTerrainBaker(0xFF00FF00UL);
  CTerrainLayerConstraint &tlcMin = MainLayer(*ptb).tl_tlcMinHeight;
  tlcMin.tlc_bApply = TRUE;
  tlcMin.tlc_fNoise = 0.0f;
  tlcMin.tlc_fFade = 0.0f;
  EXPECT_EQ(Bake(*ptb, 1, 1, {0xFF204060UL}, TRUE)[0], 0xFF00FF00UL);
  tlcMin.tlc_fValue = 0.5f;
  EXPECT_EQ(Bake(*ptb, 1, 1, {0xFF204060UL}, TRUE)[0], 0xFF204060UL);
  obDeleteObject(ptb);
}

// Children nested from content are evaluated down to the limit only, with
// one report of the code guard.
TEST_F(TerrainBaker, NestingStopsAtTheLimit) {
  CTerrainLayer tlRoot;
  tlRoot.tl_fCoverage = 1.0f;
  tlRoot.tl_fNoise = 0.0f;
  CTerrainLayer *ptl = &tlRoot;
  for (INDEX i = 0; i < TEX_MAX_TERRAIN_LAYER_DEPTH + 8; i++) {
    CTerrainLayer &tlChild = ptl->tl_aChildren.Push();
    tlChild.tl_fCoverage = 1.0f;
    tlChild.tl_fNoise = 0.0f;
    // Each level a colour of its own: the deepest evaluated one wins.
    tlChild.tl_colColor = 0xFF000000UL | (ULONG)(i + 1);
    ptl = &tlChild;
  }
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  const COLOR col = texEvaluateTerrainLayer(tlRoot, 0.0f, 0.0f, 0.0f, 0.0f, 0xFF808080UL);
  texEvaluateTerrainLayer(tlRoot, 0.0f, 0.0f, 0.0f, 0.0f, 0xFF808080UL);
  EXPECT_EQ(col, 0xFF000000UL | (ULONG)(TEX_MAX_TERRAIN_LAYER_DEPTH - 1));
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
}

}  // namespace
