// The rain's drops as the GL device places them: the records and a frame's
// constants, read as the placing program reads them (DropPlacement.hs), give
// the drops of the one-drop path, over a roof with splashes, for viewers far
// from the origin and times across the base time of the fall; when the
// records are made again; and which frames the device cannot place.
#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Tests/Support/RainMaps.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Graphics/Shader/Common/DropPlacement.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace {

// What the placing program makes of drop d's first record and the
// constants: FALSE for a drop not shown.
BOOL ProgramDrop(const CRainParticleEffect &rpe, const SShaderDropPlacement &sdp, INDEX d, SRainDrop &rd) {
  auto R = [&](INDEX r, INDEX c) { return sdp.sdp_afRegisters[r * 4 + c]; };
  const FLOAT *pf = &rpe.rpe_rdrDrops.rdr_afRecords[d * 32];
  auto Copy = [&](FLOAT f, FLOAT fOrigin, FLOAT fStart) {
    return f + fOrigin - R(1, 0) * std::trunc((f + fOrigin - fStart) * R(1, 1));
  };
  const FLOAT fX = Copy(pf[0], R(0, 0), R(0, 2)), fZ = Copy(pf[1], R(0, 1), R(0, 3));
  if (!(R(2, 0) < fX && fX < R(2, 1) && R(2, 2) < fZ && fZ < R(2, 3))) return FALSE;
  const FLOAT fPart = pf[3] + R(1, 3) * pf[2];
  FLOAT fY = R(1, 2) - (fPart - std::floor(fPart)) * R(1, 0);
  // The ground from the map's depths and the ground constants.
  auto Cell = [](FLOAT f, FLOAT fCount) -> INDEX {
    if (!(f >= 0.0f)) return 0;
    return f >= fCount - 1.0f ? (INDEX)fCount - 1 : (INDEX)f;
  };
  const FLOAT fK = (fX - R(6, 0)) * R(6, 2), fL = (fZ - R(6, 1)) * R(6, 3);
  const FLOAT fI = std::trunc(fK - 0.5f), fJ = std::trunc(fL - 0.5f), fJ1 = std::trunc(fL + 0.5f);
  const INDEX ctW = (INDEX)R(7, 0);
  auto Depth = [&](INDEX i, INDEX j) { return rpe.rpe_auwHeightMap[i + j * ctW] / 65535.0f; };
  const INDEX i0 = Cell(fI, R(7, 0)), i1 = Cell(fI + 1.0f, R(7, 0)), j0 = Cell(fJ, R(7, 1)), j1 = Cell(fJ1, R(7, 1));
  const FLOAT fA = Depth(i0, j0), fB = Depth(i1, j0), fC = Depth(i0, j1), fD = Depth(i1, j1);
  const FLOAT fHighest = std::min(std::min(fA, fB), std::min(fC, fD));
  const FLOAT fLowest = std::max(std::max(fA, fB), std::max(fC, fD));
  FLOAT fS = fHighest;
  if ((fLowest - fHighest) * R(7, 3) <= R(8, 0)) {
    const FLOAT fU = std::clamp(fK - (fI + 0.5f), 0.0f, 1.0f), fV = std::clamp(fL - (fJ + 0.5f), 0.0f, 1.0f);
    const FLOAT fP = fA + (fB - fA) * fU, fQ = fC + (fD - fC) * fU;
    fS = fP + (fQ - fP) * fV;
  }
  const FLOAT fGround = R(7, 2) - fS * R(7, 3);
  rd.rd_fWidth = R(4, 0);
  rd.rd_fHeight = R(4, 1);
  rd.rd_iFrame = 0;
  if (fY <= fGround) {
    const FLOAT fFrame = (R(5, 0) + R(5, 1) * pf[5]) * ((fGround - fY) * pf[4] * R(1, 1)) + 1.0f;
    if (!(fFrame < R(3, 3))) return FALSE;
    rd.rd_iFrame = fFrame >= 1.0f ? (INDEX)fFrame : 1;
    fY = fGround;
    rd.rd_fWidth = rd.rd_fHeight = R(4, 2);
  }
  rd.rd_vPos = Vector3f(fX, fY, fZ);
  return TRUE;
}

class RainDropRecords : public testing::Test {
protected:
  CRainParticleEffect rdr_rpe;
  const bool rdr_bTableFilled = mthIsRandomVectorTableFilled();
  INDEX rdr_ctCompared = 0, rdr_ctSplashes = 0;

  void SetUp() override {
    mthInitRandomVectorTable();
    prtSetupParticleEffect(nullptr, nullptr);
  }
  void TearDown() override {
    prtRenderParticles();
    if (!rdr_bTableFilled) mthClearRandomVectorTable();
  }
  // Every drop of the grid, as the program places it and as the one-drop
  // path does.
  void ExpectTheDropsOfThePath(const Vector3f &vViewer, const Box3f &boxAbs, DOUBLE dNow, INDEX ctFrames) {
    SCOPED_TRACE(dNow);
    SShaderDropPlacement sdp;
    const INDEX ct = rdr_rpe.GetDropsPerLength();
    ASSERT_EQ(rdr_rpe.PlaceDrops(vViewer, boxAbs, dNow, ctFrames, 0xFF808080UL, sdp), ct * ct);
    ASSERT_EQ(rdr_rpe.rpe_rdrDrops.rdr_afRecords.Count(), ct * ct * 32);
    for (INDEX i = 0; i < ct; i++) {
      for (INDEX j = 0; j < ct; j++) {
        SRainDrop rdPath, rdProgram;
        const BOOL bPath = rdr_rpe.GetDrop(i, j, vViewer, boxAbs, dNow, ctFrames, rdPath);
        ASSERT_EQ(ProgramDrop(rdr_rpe, sdp, i * ct + j, rdProgram), bPath) << i << ", " << j;
        if (!bPath) continue;
        EXPECT_EQ(rdProgram.rd_iFrame, rdPath.rd_iFrame) << i << ", " << j;
        // The same place in the square; the fall's part in floats from the
        // base time, not in doubles from zero.
        EXPECT_FLOAT_EQ(rdProgram.rd_vPos.x, rdPath.rd_vPos.x) << i << ", " << j;
        EXPECT_FLOAT_EQ(rdProgram.rd_vPos.z, rdPath.rd_vPos.z) << i << ", " << j;
        EXPECT_NEAR(rdProgram.rd_vPos.y, rdPath.rd_vPos.y, 1e-4f) << i << ", " << j;
        EXPECT_FLOAT_EQ(rdProgram.rd_fWidth, rdPath.rd_fWidth);
        EXPECT_FLOAT_EQ(rdProgram.rd_fHeight, rdPath.rd_fHeight);
        rdr_ctCompared++;
        rdr_ctSplashes += rdPath.rd_iFrame > 0;
      }
    }
  }
};

TEST_F(RainDropRecords, TheProgramPlacesTheDropsOfTheOneDropPath) {
  // A roof over the near half, a floor beside it; splashes of four frames.
  rdr_rpe.rpe_ctDropsPerLength = 40;
  rdr_rpe.rpe_vHeightMapSizePP = Vector2f(0.5f, 0.5f);
  rdr_rpe.rpe_vDropSize = Vector2f(0.02f, 0.3f);
  rdr_rpe.rpe_ghSizeFading.gh_fValue = 0.75f;
  rdr_rpe.rpe_ghImpactSizeMult.gh_fValue = 1.5f;
  const Box3f box(-30, -10, -30, 30, 10, 30);
  fxtSetRainMap(rdr_rpe, box, [](FLOAT fX, FLOAT fZ) { return fX < 0.0f && fZ < 5.0f ? 0.3f : 0.9f + 0.001f * fX; });
  for (DOUBLE dNow : {3.0, 100.0, 111.99, 112.01, 4335.99}) ExpectTheDropsOfThePath(Vector3f(1.5f, 2, -0.75f), box, dNow, 4);
  // Far from the origin, a viewer at the area's edge, many splash frames.
  rdr_rpe.rpe_fVisibleRange = 30.0f;
  rdr_rpe.rpe_fDropSpeed = 7.5f;
  const Box3f boxFar(99900, -40, -200, 100100, 0, 200);
  fxtSetRainMap(rdr_rpe, boxFar, [](FLOAT fX, FLOAT) { return 0.9f - 0.00001f * (fX - 99900.0f); });
  ExpectTheDropsOfThePath(Vector3f(100000.5f, -20, 3.25f), boxFar, 1000000.125, 16);
  ExpectTheDropsOfThePath(Vector3f(99905, -30, -190), boxFar, 77.5, 16);
  EXPECT_GT(rdr_ctCompared, 3000);
  EXPECT_GT(rdr_ctSplashes, 100);
}

TEST_F(RainDropRecords, TheRecordsAreMadeAgainOnlyWhenTheGridTheFallOrTheBaseTimeChanges) {
  const Box3f box(-50, -10, -50, 50, 10, 50);
  fxtSetRainMap(rdr_rpe, box, [](FLOAT, FLOAT) { return 1.0f; });
  SShaderDropPlacement sdp;
  const SRainDropRecords &rdr = rdr_rpe.rpe_rdrDrops;
  ASSERT_EQ(rdr_rpe.PlaceDrops(Vector3f(0, 0, 0), box, 10.0, 1, 0xFFFFFFFFUL, sdp), 100);
  const ULONG ulFirst = rdr.rdr_ulGeneration;
  // Other frames, viewers and colours of the same base time keep them.
  EXPECT_EQ(rdr_rpe.PlaceDrops(Vector3f(7, 1, -3), box, 15.5, 4, 0x80FF0000UL, sdp), 100);
  EXPECT_EQ(rdr.rdr_ulGeneration, ulFirst);
  EXPECT_FLOAT_EQ(sdp.sdp_afRegisters[1 * 4 + 3], 15.5f);
  EXPECT_FLOAT_EQ(sdp.sdp_afRegisters[9 * 4 + 0], 1.0f);
  EXPECT_FLOAT_EQ(sdp.sdp_afRegisters[9 * 4 + 3], 128.0f / 255.0f);
  // The next base time, another fall speed, another grid: made again.
  EXPECT_EQ(rdr_rpe.PlaceDrops(Vector3f(0, 0, 0), box, 16.5, 1, 0xFFFFFFFFUL, sdp), 100);
  EXPECT_EQ(rdr.rdr_ulGeneration, ulFirst + 1);
  EXPECT_FLOAT_EQ(sdp.sdp_afRegisters[1 * 4 + 3], 0.5f);
  rdr_rpe.rpe_fDropSpeed = 20.0f;
  EXPECT_EQ(rdr_rpe.PlaceDrops(Vector3f(0, 0, 0), box, 16.5, 1, 0xFFFFFFFFUL, sdp), 100);
  EXPECT_EQ(rdr.rdr_ulGeneration, ulFirst + 2);
  rdr_rpe.rpe_ctDropsPerLength = 7;
  EXPECT_EQ(rdr_rpe.PlaceDrops(Vector3f(0, 0, 0), box, 16.5, 1, 0xFFFFFFFFUL, sdp), 49);
  EXPECT_EQ(rdr.rdr_ulGeneration, ulFirst + 3);
  EXPECT_EQ(rdr.rdr_afRecords.Count(), 49 * 32);
}

TEST_F(RainDropRecords, CurvesOfSizesAndMoreSplashFramesThanTheConstantsHoldAreNotPlaced) {
  const Box3f box(-50, -10, -50, 50, 10, 50);
  fxtSetRainMap(rdr_rpe, box, [](FLOAT, FLOAT) { return 1.0f; });
  SShaderDropPlacement sdp;
  EXPECT_EQ(rdr_rpe.PlaceDrops(Vector3f(0, 0, 0), box, 10.0, SHA_DROP_MAX_FRAMES, 0xFFFFFFFFUL, sdp), 100);
  EXPECT_EQ(rdr_rpe.PlaceDrops(Vector3f(0, 0, 0), box, 10.0, SHA_DROP_MAX_FRAMES + 1, 0xFFFFFFFFUL, sdp), 0);
  // A curve of one value everywhere is a value.
  const Vector2f avFlat[2] = {Vector2f(0, 0.5f), Vector2f(1, 0.5f)};
  const Vector2f avRamp[2] = {Vector2f(0, 1), Vector2f(1, 0.25f)};
  for (CGraphHolder *pgh : {&rdr_rpe.rpe_ghSizeFading, &rdr_rpe.rpe_ghImpactSizeMult}) {
    pgh->SetGraph(grNewGraph<CLinearGraph>(avFlat, 2));
    EXPECT_EQ(rdr_rpe.PlaceDrops(Vector3f(0, 0, 0), box, 10.0, 4, 0xFFFFFFFFUL, sdp), 100);
    pgh->SetGraph(grNewGraph<CLinearGraph>(avRamp, 2));
    EXPECT_EQ(rdr_rpe.PlaceDrops(Vector3f(0, 0, 0), box, 10.0, 4, 0xFFFFFFFFUL, sdp), 0);
    pgh->DeleteGraph();
  }
  // Without a usable map there is nothing to place.
  rdr_rpe.RefuseHeightMap();
  EXPECT_EQ(rdr_rpe.PlaceDrops(Vector3f(0, 0, 0), box, 10.0, 4, 0xFFFFFFFFUL, sdp), 0);
}

}  // namespace
