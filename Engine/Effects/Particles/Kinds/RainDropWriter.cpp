// The rain's quads: every drop of the grid written as a vertical quad facing
// the viewer, straight into the particle arrays. Four drops of a column are
// placed at once, one per SSE lane, with the very operations of the
// one-drop path (pfxRainDropAt) in the same order, so each lane gives that
// path's bits. A drop off the common case (it has landed, a value past what
// the lanes convert, a fading curve) takes the one-drop path instead.

#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/RainDropFrame.h"
#include "Engine/Effects/Instances/ParticleQuadSink.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

// Drops are written in runs of at most this many, room made once per run.
#define RPE_DROPS_PER_RUN 4096
// Splash frames whose coordinates are looked up once per call.
#define RPE_CACHED_FRAMES 16

namespace {

// The frame coordinates of the quads, those of the first frames looked up once.
struct SRainFrameUV {
  Vector2f rfu_aavUV[RPE_CACHED_FRAMES][4];
  INDEX rfu_ctCached = 0;
  Vector2f rfu_avOther[4];

  const Vector2f *Get(INDEX iFrame) {
    if (iFrame >= 0 && iFrame < rfu_ctCached) return rfu_aavUV[iFrame];
    prtGetFrameTexCoords(iFrame, rfu_avOther);
    return rfu_avOther;
  }
};

// A drop's quad: vertical, half its width to each side across the line of
// sight, its bottom edge through its place.
void WriteDropQuad(SParticleQuadSink &pqs, const Vector3f &vViewer, const SRainDrop &rd, SRainFrameUV &rfu,
                   COLOR col) {
  const Vector3f vSide = Normalize(Cross(rd.rd_vPos - vViewer, Vector3f(0, 1, 0))) * (rd.rd_fWidth * 0.5f);
  const Vector3f vUp(0, rd.rd_fHeight, 0);
  const Vector3f avCorners[4] = {rd.rd_vPos - vSide + vUp, rd.rd_vPos - vSide, rd.rd_vPos + vSide,
                                 rd.rd_vPos + vSide + vUp};
  const Vector3f vCentre = ((avCorners[0] + avCorners[1]) + avCorners[2] + avCorners[3]) * 0.25f;
  prtWriteQuad(pqs, avCorners, vCentre, rfu.Get(rd.rd_iFrame), col, 0);
}

#if defined(__SSE2__)
// (FLOAT)((DOUBLE)f * d) in each lane.
inline __m128 MulInDouble(__m128 v, __m128d dFactor) {
  const __m128 vLow = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(v), dFactor));
  const __m128 vHigh = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(v, v)), dFactor));
  return _mm_movelh_ps(vLow, vHigh);
}

// std::trunc in each lane; lanes of 2^31 or more, or not numbers, are
// marked in the mask.
inline __m128 Trunc(__m128 v, __m128i &ulBad) {
  const __m128i ul = _mm_cvttps_epi32(v);
  ulBad = _mm_or_si128(ulBad, _mm_cmpeq_epi32(ul, _mm_set1_epi32((int)0x80000000)));
  // The whole part keeps the sign (-0.5 gives -0).
  return _mm_or_ps(_mm_cvtepi32_ps(ul), _mm_and_ps(v, _mm_set1_ps(-0.0f)));
}

// pfxRainVisibleCopy in each lane.
inline __m128 VisibleCopy(__m128 v, FLOAT fOrigin, FLOAT fStart, FLOAT fRange, __m128d dInvRange, __m128i &ulBad) {
  const __m128 vShifted = _mm_add_ps(v, _mm_set1_ps(fOrigin));
  const __m128 vTiles = Trunc(MulInDouble(_mm_sub_ps(vShifted, _mm_set1_ps(fStart)), dInvRange), ulBad);
  return _mm_sub_ps(vShifted, _mm_mul_ps(_mm_set1_ps(fRange), vTiles));
}

// pfxRainPeriodPart in two lanes; past 2^31 periods the lane is marked.
inline __m128d PeriodPart(__m128d dOffset, __m128d dPeriod, __m128d dNow, int &iBad) {
  const __m128d dPeriods = _mm_div_pd(_mm_add_pd(dOffset, dNow), dPeriod);
  const __m128i sl = _mm_cvttpd_epi32(dPeriods);
  iBad |= _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(sl, _mm_set1_epi32((int)0x80000000)))) & 3;
  __m128d dFloor = _mm_cvtepi32_pd(sl);
  dFloor = _mm_sub_pd(dFloor, _mm_and_pd(_mm_cmpgt_pd(dFloor, dPeriods), _mm_set1_pd(1.0)));
  // Minus zero stays minus zero.
  const __m128d dZeroSign = _mm_and_pd(_mm_cmpeq_pd(dFloor, _mm_setzero_pd()), _mm_and_pd(dPeriods, _mm_set1_pd(-0.0)));
  return _mm_sub_pd(dPeriods, _mm_or_pd(dFloor, dZeroSign));
}

// Lanes chosen by a mask: where it is set the first value, else the second.
inline __m128 Select(__m128 vMask, __m128 vIf, __m128 vElse) {
  return _mm_or_ps(_mm_and_ps(vMask, vIf), _mm_andnot_ps(vMask, vElse));
}
inline __m128i Select(__m128i ulMask, __m128i ulIf, __m128i ulElse) {
  return _mm_or_si128(_mm_and_si128(ulMask, ulIf), _mm_andnot_si128(ulMask, ulElse));
}

// pfxRainCellIndex in each lane, for a side whose last index is a float.
inline __m128i CellIndex(__m128 v, INDEX ct) {
  const __m128i ulLast = _mm_set1_epi32(ct - 1);
  const __m128i ulInside = _mm_and_si128(_mm_castps_si128(_mm_cmpge_ps(v, _mm_setzero_ps())), _mm_cvttps_epi32(v));
  return Select(_mm_castps_si128(_mm_cmpge_ps(v, _mm_set1_ps((FLOAT)(ct - 1)))), ulLast, ulInside);
}

// pfxRainSampleDepth in each lane.
inline __m128 SampleDepths(__m128i ul) {
  const __m128d dScale = _mm_set1_pd(1.0 / 65535.0);
  const __m128 vLow = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtepi32_pd(ul), dScale));
  const __m128 vHigh = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(ul, 0xEE)), dScale));
  return _mm_movelh_ps(vLow, vHigh);
}

// pfxRainFraction in each lane.
inline __m128 Fraction(__m128 v) {
  const __m128 vOne = _mm_set1_ps(1.0f);
  __m128 vHeld = Select(_mm_cmplt_ps(vOne, v), vOne, v);
  vHeld = _mm_andnot_ps(_mm_cmplt_ps(v, _mm_setzero_ps()), vHeld);
  return _mm_andnot_ps(_mm_cmpunord_ps(v, v), vHeld);
}

// pfxRainGroundAt in each lane; a side past what a float index holds
// exactly, or a cell position past the lanes' conversion, marks the lane.
inline __m128 GroundAt(const SRainGround &rg, __m128 vX, __m128 vZ, __m128i &ulBad) {
  if (rg.rg_puwMap == nullptr) return _mm_set1_ps(rg.rg_fBottom);
  const INDEX ctW = rg.rg_ctW, ctH = rg.rg_ctH;
  if (ctW > (1 << 24) || ctH > (1 << 24)) {
    ulBad = _mm_set1_epi32(-1);
    return _mm_setzero_ps();
  }
  const __m128 vHalf = _mm_set1_ps(0.5f);
  const __m128 vK = MulInDouble(_mm_sub_ps(vX, _mm_set1_ps(rg.rg_fX0)), _mm_set1_pd(rg.rg_dInvPX));
  const __m128 vL = MulInDouble(_mm_sub_ps(vZ, _mm_set1_ps(rg.rg_fZ0)), _mm_set1_pd(rg.rg_dInvPZ));
  const __m128 vI = Trunc(_mm_sub_ps(vK, vHalf), ulBad);
  const __m128 vJ = Trunc(_mm_sub_ps(vL, vHalf), ulBad);
  const __m128 vJ1 = Trunc(_mm_add_ps(vL, vHalf), ulBad);
  alignas(16) INDEX ai0[4], ai1[4], aj0[4], aj1[4];
  _mm_store_si128((__m128i *)ai0, CellIndex(vI, ctW));
  _mm_store_si128((__m128i *)ai1, CellIndex(_mm_add_ps(vI, _mm_set1_ps(1.0f)), ctW));
  _mm_store_si128((__m128i *)aj0, CellIndex(vJ, ctH));
  _mm_store_si128((__m128i *)aj1, CellIndex(vJ1, ctH));
  const UWORD *puw = rg.rg_puwMap;
  const INDEX aiRow0[4] = {aj0[0] * ctW, aj0[1] * ctW, aj0[2] * ctW, aj0[3] * ctW};
  const INDEX aiRow1[4] = {aj1[0] * ctW, aj1[1] * ctW, aj1[2] * ctW, aj1[3] * ctW};
  const __m128 vA = SampleDepths(_mm_setr_epi32(puw[ai0[0] + aiRow0[0]], puw[ai0[1] + aiRow0[1]],
                                                puw[ai0[2] + aiRow0[2]], puw[ai0[3] + aiRow0[3]]));
  const __m128 vB = SampleDepths(_mm_setr_epi32(puw[ai1[0] + aiRow0[0]], puw[ai1[1] + aiRow0[1]],
                                                puw[ai1[2] + aiRow0[2]], puw[ai1[3] + aiRow0[3]]));
  const __m128 vC = SampleDepths(_mm_setr_epi32(puw[ai0[0] + aiRow1[0]], puw[ai0[1] + aiRow1[1]],
                                                puw[ai0[2] + aiRow1[2]], puw[ai0[3] + aiRow1[3]]));
  const __m128 vD = SampleDepths(_mm_setr_epi32(puw[ai1[0] + aiRow1[0]], puw[ai1[1] + aiRow1[1]],
                                                puw[ai1[2] + aiRow1[2]], puw[ai1[3] + aiRow1[3]]));
  const __m128 vHeight = _mm_set1_ps(rg.rg_fHeight);
  // std::min(a, b) is b < a ? b : a, std::max(a, b) is a < b ? b : a.
  const __m128 vHighest = _mm_min_ps(_mm_min_ps(vD, vC), _mm_min_ps(vB, vA));
  const __m128 vLowest = _mm_max_ps(_mm_max_ps(vD, vC), _mm_max_ps(vB, vA));
  const __m128 vGentle = _mm_cmple_ps(_mm_mul_ps(_mm_sub_ps(vLowest, vHighest), vHeight), _mm_set1_ps(rg.rg_fSteep));
  const __m128 vU = Fraction(_mm_sub_ps(vK, _mm_add_ps(vI, vHalf)));
  const __m128 vV = Fraction(_mm_sub_ps(vL, _mm_add_ps(vJ, vHalf)));
  const __m128 vP = _mm_add_ps(vA, _mm_mul_ps(_mm_sub_ps(vB, vA), vU));
  const __m128 vQ = _mm_add_ps(vC, _mm_mul_ps(_mm_sub_ps(vD, vC), vU));
  const __m128 vBilinear = _mm_add_ps(vP, _mm_mul_ps(_mm_sub_ps(vQ, vP), vV));
  const __m128 vS = Select(vGentle, vBilinear, vHighest);
  return _mm_sub_ps(_mm_set1_ps(rg.rg_fTop), _mm_mul_ps(vS, vHeight));
}

// Drops j .. j+3 of a column. Those of the common case are written from the
// lanes, the others by the one-drop path, in the grid's order.
void WriteFourDrops(SParticleQuadSink &pqs, const SRainFrame &rf, const Vector3f &vViewer, FLOAT fXCell, ULONG ulR,
                    ULONG ulRStep, ULONG ulS, ULONG ulSStep, INDEX j, SRainFrameUV &rfu, COLOR col) {
  const FLOAT fCell = rf.rf_fCell, fRange = rf.rf_fRange;
  ULONG aulR[4], aulS[4];
  const Vector3f *apvR[4], *apvS[4];
  for (INDEX k = 0; k < 4; k++) {
    aulR[k] = ulR + (ULONG)k * ulRStep;
    aulS[k] = ulS + (ULONG)k * ulSStep;
    apvR[k] = &mthGetRandomVector((INDEX)aulR[k]);
    apvS[k] = &mthGetRandomVector((INDEX)aulS[k]);
  }
  // Gathered in registers: loads of what was just stored piece by piece stall.
  const __m128 vRX = _mm_setr_ps(apvR[0]->x, apvR[1]->x, apvR[2]->x, apvR[3]->x);
  const __m128 vRY = _mm_setr_ps(apvR[0]->y, apvR[1]->y, apvR[2]->y, apvR[3]->y);
  const __m128 vSX = _mm_setr_ps(apvS[0]->x, apvS[1]->x, apvS[2]->x, apvS[3]->x);
  const __m128 vSY = _mm_setr_ps(apvS[0]->y, apvS[1]->y, apvS[2]->y, apvS[3]->y);
  const __m128 vCell = _mm_set1_ps(fCell), vHalf = _mm_set1_ps(0.5f);
  const __m128d dInvRange = _mm_set1_pd(rf.rf_dInvRange);
  __m128i ulBad = _mm_setzero_si128();
  __m128 vX = _mm_add_ps(_mm_set1_ps(fXCell), _mm_mul_ps(vCell, _mm_sub_ps(vRX, vHalf)));
  const __m128 vJ = _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(j), _mm_setr_epi32(0, 1, 2, 3))), vHalf);
  __m128 vZ = _mm_add_ps(_mm_mul_ps(vCell, vJ), _mm_mul_ps(vCell, _mm_sub_ps(vRY, vHalf)));
  vX = VisibleCopy(vX, rf.rf_fOriginX, rf.rf_fStartX, fRange, dInvRange, ulBad);
  vZ = VisibleCopy(vZ, rf.rf_fOriginZ, rf.rf_fStartZ, fRange, dInvRange, ulBad);
  const Box3f &box = rf.rf_box;
  const __m128 vIn = _mm_and_ps(_mm_and_ps(_mm_cmplt_ps(_mm_set1_ps(box.x0), vX), _mm_cmplt_ps(vX, _mm_set1_ps(box.x1))),
                                _mm_and_ps(_mm_cmplt_ps(_mm_set1_ps(box.z0), vZ), _mm_cmplt_ps(vZ, _mm_set1_ps(box.z1))));
  const int iIn = _mm_movemask_ps(vIn);
  int iBad = _mm_movemask_ps(_mm_castsi128_ps(ulBad));
  if ((iIn & ~iBad) == 0 && iBad == 0) return;

  // The fall: period, the part of it passed, the height.
  const __m128 vPeriod =
    _mm_mul_ps(_mm_add_ps(_mm_mul_ps(vSX, vHalf), _mm_set1_ps(1.0f)), _mm_set1_ps(rf.rf_fFallTime));
  iBad |= _mm_movemask_ps(_mm_cmpngt_ps(vPeriod, _mm_setzero_ps()));
  const __m128 vOffset = _mm_mul_ps(vSY, vPeriod);
  const __m128d dNow = _mm_set1_pd(rf.rf_dNow);
  int iBadLow = 0, iBadHigh = 0;
  const __m128d dPartLow = PeriodPart(_mm_cvtps_pd(vOffset), _mm_cvtps_pd(vPeriod), dNow, iBadLow);
  const __m128d dPartHigh = PeriodPart(_mm_cvtps_pd(_mm_movehl_ps(vOffset, vOffset)),
                                       _mm_cvtps_pd(_mm_movehl_ps(vPeriod, vPeriod)), dNow, iBadHigh);
  iBad |= iBadLow | iBadHigh << 2;
  const __m128 vPart = _mm_movelh_ps(_mm_cvtpd_ps(dPartLow), _mm_cvtpd_ps(dPartHigh));
  const __m128 vY = _mm_sub_ps(_mm_set1_ps(rf.rf_fColumnTop), _mm_mul_ps(vPart, _mm_set1_ps(fRange)));
  // A drop at or below the ground splashes: the one-drop path.
  __m128i ulGroundBad = _mm_setzero_si128();
  const __m128 vGround = GroundAt(rf.rf_rg, vX, vZ, ulGroundBad);
  iBad |= _mm_movemask_ps(_mm_or_ps(_mm_castsi128_ps(ulGroundBad), _mm_cmpngt_ps(vY, vGround))) & iIn;

  // The quads of falling drops: the side across the line of sight.
  const __m128 vZero = _mm_setzero_ps(), vOne = _mm_set1_ps(1.0f);
  const __m128 vDX = _mm_sub_ps(vX, _mm_set1_ps(vViewer.x));
  const __m128 vDY = _mm_sub_ps(vY, _mm_set1_ps(vViewer.y));
  const __m128 vDZ = _mm_sub_ps(vZ, _mm_set1_ps(vViewer.z));
  const __m128 vCX = _mm_sub_ps(_mm_mul_ps(vDY, vZero), _mm_mul_ps(vDZ, vOne));
  const __m128 vCY = _mm_sub_ps(_mm_mul_ps(vDZ, vZero), _mm_mul_ps(vDX, vZero));
  const __m128 vCZ = _mm_sub_ps(_mm_mul_ps(vDX, vOne), _mm_mul_ps(vDY, vZero));
  const __m128 vLen2 =
    _mm_add_ps(_mm_add_ps(_mm_mul_ps(vCX, vCX), _mm_mul_ps(vCY, vCY)), _mm_mul_ps(vCZ, vCZ));
  __m128 vInv = _mm_div_ps(vOne, _mm_sqrt_ps(vLen2));
  const __m128 vInf = _mm_set1_ps(MTH_INFINITY);
  const __m128 vBelow = _mm_cmplt_ps(vInv, vInf);
  vInv = _mm_or_ps(_mm_and_ps(vBelow, vInv), _mm_andnot_ps(vBelow, vInf));
  const FLOAT fWidth = rf.rf_fSizeX * rf.rf_fFading, fHeight = rf.rf_fSizeY * rf.rf_fFading;
  const __m128 vHalfWidth = _mm_set1_ps(fWidth * 0.5f);
  const __m128 vSideX = _mm_mul_ps(_mm_mul_ps(vCX, vInv), vHalfWidth);
  const __m128 vSideY = _mm_mul_ps(_mm_mul_ps(vCY, vInv), vHalfWidth);
  const __m128 vSideZ = _mm_mul_ps(_mm_mul_ps(vCZ, vInv), vHalfWidth);
  const __m128 vH = _mm_set1_ps(fHeight);
  // Corners 1 and 2 are the bottom edge, 0 and 3 above them.
  const __m128 vX1 = _mm_sub_ps(vX, vSideX), vY1 = _mm_sub_ps(vY, vSideY), vZ1 = _mm_sub_ps(vZ, vSideZ);
  const __m128 vX2 = _mm_add_ps(vX, vSideX), vY2 = _mm_add_ps(vY, vSideY), vZ2 = _mm_add_ps(vZ, vSideZ);
  const __m128 vX0 = _mm_add_ps(vX1, vZero), vY0 = _mm_add_ps(vY1, vH), vZ0 = _mm_add_ps(vZ1, vZero);
  const __m128 vX3 = _mm_add_ps(vX2, vZero), vY3 = _mm_add_ps(vY2, vH), vZ3 = _mm_add_ps(vZ2, vZero);
  const __m128 vQuarter = _mm_set1_ps(0.25f);
  const __m128 vMX = _mm_mul_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(vX0, vX1), vX2), vX3), vQuarter);
  const __m128 vMY = _mm_mul_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(vY0, vY1), vY2), vY3), vQuarter);
  const __m128 vMZ = _mm_mul_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(vZ0, vZ1), vZ2), vZ3), vQuarter);

  // The pivots, lane by lane: the centre minus each corner, in halves.
  const __m128 avCorner[12] = {vX0, vY0, vZ0, vX1, vY1, vZ1, vX2, vY2, vZ2, vX3, vY3, vZ3};
  const __m128 avCentre[3] = {vMX, vMY, vMZ};
  int iSubnormals = 0;
  __m128i aulPivotLow[4], aulPivotHigh[4];  // per corner: lanes 0 and 1, lanes 2 and 3
  for (INDEX c = 0; c < 4; c++) {
    int iLanes = 0;
    const __m128i ulHX = prtFloatsToHalves(_mm_sub_ps(avCentre[0], avCorner[c * 3 + 0]), iLanes);
    iSubnormals |= iLanes;
    const __m128i ulHY = prtFloatsToHalves(_mm_sub_ps(avCentre[1], avCorner[c * 3 + 1]), iLanes);
    iSubnormals |= iLanes;
    const __m128i ulHZ = prtFloatsToHalves(_mm_sub_ps(avCentre[2], avCorner[c * 3 + 2]), iLanes);
    iSubnormals |= iLanes;
    // x and y in the first word, z and 1 in the second.
    const __m128i ulXY = _mm_or_si128(ulHX, _mm_slli_epi32(ulHY, 16));
    const __m128i ulZW = _mm_or_si128(ulHZ, _mm_set1_epi32(0x3C000000));
    aulPivotLow[c] = _mm_unpacklo_epi32(ulXY, ulZW);
    aulPivotHigh[c] = _mm_unpackhi_epi32(ulXY, ulZW);
  }
  // The positions, lane by lane: each corner as (x, y, z, 0).
  __m128 avLane[4][4];  // [corner][lane]
  for (INDEX c = 0; c < 4; c++) {
    __m128 v0 = avCorner[c * 3 + 0], v1 = avCorner[c * 3 + 1], v2 = avCorner[c * 3 + 2], v3 = vZero;
    _MM_TRANSPOSE4_PS(v0, v1, v2, v3);
    avLane[c][0] = v0;
    avLane[c][1] = v1;
    avLane[c][2] = v2;
    avLane[c][3] = v3;
  }
  const Vector2f *pavFalling = rfu.Get(0);
  const __m128i ulUV01 = _mm_loadu_si128((const __m128i *)&pavFalling[0]);
  const __m128i ulUV23 = _mm_loadu_si128((const __m128i *)&pavFalling[2]);
  const __m128i ulColors = _mm_set1_epi32((int)col);
  for (INDEX k = 0; k < 4; k++) {
    if (iBad & (1 << k)) {
      SRainDrop rd;
      if (pfxRainDropAt(rf, fXCell, aulR[k], aulS[k], j + k, rd)) WriteDropQuad(pqs, vViewer, rd, rfu, col);
      continue;
    }
    if (!(iIn & (1 << k))) continue;
    if (iSubnormals & (1 << k)) {
      // Half subnormals: the quad writer converts them one by one.
      alignas(16) FLOAT aaf[4][4], afCentre[4][3];
      for (INDEX c = 0; c < 4; c++) _mm_store_ps(aaf[c], avLane[c][k]);
      for (INDEX a = 0; a < 3; a++) {
        alignas(16) FLOAT af[4];
        _mm_store_ps(af, avCentre[a]);
        afCentre[k][a] = af[k];
      }
      const Vector3f avQuad[4] = {Vector3f(aaf[0][0], aaf[0][1], aaf[0][2]), Vector3f(aaf[1][0], aaf[1][1], aaf[1][2]),
                                  Vector3f(aaf[2][0], aaf[2][1], aaf[2][2]), Vector3f(aaf[3][0], aaf[3][1], aaf[3][2])};
      prtWriteQuad(pqs, avQuad, Vector3f(afCentre[k][0], afCentre[k][1], afCentre[k][2]), pavFalling, col, 0);
      continue;
    }
    const INDEX iFirst = pqs.pqs_ctWritten;
    // Each corner's fourth float lands on the next corner's x, written after
    // it; the last corner stores only its three.
    FLOAT *pf = &pqs.pqs_pvPositions[iFirst].x;
    _mm_storeu_ps(pf + 0, avLane[0][k]);
    _mm_storeu_ps(pf + 3, avLane[1][k]);
    _mm_storeu_ps(pf + 6, avLane[2][k]);
    _mm_storel_pi((__m64 *)(pf + 9), avLane[3][k]);
    _mm_store_ss(pf + 11, _mm_movehl_ps(avLane[3][k], avLane[3][k]));
    _mm_storeu_si128((__m128i *)&pqs.pqs_pvTexCoords[iFirst], ulUV01);
    _mm_storeu_si128((__m128i *)&pqs.pqs_pvTexCoords[iFirst + 2], ulUV23);
    _mm_storeu_si128((__m128i *)&pqs.pqs_pcolColors[iFirst], ulColors);
    _mm_storeu_si128((__m128i *)&pqs.pqs_pcolIllumination[iFirst], _mm_setzero_si128());
    const __m128i *pulPivots = k < 2 ? aulPivotLow : aulPivotHigh;
    __m128i ulCorners01, ulCorners23;
    if ((k & 1) == 0) {
      ulCorners01 = _mm_unpacklo_epi64(pulPivots[0], pulPivots[1]);
      ulCorners23 = _mm_unpacklo_epi64(pulPivots[2], pulPivots[3]);
    } else {
      ulCorners01 = _mm_unpackhi_epi64(pulPivots[0], pulPivots[1]);
      ulCorners23 = _mm_unpackhi_epi64(pulPivots[2], pulPivots[3]);
    }
    _mm_storeu_si128((__m128i *)&pqs.pqs_ppPivots[iFirst], ulCorners01);
    _mm_storeu_si128((__m128i *)&pqs.pqs_ppPivots[iFirst + 2], ulCorners23);
    pqs.pqs_ctWritten = iFirst + 4;
  }
}
#endif

}  // namespace

void CRainParticleEffect::WriteDrops(const Vector3f &vViewer, const Box3f &boxAbs, DOUBLE dNow, INDEX ctFrames,
                                     COLOR colDrop) const {
  const INDEX ct = GetDropsPerLength();
  // Room for every drop at once, not run by run.
  const SParticleOutput &po = prtGetOutput();
  if (po.po_pavPositions == nullptr) return;
  const INDEX ctVertices = (INDEX)std::min<SQUAD>((SQUAD)ct * ct * 4, 1 << 24);
  po.po_pavPositions->Reserve(ctVertices);
  po.po_pavTexCoords->Reserve(ctVertices);
  po.po_pacolColors->Reserve(ctVertices);
  po.po_pacolIllumination->Reserve(ctVertices);
  po.po_pappOffsets->Reserve(ctVertices);

  SRainFrame rf;
  if (!pfxRainFrameFrom(*this, vViewer, boxAbs, dNow, ctFrames, rf)) return;
  SRainFrameUV rfu;
  rfu.rfu_ctCached = std::clamp<INDEX>(ctFrames, 1, RPE_CACHED_FRAMES);
  for (INDEX k = 0; k < rfu.rfu_ctCached; k++) prtGetFrameTexCoords(k, rfu.rfu_aavUV[k]);
#if defined(__SSE2__)
  // A fading curve is read per drop: the one-drop path.
  const BOOL bLanes = rf.rf_pghFading == nullptr;
#endif

  for (INDEX i = 0; i < ct; i++) {
    const FLOAT fXCell = rf.rf_fCell * (i + 0.5f);
    ULONG ulR, ulRStep, ulS, ulSStep;
    pfxRainRandomStart(i, ulR, ulRStep, ulS, ulSStep);
    for (INDEX jRun = 0; jRun < ct; jRun += RPE_DROPS_PER_RUN) {
      const INDEX jEnd = jRun + std::min<INDEX>(ct - jRun, RPE_DROPS_PER_RUN);
      SParticleQuadSink pqs;
      if (!prtBeginQuads(jEnd - jRun, pqs)) return;
      INDEX j = jRun;
#if defined(__SSE2__)
      if (bLanes) {
        for (; j + 4 <= jEnd; j += 4, ulR += 4 * ulRStep, ulS += 4 * ulSStep) {
          WriteFourDrops(pqs, rf, vViewer, fXCell, ulR, ulRStep, ulS, ulSStep, j, rfu, colDrop);
        }
      }
#endif
      for (; j < jEnd; j++, ulR += ulRStep, ulS += ulSStep) {
        SRainDrop rd;
        if (pfxRainDropAt(rf, fXCell, ulR, ulS, j, rd)) WriteDropQuad(pqs, vViewer, rd, rfu, colDrop);
      }
      prtEndQuads(pqs);
    }
  }
}
