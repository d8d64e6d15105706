// The rain's quads to the bit: every drop placed and written the plain way
// (each value divided, one quad at a time) and compared byte for byte with
// what the rain writes, over flat ground, a roof with splashes, fading
// curves, viewers outside the area and far from the origin, and many times.
#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Effects/Tests/Support/RainMaps.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The ground as the area's map gives it, every value divided.
FLOAT PlainGround(const CRainParticleEffect &rpe, FLOAT fX, FLOAT fZ) {
  const Box3f &box = rpe.rpe_boxRainAbs;
  // With no usable map the whole area is flat at the bottom of its box.
  if (!rpe.HasUsableHeightMap()) return box.y0;
  const FLOAT fPX = rpe.rpe_vHeightMapSizePP.x, fPZ = rpe.rpe_vHeightMapSizePP.y;
  const INDEX ctW = rpe.rpe_iHeightMapSizeX, ctH = rpe.rpe_iHeightMapSizeZ;
  // Written as !(f >= 0) so that NaN also gives cell 0. Both range checks come before the cast,
  // since casting a float that INDEX can't hold is undefined.
  auto Cell = [](FLOAT f, INDEX ct) -> INDEX {
    if (!(f >= 0.0f)) return 0;
    if (f >= (FLOAT)(ct - 1)) return ct - 1;
    return (INDEX)f;
  };
  // std::clamp would hand a NaN straight back, so the f == f test turns it into 0 first.
  auto Fraction = [](FLOAT f) { return f == f ? std::clamp(f, 0.0f, 1.0f) : 0.0f; };
  // The map starts one pixel before the box's corner, so x0 itself lies at fK = 1 and the centre
  // of pixel i at fK = i + 0.5.
  const FLOAT fK = (fX - (box.x0 - fPX)) / fPX;
  const FLOAT fL = (fZ - (box.z0 - fPZ)) / fPZ;
  // The pixels whose centres surround the point: fK = 3.2 gives fI = 2 and a fraction of 3.2 - 2.5
  // = 0.7. The second row has its own trunc instead of fJ + 1, which differs at the map's edge: fL
  // = 0.2 gives fJ = 0 and fJ1 = 0, while the columns would give 0 and 1.
  const FLOAT fI = std::trunc(fK - 0.5f), fJ = std::trunc(fL - 0.5f), fJ1 = std::trunc(fL + 0.5f);
  const INDEX i0 = Cell(fI, ctW), i1 = Cell(fI + 1.0f, ctW), j0 = Cell(fJ, ctH), j1 = Cell(fJ1, ctH);
  const FLOAT fA = rpe.rpe_auwHeightMap[i0 + j0 * ctW] / 65535.0f;
  const FLOAT fB = rpe.rpe_auwHeightMap[i1 + j0 * ctW] / 65535.0f;
  const FLOAT fC = rpe.rpe_auwHeightMap[i0 + j1 * ctW] / 65535.0f;
  const FLOAT fD = rpe.rpe_auwHeightMap[i1 + j1 * ctW] / 65535.0f;
  const FLOAT fHeight = box.y1 - box.y0;
  // Samples are depths measured down from y1, so the smallest is the highest ground and the
  // largest the lowest.
  const FLOAT fHighest = std::min(std::min(fA, fB), std::min(fC, fD));
  const FLOAT fLowest = std::max(std::max(fA, fB), std::max(fC, fD));
  FLOAT fS = fHighest;
  // Samples are blended only where the ground changes by no more than two pixel sizes. Across a
  // bigger step the highest one counts, so a roof's edge stays sharp. With a box 20 high and
  // pixels of 0.5 by 0.75 the limit is 1.5: depths of 0.55 and 0.8 lie 5 apart, so 0.55 is taken
  // and the ground is 10 - 11 = -1.
  if ((fLowest - fHighest) * fHeight <= 2.0f * std::max(fPX, fPZ)) {
    const FLOAT fU = Fraction(fK - (fI + 0.5f)), fV = Fraction(fL - (fJ + 0.5f));
    const FLOAT fP = fA + (fB - fA) * fU, fQ = fC + (fD - fC) * fU;
    fS = fP + (fQ - fP) * fV;
  }
  return box.y1 - fS * fHeight;
}

// Moves a place in the tile by whole ranges into the square that begins at fStart. With a range of
// 20 and a start of -7 the origin is 20, so f = 15 gives 35 - 20 * trunc(2.1) = -5. The order of
// the operations matters, because the results are compared by their bytes.
FLOAT PlainCopy(FLOAT f, FLOAT fOrigin, FLOAT fStart, FLOAT fRange) {
  return f + fOrigin - fRange * std::trunc((f + fOrigin - fStart) / fRange);
}

// Drop (i, j), every value computed where it is used.
BOOL PlainDrop(const CRainParticleEffect &rpe, INDEX i, INDEX j, const Vector3f &vViewer, const Box3f &boxAbs,
               DOUBLE dNow, INDEX ctFrames, SRainDrop &rd) {
  const INDEX ct = rpe.rpe_ctDropsPerLength;
  const FLOAT fRange = rpe.rpe_fVisibleRange;
  // The negated comparisons refuse NaN as well as zero and negative values, before any of them is
  // divided by.
  if (ct <= 0 || !(fRange > 0.0f) || !(rpe.rpe_fDropSpeed > 0.0f)) return FALSE;
  const FLOAT fCell = fRange / ct, fFallTime = fRange / rpe.rpe_fDropSpeed;
  const FLOAT fStartX = vViewer.x - fRange * 0.5f, fStartZ = vViewer.z - fRange * 0.5f;
  // The origin is a multiple of the range that lies above the start for either sign, so PlainCopy
  // never truncates a negative number and its trunc works as a floor.
  const FLOAT fOriginX = fRange * (std::trunc(fStartX / fRange) + 1.0f);
  const FLOAT fOriginZ = fRange * (std::trunc(fStartZ / fRange) + 1.0f);
  // Unsigned, so that the products below wrap around for big grids; signed overflow would be
  // undefined. Drop (1, 2) reads entry 1 + 2 * (123 + 7632) = 15511.
  const ULONG ulI = (ULONG)i, ulJ = (ULONG)j;
  const Vector3f &vR = mthGetRandomVector((INDEX)(ulI + ulJ * (123u + 7632u * ulI)));
  FLOAT fX = fCell * (i + 0.5f) + fCell * (vR.x - 0.5f);
  FLOAT fZ = fCell * (j + 0.5f) + fCell * (vR.y - 0.5f);
  fX = PlainCopy(fX, fOriginX, fStartX, fRange);
  fZ = PlainCopy(fZ, fOriginZ, fStartZ, fRange);
  if (!(boxAbs.x0 < fX && fX < boxAbs.x1 && boxAbs.z0 < fZ && fZ < boxAbs.z1)) return FALSE;
  // A second random vector per drop: x lengthens its period, y shifts its phase and z picks its
  // splash speed.
  const Vector3f &vS = mthGetRandomVector((INDEX)(ulJ + 421u * ulI + 3322u * ulI * ulJ));
  const FLOAT fPeriod = (vS.x * 0.5f + 1.0f) * fFallTime;
  FLOAT fY = vViewer.y + fRange * 0.5f;
  if (fPeriod > 0.0f) {
    // The phase is kept in doubles because a float near 1000000 moves in steps of 0.0625, far too
    // coarse for a fall. Taking floor instead of trunc keeps the fraction positive for times
    // before zero: -5.25 periods give 0.75.
    const DOUBLE dPeriods = ((DOUBLE)(vS.y * fPeriod) + dNow) / fPeriod;
    fY = fY - (FLOAT)(dPeriods - std::floor(dPeriods)) * fRange;
  }
  const FLOAT fGround = PlainGround(rpe, fX, fZ);
  FLOAT fWidth = rpe.rpe_vDropSize.x, fHeight = rpe.rpe_vDropSize.y;
  INDEX iFrame = 0;
  if (fY <= fGround) {
    // The depth below the ground becomes the time since landing, as a drop falls one range per
    // period: 2 units down with a range of 30 and a period of 1.5 is 0.1 s.
    const FLOAT fSinceLanding = (fGround - fY) * fPeriod / fRange;
    const FLOAT fRate = rpe.rpe_fImpactSpeedMin + (rpe.rpe_fImpactSpeedMax - rpe.rpe_fImpactSpeedMin) * vS.z;
    // Frame 0 is the falling drop, so splashes begin at 1. At 8 frames a second, 0.1 s gives 1.8,
    // which is frame 1. With ctFrames of 1 a landed drop isn't shown at all.
    const FLOAT fFrame = fRate * fSinceLanding + 1.0f;
    if (!(fFrame < (FLOAT)ctFrames)) return FALSE;
    iFrame = fFrame >= 1.0f ? (INDEX)fFrame : 1;
    fY = fGround;
    // A splash is square, sized from the drop's height; the curve is read at the share of the
    // frames already played.
    fWidth = fHeight = rpe.rpe_vDropSize.y * rpe.rpe_ghImpactSizeMult.GetValueAt(fRate * fSinceLanding / ctFrames);
  }
  const Vector3f vCentre = boxAbs.Center();
  // The curve's argument is 0 at the area's centre, 0.5 at the middle of a side and nears 1 at a
  // corner.
  const FLOAT fFading = rpe.rpe_ghSizeFading.GetValueAt(std::fabs(fZ - vCentre.z) / (boxAbs.z1 - boxAbs.z0) +
                                                        std::fabs(fX - vCentre.x) / (boxAbs.x1 - boxAbs.x0));
  rd.rd_vPos = Vector3f(fX, fY, fZ);
  rd.rd_fWidth = fWidth * fFading;
  rd.rd_fHeight = fHeight * fFading;
  rd.rd_iFrame = iFrame;
  return TRUE;
}

// The five arrays of a set of quads.
struct SPlainQuads {
  // One entry per vertex in each array, four in a row for a quad.
  std::vector<Vector3f> pq_avPositions;
  std::vector<Vector2f> pq_avTexCoords;
  std::vector<COLOR> pq_acolColors, pq_acolIllumination;
  std::vector<SParticlePivot> pq_appPivots;
};

// Holds a rain effect and compares its batch writer and its single-drop path with PlainDrop. The
// random table, the frame table and the immediate arrays are global, so SetUp prepares them and
// TearDown puts them back or empties them.
class RainDropQuads : public testing::Test {
protected:
  CRainParticleEffect rdq_rpe;
  const bool rdq_bTableFilled = mthIsRandomVectorTableFilled();
  CStaticStackArray<Box2f> *rdq_paboxSaved = nullptr;
  CStaticStackArray<Box2f> rdq_aboxFrames;
  // Both counts add up over all the frames of a test, so that it can show at its end that enough
  // drops and splashes were really compared.
  INDEX rdq_ctDrops = 0;
  INDEX rdq_ctSplashes = 0;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    mthInitRandomVectorTable();
    prtSetupParticleEffect(nullptr, nullptr);
    prtGetImmediateArrays().Clear();
    // Four frames side by side, current for the writers.
    for (INDEX k = 0; k < 4; k++) rdq_aboxFrames.Push(Box2f(k * 0.25f, 0.0f, (k + 1) * 0.25f, 1.0f));
    rdq_paboxSaved = texGetCurrentFrameTable();
    texSetCurrentFrameTable(&rdq_aboxFrames);
  }
  void TearDown() override {
    // The current table points into this fixture, so the former one must be back before the
    // fixture is destroyed.
    texSetCurrentFrameTable(rdq_paboxSaved);
    if (!rdq_bTableFilled) mthClearRandomVectorTable();
    prtSetupParticleEffect(nullptr, nullptr);
    prtRenderParticles();
    prtGetImmediateArrays().Clear();
  }
  template<class F> void SetMap(const Box3f &box, F fnDepth) { fxtSetRainMap(rdq_rpe, box, fnDepth); }

  // The quads written the plain way.
  SPlainQuads PlainQuads(const Vector3f &vViewer, const Box3f &box, DOUBLE dNow, INDEX ctFrames, COLOR col) {
    SPlainQuads pq;
    const Vector4f &vT = prtGetSetup().ps_vUVTransform;
    const INDEX ct = rdq_rpe.rpe_ctDropsPerLength;
    // The order of the drops counts too, as the arrays are compared as a whole: i outside, j
    // inside.
    for (INDEX i = 0; i < ct; i++) {
      for (INDEX j = 0; j < ct; j++) {
        SRainDrop rd;
        if (!PlainDrop(rdq_rpe, i, j, vViewer, box, dNow, ctFrames, rd)) continue;
        rdq_ctDrops++;
        if (rd.rd_iFrame > 0) rdq_ctSplashes++;
        // The quad stands upright on the drop's position and turns about the Y axis only, its
        // width at right angles to the line from the viewer.
        const Vector3f vSide = Normalize(Cross(rd.rd_vPos - vViewer, Vector3f(0, 1, 0))) * (rd.rd_fWidth * 0.5f);
        const Vector3f vUp(0, rd.rd_fHeight, 0);
        const Vector3f av[4] = {rd.rd_vPos - vSide + vUp, rd.rd_vPos - vSide, rd.rd_vPos + vSide,
                                rd.rd_vPos + vSide + vUp};
        // Summed in this order on purpose; another grouping could round differently and change the
        // pivots' bits.
        const Vector3f vCentre = ((av[0] + av[1]) + av[2] + av[3]) * 0.25f;
        // There may be more splash frames than boxes: with 20 frames over four boxes, frame 6
        // shows box 2.
        const Box2f &bx = rdq_aboxFrames[rd.rd_iFrame % rdq_aboxFrames.Count()];
        const FLOAT afU[4] = {bx.x0, bx.x0, bx.x1, bx.x1}, afV[4] = {bx.y0, bx.y1, bx.y1, bx.y0};
        for (INDEX c = 0; c < 4; c++) {
          pq.pq_avPositions.push_back(av[c]);
          pq.pq_avTexCoords.push_back(Vector2f(afU[c] * vT.x + vT.z, afV[c] * vT.y + vT.w));
          pq.pq_acolColors.push_back(col);
          pq.pq_acolIllumination.push_back(0);
          // From the vertex to the quad's centre, so that vertex plus offset gives the centre.
          const Vector3f vOffset = vCentre - av[c];
          SParticlePivot pp;
          pp.pp_auwHalf[0] = prtFloatToHalf(vOffset.x);
          pp.pp_auwHalf[1] = prtFloatToHalf(vOffset.y);
          pp.pp_auwHalf[2] = prtFloatToHalf(vOffset.z);
          pp.pp_auwHalf[3] = 0x3C00;
          pq.pq_appPivots.push_back(pp);
        }
      }
    }
    return pq;
  }
  // The rain's own quads for a frame against the plain ones, and its single
  // drops against the plain drops.
  void ExpectSameQuads(const Vector3f &vViewer, const Box3f &box, DOUBLE dNow, INDEX ctFrames) {
    SCOPED_TRACE(testing::Message() << "viewer " << vViewer.x << " " << vViewer.y << " " << vViewer.z << " at "
                                    << dNow);
    const COLOR col = 0x807F7F7FUL;
    const SPlainQuads pq = PlainQuads(vViewer, box, dNow, ctFrames, col);
    CParticleBatch &pb = prtGetImmediateArrays();
    pb.Clear();
    rdq_rpe.WriteDrops(vViewer, box, dNow, ctFrames, col);
    const INDEX ct = (INDEX)pq.pq_avPositions.size();
    // The counts are asserted first because the byte comparisons below read ct entries from both
    // sides.
    ASSERT_EQ(pb.pb_avPositions.Count(), ct);
    ASSERT_EQ(pb.pb_avTexCoords.Count(), ct);
    ASSERT_EQ(pb.pb_acolColors.Count(), ct);
    ASSERT_EQ(pb.pb_acolIllumination.Count(), ct);
    ASSERT_EQ(pb.pb_appPivots.Count(), ct);
    if (ct == 0) return;
    // Comparing bytes is stricter than ==, which takes 0 and -0 as equal.
    EXPECT_EQ(std::memcmp(&pb.pb_avPositions[0], pq.pq_avPositions.data(), ct * sizeof(Vector3f)), 0);
    EXPECT_EQ(std::memcmp(&pb.pb_avTexCoords[0], pq.pq_avTexCoords.data(), ct * sizeof(Vector2f)), 0);
    EXPECT_EQ(std::memcmp(&pb.pb_acolColors[0], pq.pq_acolColors.data(), ct * sizeof(COLOR)), 0);
    EXPECT_EQ(std::memcmp(&pb.pb_acolIllumination[0], pq.pq_acolIllumination.data(), ct * sizeof(COLOR)), 0);
    EXPECT_EQ(std::memcmp(&pb.pb_appPivots[0], pq.pq_appPivots.data(), ct * sizeof(SParticlePivot)), 0);
    for (INDEX v = 0; v < ct && !HasFailure(); v++) {
      ASSERT_EQ(std::memcmp(&pb.pb_avPositions[v], &pq.pq_avPositions[v], sizeof(Vector3f)), 0) << "vertex " << v;
    }
    for (INDEX i = 0; i < rdq_rpe.rpe_ctDropsPerLength; i++) {
      for (INDEX j = 0; j < rdq_rpe.rpe_ctDropsPerLength; j++) {
        SRainDrop rd, rdPlain;
        const BOOL b = rdq_rpe.GetDrop(i, j, vViewer, box, dNow, ctFrames, rd);
        ASSERT_EQ(b, PlainDrop(rdq_rpe, i, j, vViewer, box, dNow, ctFrames, rdPlain)) << i << " " << j;
        if (!b) continue;
        // Compared field by field, so that padding in the struct can't matter.
        ASSERT_EQ(std::memcmp(&rd.rd_vPos, &rdPlain.rd_vPos, sizeof(Vector3f)), 0) << i << " " << j;
        ASSERT_EQ(std::memcmp(&rd.rd_fWidth, &rdPlain.rd_fWidth, sizeof(FLOAT)), 0);
        ASSERT_EQ(std::memcmp(&rd.rd_fHeight, &rdPlain.rd_fHeight, sizeof(FLOAT)), 0);
        ASSERT_EQ(rd.rd_iFrame, rdPlain.rd_iFrame);
      }
    }
  }
};

TEST_F(RainDropQuads, FallingDropsOverFlatGroundAreThePlainQuads) {
  const Box3f box(-50, -10, -50, 50, 10, 50);
  SetMap(box, [](FLOAT, FLOAT) { return 1.0f; });
  // Ten per side: two columns of drops past the last group of four.
  for (DOUBLE dNow : {0.0, 3.0, 100.0, 100.0 + 1.0 / 60.0, 12345.678, -5.25}) {
    ExpectSameQuads(Vector3f(3, 1, -2), box, dNow, 1);
    ExpectSameQuads(Vector3f(-41.5f, 7, 44.25f), box, dNow, 4);
  }
  EXPECT_GT(rdq_ctDrops, 1000);
}

TEST_F(RainDropQuads, DropsOnARoofSplashAsThePlainQuadsDo) {
  rdq_rpe.rpe_ctDropsPerLength = 23;
  rdq_rpe.rpe_vHeightMapSizePP = Vector2f(0.5f, 0.75f);
  const Box3f box(-10, -10, -10, 10, 10, 10);
  // A roof over half the area, a slope over the rest.
  SetMap(box, [](FLOAT fX, FLOAT fZ) { return fX < 2.0f ? 0.55f : 0.8f + 0.01f * fZ; });
  rdq_rpe.rpe_fImpactSpeedMin = 6.0f;
  rdq_rpe.rpe_fImpactSpeedMax = 9.0f;
  for (INDEX ctFrames : {4, 20}) {
    for (DOUBLE dNow = 50.0; dNow < 53.0; dNow += 0.37) {
      ExpectSameQuads(Vector3f(0, 5, 0), box, dNow, ctFrames);
      // Most of its square outside the area.
      ExpectSameQuads(Vector3f(13.7f, 2, -21), box, dNow, ctFrames);
    }
  }
  EXPECT_GT(rdq_ctSplashes, 100);
}

TEST_F(RainDropQuads, CurvesAndFarViewersGiveThePlainQuads) {
  rdq_rpe.rpe_ctDropsPerLength = 37;
  rdq_rpe.rpe_fVisibleRange = 30.0f;
  rdq_rpe.rpe_fDropSpeed = 7.5f;
  // Around 100000 neighbouring floats are 1/128 apart, so a step done in another order readily
  // shows in the positions.
  const Box3f box(99900, -40, -200, 100100, 0, 200);
  SetMap(box, [](FLOAT fX, FLOAT) { return 0.9f - 0.00001f * (fX - 99900.0f); });
  const Vector2f avFading[2] = {Vector2f(0, 1), Vector2f(1, 0.25f)};
  const Vector2f avImpact[2] = {Vector2f(0, 0.5f), Vector2f(1, 2)};
  // Drawn once before the curves are set, with the single values of both holders.
  ExpectSameQuads(Vector3f(100000.5f, -20, 3.25f), box, 1000000.125, 8);
  rdq_rpe.rpe_ghSizeFading.SetGraph(grNewGraph<CLinearGraph>(avFading, 2));
  rdq_rpe.rpe_ghImpactSizeMult.SetGraph(grNewGraph<CLinearGraph>(avImpact, 2));
  for (DOUBLE dNow : {7.0, 1000000.125}) ExpectSameQuads(Vector3f(100000.5f, -20, 3.25f), box, dNow, 8);
  // A single fading value scales every drop alike.
  rdq_rpe.rpe_ghSizeFading.DeleteGraph();
  rdq_rpe.rpe_ghSizeFading.gh_fValue = 0.6f;
  ExpectSameQuads(Vector3f(99990, -30, -190), box, 77.5, 8);
  EXPECT_GT(rdq_ctSplashes, 0);
}

TEST_F(RainDropQuads, EverySampleOfTheMapReadsAsItsDepth) {
  // One map of every sample value, read at each pixel's centre.
  const Box3f box(0, -100, 0, 512, 100, 256);
  rdq_rpe.rpe_vHeightMapSizePP = Vector2f(1.0f, 1.0f);
  SetMap(box, [](FLOAT, FLOAT) { return 0.0f; });
  const INDEX ctX = rdq_rpe.rpe_iHeightMapSizeX, ctZ = rdq_rpe.rpe_iHeightMapSizeZ;
  ASSERT_GE(ctX * ctZ, 65536);
  // Overwrites the samples directly, so that each 16-bit value occurs at least once.
  for (INDEX i = 0; i < ctX * ctZ; i++) rdq_rpe.rpe_auwHeightMap[i] = (UWORD)(i & 0xFFFF);
  for (INDEX j = 0; j < ctZ; j++) {
    for (INDEX i = 0; i < ctX; i++) {
      // At a pixel's centre the fractions are 0, so a blend returns the pixel's own sample. The
      // limit here is 2 of 200 units, about 655 sample steps; where the values wrap from 65535 to
      // 0 the step is larger and the highest sample is taken instead.
      const FLOAT fX = box.x0 - 1.0f + (i + 0.5f), fZ = box.z0 - 1.0f + (j + 0.5f);
      const FLOAT fGround = rdq_rpe.GetGroundHeight(fX, fZ), fPlain = PlainGround(rdq_rpe, fX, fZ);
      ASSERT_EQ(std::memcmp(&fGround, &fPlain, sizeof(FLOAT)), 0) << i << " " << j;
    }
  }
}

}  // namespace

// The writer keeps the drops' places in the tile between frames: a grid, a
// fall or a random table changed between two frames still gives the plain
// quads of the new ones.
TEST_F(RainDropQuads, ChangesBetweenFramesGiveThePlainQuads) {
  const Box3f box(-50, -10, -50, 50, 10, 50);
  SetMap(box, [](FLOAT fX, FLOAT) { return fX < 0.0f ? 0.6f : 1.0f; });
  const Vector3f vViewer(1.5f, 2, -3);
  // PlainDrop keeps nothing between calls, so each frame below checks the writer, which has just
  // drawn with the former settings, against values made afresh.
  ExpectSameQuads(vViewer, box, 10.0, 4);
  rdq_rpe.rpe_ctDropsPerLength = 19;
  ExpectSameQuads(vViewer, box, 10.5, 4);
  rdq_rpe.rpe_fVisibleRange = 26.0f;
  ExpectSameQuads(vViewer, box, 11.0, 4);
  rdq_rpe.rpe_fDropSpeed = 9.0f;
  ExpectSameQuads(vViewer, box, 11.5, 4);
  // An emptied table places every drop at its cell's corner.
  mthClearRandomVectorTable();
  ExpectSameQuads(vViewer, box, 12.0, 4);
  // Filled again to test the change back as well, and because TearDown leaves the table as it
  // finds it if it was filled before the test.
  mthInitRandomVectorTable();
  ExpectSameQuads(vViewer, box, 12.5, 4);
  EXPECT_GT(rdq_ctDrops, 1000);
}
