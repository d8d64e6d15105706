// The rain: where its drops are on their grid, how they fall and splash,
// the ground read from its height map (roofs included), which maps it
// trusts, and what it keeps with the effect.
#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Effects/Tests/Support/RainMaps.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

class RainParticleEffect : public testing::Test {
protected:
  CRainParticleEffect rpt_rpe;
  const Time rpt_tmSaved = tim_tmCurrentTime;
  const SRandomState rpt_rs = mth_rsRandom;
  const bool rpt_bTableFilled = mthIsRandomVectorTableFilled();

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    // The table fills from fixed seeds, the same every time.
    mthInitRandomVectorTable();
    mth_rsRandom = rpt_rs;
    pfcResetFrameContext();
  }
  void TearDown() override {
    if (!rpt_bTableFilled) mthClearRandomVectorTable();
    timSetCurrentTime(rpt_tmSaved);
    pfcResetFrameContext();
    prtSetupParticleEffect(nullptr, nullptr);
    prtRenderParticles();
  }
  // A map over the box whose samples give the depths of a function of the
  // pixel's centre.
  template<class F> void SetMap(const Box3f &box, F fnDepth) { fxtSetRainMap(rpt_rpe, box, fnDepth); }
};

TEST_F(RainParticleEffect, DropsLieOnAJitteredGridThatRepeatsEveryVisibleRange) {
  ASSERT_EQ(rpt_rpe.rpe_ctDropsPerLength, 10);
  ASSERT_EQ(rpt_rpe.rpe_fVisibleRange, 20.0f);
  const Box3f box(-1000, -10, -1000, 1000, 10, 1000);
  SetMap(box, [](FLOAT, FLOAT) { return 1.0f; });
  CRainParticleEffectInstance rpei;
  EXPECT_EQ(rpt_rpe.GetParticleCount(rpei), 100);
  for (INDEX i = 0; i < 10; i++) {
    for (INDEX j = 0; j < 10; j++) {
      SRainDrop rd, rdMoved;
      ASSERT_TRUE(rpt_rpe.GetDrop(i, j, Vector3f(0, 0, 0), box, 3.0, 4, rd));
      // In the visible square, inside its own 2 m cell of the 20 m tile.
      EXPECT_GE(rd.rd_vPos.x, -10.0f);
      EXPECT_LT(rd.rd_vPos.x, 10.0f);
      const FLOAT fTileX = std::fmod(rd.rd_vPos.x + 20.0f, 20.0f), fTileZ = std::fmod(rd.rd_vPos.z + 20.0f, 20.0f);
      EXPECT_GE(fTileX, 2.0f * i) << i;
      EXPECT_LE(fTileX, 2.0f * (i + 1)) << i;
      EXPECT_GE(fTileZ, 2.0f * j) << j;
      EXPECT_LE(fTileZ, 2.0f * (j + 1)) << j;
      // Exactly one range along x: the same drops, one tile on.
      ASSERT_TRUE(rpt_rpe.GetDrop(i, j, Vector3f(20, 0, 0), box, 3.0, 4, rdMoved));
      const FLOAT fShift = rdMoved.rd_vPos.x - rd.rd_vPos.x;
      EXPECT_TRUE(std::fabs(fShift) < 1e-3f || std::fabs(fShift - 20.0f) < 1e-3f) << fShift;
      EXPECT_EQ(rdMoved.rd_vPos.y, rd.rd_vPos.y);
      EXPECT_EQ(rdMoved.rd_vPos.z, rd.rd_vPos.z);
      EXPECT_GE(rdMoved.rd_vPos.x, 10.0f);
    }
  }
  // Drops outside the effect's box are not shown.
  SRainDrop rd;
  EXPECT_FALSE(rpt_rpe.GetDrop(0, 0, Vector3f(0, 0, 0), Box3f(100, -10, 100, 200, 10, 200), 3.0, 4, rd));
}

TEST_F(RainParticleEffect, ADropIsAtTheColumnTopOncePerPeriodFromItsOffset) {
  // Period 1.5 s and offset 0.75 s: at the top at 0.75 + 1.5 k seconds.
  for (DOUBLE dNow : {0.75, 2.25, 3.75, 150.75}) {
    EXPECT_NEAR(pfxRainDropHeight(10.0f, 20.0f, 1.5f, 0.75f, dNow), 10.0f, 1e-4f) << dNow;
  }
  // Half a period later half way down the column, just before the top again
  // near its bottom.
  EXPECT_NEAR(pfxRainDropHeight(10.0f, 20.0f, 1.5f, 0.75f, 1.5), 0.0f, 1e-4f);
  EXPECT_NEAR(pfxRainDropHeight(10.0f, 20.0f, 1.5f, 0.75f, 2.2499), -10.0f, 0.01f);
  EXPECT_NEAR(pfxRainDropHeight(10.0f, 20.0f, 1.5f, 0.75f, -0.75), 10.0f, 1e-4f);
}

TEST_F(RainParticleEffect, TheGroundIsTheMapsHeightAndADropBelowARoofLandsOnTheRoof) {
  // A 20 x 20 m area 10 m high; a roof 6 m up over x < 10, the floor at 0.
  const Box3f box(0, 0, 0, 20, 10, 20);
  SetMap(box, [](FLOAT fX, FLOAT) { return fX < 10.0f ? 0.4f : 1.0f; });
  EXPECT_NEAR(rpt_rpe.GetGroundHeight(5, 5), 6.0f, 1e-3f);
  EXPECT_NEAR(rpt_rpe.GetGroundHeight(15, 5), 0.0f, 1e-3f);
  // Across the step the highest of the four samples: on the roof's edge.
  EXPECT_NEAR(rpt_rpe.GetGroundHeight(10.5f, 5), 6.0f, 1e-3f);
  // Gentle ground is interpolated between the pixel centres.
  SetMap(box, [](FLOAT fX, FLOAT) { return 0.5f + fX / 1000.0f; });
  EXPECT_NEAR(rpt_rpe.GetGroundHeight(6, 6), 10.0f - 10.0f * (0.5f + 0.006f), 2e-3f);
  // Far outside the map the lookup stays on its edge.
  EXPECT_NEAR(rpt_rpe.GetGroundHeight(-1e30f, 1e30f), rpt_rpe.GetGroundHeight(-1.0f, 21.0f), 1e-3f);
  EXPECT_TRUE(std::isfinite(rpt_rpe.GetGroundHeight(NAN, NAN)));

  // Drops under the roof stop on it: every landed drop there stands at 6 m.
  SetMap(box, [](FLOAT fX, FLOAT) { return fX < 10.0f ? 0.4f : 1.0f; });
  rpt_rpe.rpe_fImpactSpeedMin = rpt_rpe.rpe_fImpactSpeedMax = 10.0f;
  INDEX ctLanded = 0;
  for (DOUBLE dNow = 0.0; dNow < 3.0; dNow += 0.02) {
    for (INDEX i = 0; i < 10; i++) {
      for (INDEX j = 0; j < 10; j++) {
        SRainDrop rd;
        if (!rpt_rpe.GetDrop(i, j, Vector3f(10, 2, 10), box, dNow, 4, rd)) continue;
        if (rd.rd_vPos.x < 9.0f) {
          EXPECT_GE(rd.rd_vPos.y, 6.0f - 1e-3f);
          if (rd.rd_iFrame > 0) ctLanded++;
        }
        if (rd.rd_vPos.x > 11.0f && rd.rd_iFrame > 0) EXPECT_NEAR(rd.rd_vPos.y, 0.0f, 1e-3f);
      }
    }
  }
  EXPECT_GT(ctLanded, 0);
}

TEST_F(RainParticleEffect, ASplashShowsItsFramesForATenthOfASecondEachThenTheDropIsSkipped) {
  // Four frames at ten a second; flat ground half way down the column.
  const Box3f box(-100, -10, -100, 100, 10, 100);
  SetMap(box, [](FLOAT, FLOAT) { return 0.5f; });
  rpt_rpe.rpe_fImpactSpeedMin = rpt_rpe.rpe_fImpactSpeedMax = 10.0f;
  // The frames drop (3, 4) shows, 1 ms apart, over two of its periods.
  std::vector<INDEX> aiFrames;
  for (INDEX iStep = 0; iStep < 5000; iStep++) {
    SRainDrop rd;
    aiFrames.push_back(rpt_rpe.GetDrop(3, 4, Vector3f(0, 0, 0), box, 100.0 + iStep * 0.001, 4, rd) ? rd.rd_iFrame : -1);
  }
  // Runs of equal frames, in order.
  std::vector<std::pair<INDEX, INDEX>> aRuns;
  for (INDEX i : aiFrames) {
    if (aRuns.empty() || aRuns.back().first != i) aRuns.push_back({i, 0});
    aRuns.back().second++;
  }
  INDEX ctSplashes = 0;
  for (size_t r = 0; r + 4 < aRuns.size(); r++) {
    if (aRuns[r].first != 0 || aRuns[r + 1].first != 1) continue;
    // Falling, frames 1, 2 and 3 for 0.1 s each, then skipped until the
    // drop is back at the top, falling.
    for (INDEX k = 1; k <= 3; k++) {
      EXPECT_EQ(aRuns[r + k].first, k);
      EXPECT_NEAR(aRuns[r + k].second, 100, 2) << k;
    }
    EXPECT_EQ(aRuns[r + 4].first, -1);
    if (r + 5 < aRuns.size()) EXPECT_EQ(aRuns[r + 5].first, 0);
    ctSplashes++;
  }
  EXPECT_GE(ctSplashes, 1);
  // A negative rate from content holds a landed drop at the first frame.
  rpt_rpe.rpe_fImpactSpeedMin = rpt_rpe.rpe_fImpactSpeedMax = -1e30f;
  INDEX ctLanded = 0;
  for (INDEX iStep = 0; iStep < 3000; iStep += 7) {
    SRainDrop rd;
    if (!rpt_rpe.GetDrop(3, 4, Vector3f(0, 0, 0), box, 100.0 + iStep * 0.001, 4, rd) || rd.rd_iFrame == 0) continue;
    EXPECT_EQ(rd.rd_iFrame, 1);
    ctLanded++;
  }
  EXPECT_GT(ctLanded, 0);
}

TEST_F(RainParticleEffect, OnlyAMapOfItsOwnSizeAndOfEnoughSamplesIsUsed) {
  const Box3f box(0, 0, 0, 20, 10, 20);
  SetMap(box, [](FLOAT, FLOAT) { return 0.5f; });
  EXPECT_TRUE(rpt_rpe.HasUsableHeightMap());
  // Sizes that do not match the samples.
  rpt_rpe.rpe_iHeightMapSizeX++;
  EXPECT_FALSE(rpt_rpe.HasUsableHeightMap());
  rpt_rpe.rpe_iHeightMapSizeX = -rpt_rpe.rpe_iHeightMapSizeX;
  rpt_rpe.rpe_iHeightMapSizeZ = -rpt_rpe.rpe_iHeightMapSizeZ;
  EXPECT_FALSE(rpt_rpe.HasUsableHeightMap());
  rpt_rpe.rpe_iHeightMapSizeX = 12;
  rpt_rpe.rpe_iHeightMapSizeZ = 12;
  EXPECT_TRUE(rpt_rpe.HasUsableHeightMap());
  // Fewer samples than drops, also when n squared passes 32 bits.
  rpt_rpe.rpe_ctDropsPerLength = 13;
  EXPECT_FALSE(rpt_rpe.HasUsableHeightMap());
  rpt_rpe.rpe_ctDropsPerLength = 65537;
  EXPECT_FALSE(rpt_rpe.HasUsableHeightMap());
  // Without a usable map nothing is drawn, and the ground is the box's floor.
  CEffectInstance ei;
  CRainParticleEffectInstance rpei;
  Box3f boxAbs = box;
  EXPECT_FALSE(rpt_rpe.UpdateAndRender(ei, rpei, boxAbs, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  EXPECT_EQ(rpt_rpe.GetGroundHeight(5, 5), 0.0f);
}

TEST_F(RainParticleEffect, DrawingWritesOneVerticalQuadPerVisibleDropFacingTheViewer) {
  const Box3f box(-50, -10, -50, 50, 10, 50);
  SetMap(box, [](FLOAT, FLOAT) { return 1.0f; });
  timSetCurrentTime(Time{(SQUAD)100 << 32});
  CEffectInstance ei;
  CRainParticleEffectInstance rpei;
  Box3f boxAbs = box;
  // Not emitting, or without power: nothing.
  EXPECT_FALSE(rpt_rpe.UpdateAndRender(ei, rpei, boxAbs, QuatVect::Identity(), Vector3f(0, 0, 0), FALSE, FALSE, 1));
  ei.ei_fEffectPower = 0.0f;
  EXPECT_FALSE(rpt_rpe.UpdateAndRender(ei, rpei, boxAbs, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  ei.ei_fEffectPower = 1.0f;
  rpt_rpe.pe_bDisappearWithParent = TRUE;
  EXPECT_FALSE(rpt_rpe.UpdateAndRender(ei, rpei, boxAbs, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  rpt_rpe.pe_bDisappearWithParent = FALSE;
  EXPECT_TRUE(rpt_rpe.UpdateAndRender(ei, rpei, boxAbs, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  // The map's points marked too (here without a device to draw them on).
  rpt_rpe.rpe_bDisplayHeightMapPoints = TRUE;
  EXPECT_TRUE(rpt_rpe.UpdateAndRender(ei, rpei, boxAbs, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  rpt_rpe.rpe_bDisplayHeightMapPoints = FALSE;
  // The quads as written: one per drop, upright, as wide and high as a
  // drop, turned across the line of sight.
  CParticleBatch &pb = prtGetImmediateArrays();
  prtSetupParticleEffect(nullptr, nullptr);
  const Vector3f vViewer(3, 1, -2);
  rpt_rpe.WriteDrops(vViewer, box, 100.0, 1, 0x807F7F7FUL);
  ASSERT_EQ(pb.pb_avPositions.Count(), 400);
  for (INDEX q = 0; q < 100; q++) {
    const Vector3f *pv = &pb.pb_avPositions[q * 4];
    EXPECT_NEAR(pv[0].y - pv[1].y, 0.1f, 1e-5f);
    EXPECT_NEAR(pv[2].x, pv[3].x, 1e-5f);
    EXPECT_NEAR(Length(pv[2] - pv[1]), 0.01f, 1e-5f);
    const Vector3f vMiddle = (pv[1] + pv[2]) * 0.5f;
    EXPECT_NEAR(Dot(pv[2] - pv[1], vMiddle - vViewer), 0.0f, 1e-4f);
  }
}

TEST_F(RainParticleEffect, TheInstanceStoresTheAreaAndTheMapIsKeptWithTheEffect) {
  CRainParticleEffectInstance rpei;
  rpei.Initialize(rpt_rpe, Box3f(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(rpt_rpe.rpe_boxRainAbs, Box3f(1, 2, 3, 4, 5, 6));
  SetMap(Box3f(0, 0, 0, 20, 10, 20), [](FLOAT fX, FLOAT) { return fX / 40.0f; });
  ASSERT_NE(rpt_rpe.rpe_ptxHeightTexture.Get(), nullptr);
  CRainParticleEffect *prpe = fxtWrittenAndRead(&rpt_rpe);
  ASSERT_NE(prpe, nullptr);
  EXPECT_EQ(prpe->rpe_iHeightMapSizeX, 12);
  EXPECT_EQ(prpe->rpe_iHeightMapSizeZ, 12);
  ASSERT_EQ(prpe->rpe_auwHeightMap.Count(), 144);
  for (INDEX i = 0; i < 144; i++) EXPECT_EQ(prpe->rpe_auwHeightMap[i], rpt_rpe.rpe_auwHeightMap[i]);
  EXPECT_EQ(prpe->rpe_boxRainAbs, rpt_rpe.rpe_boxRainAbs);
  EXPECT_TRUE(prpe->HasUsableHeightMap());
  mdDeleteObject(prpe->mdGetDataType(), prpe);
  // Depths become samples by truncation; the far plane is the bottom.
  const FLOAT afDepth[4] = {0.0f, 0.5f, 1.0f, NAN};
  rpt_rpe.SetHeightMapFromDepth(afDepth, 2, 2);
  EXPECT_EQ(rpt_rpe.rpe_auwHeightMap[0], 0);
  EXPECT_EQ(rpt_rpe.rpe_auwHeightMap[1], 32767);
  EXPECT_EQ(rpt_rpe.rpe_auwHeightMap[2], 65535);
  EXPECT_EQ(rpt_rpe.rpe_auwHeightMap[3], 65535);
}

TEST_F(RainParticleEffect, PrebakingMakesNoMapWithoutADeviceThatGivesDepthOrForATooSmallBox) {
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  Box3f box = Box3f::Empty();
  // Smaller than a pixel in x: no map.
  rpt_rpe.rpe_vHeightMapSizePP = Vector2f(100, 100);
  rpt_rpe.rpe_boxRainAbs = Box3f(0, 0, 0, 1, 1, 1);
  rpt_rpe.Prebake(*pef.Get(), FALSE, box);
  EXPECT_EQ(rpt_rpe.rpe_auwHeightMap.Count(), 0);
  // An empty box or a pixel size that is not positive: nothing at all.
  rpt_rpe.rpe_boxRainAbs = Box3f::Empty();
  rpt_rpe.Prebake(*pef.Get(), FALSE, box);
  // Bounds that are not numbers or endless: no map either.
  for (FLOAT f : {NAN, INFINITY}) {
    rpt_rpe.rpe_boxRainAbs = Box3f(0, 0, 0, f, 10, 20);
    rpt_rpe.Prebake(*pef.Get(), FALSE, box);
    EXPECT_EQ(rpt_rpe.rpe_auwHeightMap.Count(), 0);
  }
  rpt_rpe.rpe_boxRainAbs = Box3f(0, 0, 0, 20, 10, 20);
  rpt_rpe.rpe_vHeightMapSizePP = Vector2f(0, -1);
  rpt_rpe.Prebake(*pef.Get(), FALSE, box);
  EXPECT_EQ(rpt_rpe.rpe_auwHeightMap.Count(), 0);
  EXPECT_FALSE(rpt_rpe.HasUsableHeightMap());
  // Here no device reads depth back: the sizes are set, the map is not.
  rpt_rpe.rpe_vHeightMapSizePP = Vector2f(2, 2);
  rpt_rpe.Prebake(*pef.Get(), FALSE, box);
  EXPECT_EQ(rpt_rpe.rpe_iHeightMapSizeX, 12);
  EXPECT_EQ(rpt_rpe.rpe_auwHeightMap.Count(), 0);
  EXPECT_FALSE(rpt_rpe.HasUsableHeightMap());
  // A usable map is kept by prebaking, and by baking again where no device
  // gives depth; only its sizes are set again then.
  SetMap(Box3f(0, 0, 0, 20, 10, 20), [](FLOAT, FLOAT) { return 0.5f; });
  rpt_rpe.Prebake(*pef.Get(), FALSE, box);
  rpt_rpe.BakeIfNeeded(*pef.Get());
  EXPECT_TRUE(rpt_rpe.HasUsableHeightMap());
  rpt_rpe.Rebake(*pef.Get());
  EXPECT_EQ(rpt_rpe.rpe_auwHeightMap.Count(), 144);
  EXPECT_EQ(rpt_rpe.rpe_iHeightMapSizeX, 12);
}

TEST_F(RainParticleEffect, OnlyTheMainThreadBakesThroughTheDevice) {
  thrRegisterMainThread();
  CCurrentDevice cd;
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  rpt_rpe.rpe_boxRainAbs = Box3f(0, 0, 0, 20, 10, 20);
  rpt_rpe.rpe_vHeightMapSizePP = Vector2f(2, 2);
  // A level read on another thread: the device is not touched.
  std::thread th([&]() { rpt_rpe.Rebake(*pef.Get()); });
  th.join();
  EXPECT_EQ(cd->rd_ctSetCanvas, 0);
  EXPECT_TRUE(cd->rd_astrCalls.empty());
  EXPECT_FALSE(rpt_rpe.HasUsableHeightMap());
  // On the main thread the bake draws into a canvas of its own.
  rpt_rpe.Rebake(*pef.Get());
  EXPECT_GT(cd->rd_ctSetCanvas, 0);
}

}  // namespace

TEST_F(RainParticleEffect, ANewRainReportsAHundredDropsAndCountsFromFilesAreBounded) {
  CRainParticleEffectInstance rpei;
  struct SCase {
    INDEX ctPerLength, ctDrops;
  };
  for (const SCase &c : {SCase{10, 100}, SCase{0, 0}, SCase{-10, 0}, SCase{256, 65536}, SCase{0x7FFFFFFF, 65536}}) {
    rpt_rpe.rpe_ctDropsPerLength = c.ctPerLength;
    EXPECT_EQ(rpt_rpe.GetParticleCount(rpei), c.ctDrops) << c.ctPerLength;
  }
  // A negative count draws no drops, however big its square.
  rpt_rpe.rpe_ctDropsPerLength = -10;
  SetMap(Box3f(0, 0, 0, 20, 10, 20), [](FLOAT, FLOAT) { return 1.0f; });
  SRainDrop rd;
  EXPECT_FALSE(rpt_rpe.GetDrop(0, 0, Vector3f(10, 0, 10), Box3f(0, 0, 0, 20, 10, 20), 1.0, 1, rd));
}

TEST_F(RainParticleEffect, SettingUpAnInstanceGivesTheEffectItsBoxOverTheOneItWasReadWith) {
  rpt_rpe.rpe_boxRainAbs = Box3f(-5, -5, -5, 5, 5, 5);
  CRainParticleEffect *prpe = fxtWrittenAndRead(&rpt_rpe);
  ASSERT_NE(prpe, nullptr);
  ASSERT_EQ(prpe->rpe_boxRainAbs, Box3f(-5, -5, -5, 5, 5, 5));
  const FLOAT fSpeed = prpe->rpe_fDropSpeed;
  CRainParticleEffectInstance rpei;
  rpei.Initialize(*prpe, Box3f(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(prpe->rpe_boxRainAbs, Box3f(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(prpe->rpe_fDropSpeed, fSpeed);
  mdDeleteObject(prpe->mdGetDataType(), prpe);
}

TEST_F(RainParticleEffect, AMapOfUnusableSpacingsOrOfSidesPast4096PixelsIsRefused) {
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  const Box3f boxArea(0, 0, 0, 20, 10, 20);
  CEffectInstance ei;
  CRainParticleEffectInstance rpei;
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  for (const Vector2f &vPP : {Vector2f(0, 2), Vector2f(2, -1), Vector2f(fNaN, 2), Vector2f(2, fInf),
                              Vector2f(-fInf, 2)}) {
    SCOPED_TRACE(testing::Message() << vPP.x << " " << vPP.y);
    rpt_rpe.rpe_vHeightMapSizePP = Vector2f(2, 2);
    SetMap(boxArea, [](FLOAT, FLOAT) { return 0.5f; });
    ASSERT_TRUE(rpt_rpe.HasUsableHeightMap());
    // A map held with such spacings (read from a file) is not used...
    rpt_rpe.rpe_vHeightMapSizePP = vPP;
    EXPECT_FALSE(rpt_rpe.HasUsableHeightMap());
    Box3f box = boxArea;
    EXPECT_FALSE(rpt_rpe.UpdateAndRender(ei, rpei, box, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
    // ...and prebaking leaves none.
    Box3f boxOut = Box3f::Empty();
    rpt_rpe.Prebake(*pef.Get(), FALSE, boxOut);
    EXPECT_EQ(rpt_rpe.rpe_auwHeightMap.Count(), 0);
    EXPECT_EQ(rpt_rpe.rpe_iHeightMapSizeX, 0);
    EXPECT_EQ(rpt_rpe.rpe_iHeightMapSizeZ, 0);
    EXPECT_EQ(rpt_rpe.rpe_ptxHeightTexture.Get(), nullptr);
  }
  // The grown area over the spacing: 4096 pixels a side are sized (no
  // device here gives depth), 4097 refused along either side.
  rpt_rpe.rpe_vHeightMapSizePP = Vector2f(2, 2);
  struct SCase {
    Box3f box;
    INDEX ctX, ctZ;
  };
  for (const SCase &c : {SCase{Box3f(0, 0, 0, 8188, 10, 8188), 4096, 4096},
                         SCase{Box3f(0, 0, 0, 8190, 10, 20), 0, 0}, SCase{Box3f(0, 0, 0, 20, 10, 8190), 0, 0}}) {
    SetMap(boxArea, [](FLOAT, FLOAT) { return 0.5f; });
    rpt_rpe.rpe_boxRainAbs = c.box;
    Box3f boxOut = Box3f::Empty();
    rpt_rpe.Prebake(*pef.Get(), FALSE, boxOut);
    EXPECT_EQ(rpt_rpe.rpe_iHeightMapSizeX, c.ctX) << c.box.x1;
    EXPECT_EQ(rpt_rpe.rpe_iHeightMapSizeZ, c.ctZ) << c.box.x1;
    EXPECT_FALSE(rpt_rpe.HasUsableHeightMap()) << c.box.x1;
  }
  // A held map of sides past 4096 whose samples match is not used either.
  const std::vector<FLOAT> afDepth(4097, 0.5f);
  rpt_rpe.rpe_ctDropsPerLength = 1;
  rpt_rpe.SetHeightMapFromDepth(afDepth.data(), 4097, 1);
  rpt_rpe.rpe_iHeightMapSizeX = 4097;
  rpt_rpe.rpe_iHeightMapSizeZ = 1;
  EXPECT_FALSE(rpt_rpe.HasUsableHeightMap());
}
