// The rain's quads: every drop of the grid written as a vertical quad facing
// the viewer, straight into the particle arrays. Four drops of a column are
// placed at once, one per SSE lane, with the very operations of the
// one-drop path (pfxRainDropAt) in the same order, so each lane gives that
// path's bits; where the processor has AVX2 and F16C, eight at once. A drop
// off the common case (it has landed, a value past what the lanes convert, a
// fading curve) takes the one-drop path instead.

#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/RainDropFrame.h"
#include "Engine/Effects/Instances/ParticleQuadSink.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif
#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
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

#if defined(__x86_64__)
// Eight drops at once where the processor has AVX2 and F16C: the same
// operations lane by lane as the four-lane path (so the same bits), with the
// offsets turned into halves by the processor and the random vectors
// gathered from the table.
#define RPE_WIDE __attribute__((target("avx2,f16c")))

RPE_WIDE inline __m256 Combine8(__m128 vLow, __m128 vHigh) {
  return _mm256_insertf128_ps(_mm256_castps128_ps256(vLow), vHigh, 1);
}

RPE_WIDE inline __m256 MulInDouble8(__m256 v, __m256d dFactor) {
  const __m128 vLow = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(v)), dFactor));
  const __m128 vHigh = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(v, 1)), dFactor));
  return Combine8(vLow, vHigh);
}

RPE_WIDE inline __m256 Trunc8(__m256 v, __m256i &ulBad) {
  const __m256i ul = _mm256_cvttps_epi32(v);
  ulBad = _mm256_or_si256(ulBad, _mm256_cmpeq_epi32(ul, _mm256_set1_epi32((int)0x80000000)));
  return _mm256_or_ps(_mm256_cvtepi32_ps(ul), _mm256_and_ps(v, _mm256_set1_ps(-0.0f)));
}

RPE_WIDE inline __m256 VisibleCopy8(__m256 v, FLOAT fOrigin, FLOAT fStart, FLOAT fRange, __m256d dInvRange,
                                    __m256i &ulBad) {
  const __m256 vShifted = _mm256_add_ps(v, _mm256_set1_ps(fOrigin));
  const __m256 vTiles = Trunc8(MulInDouble8(_mm256_sub_ps(vShifted, _mm256_set1_ps(fStart)), dInvRange), ulBad);
  return _mm256_sub_ps(vShifted, _mm256_mul_ps(_mm256_set1_ps(fRange), vTiles));
}

RPE_WIDE inline __m256d PeriodPart4(__m256d dOffset, __m256d dPeriod, __m256d dNow, int &iBad) {
  const __m256d dPeriods = _mm256_div_pd(_mm256_add_pd(dOffset, dNow), dPeriod);
  const __m128i sl = _mm256_cvttpd_epi32(dPeriods);
  iBad |= _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(sl, _mm_set1_epi32((int)0x80000000))));
  __m256d dFloor = _mm256_cvtepi32_pd(sl);
  dFloor = _mm256_sub_pd(dFloor, _mm256_and_pd(_mm256_cmp_pd(dFloor, dPeriods, _CMP_GT_OS), _mm256_set1_pd(1.0)));
  const __m256d dZeroSign = _mm256_and_pd(_mm256_cmp_pd(dFloor, _mm256_setzero_pd(), _CMP_EQ_OQ),
                                          _mm256_and_pd(dPeriods, _mm256_set1_pd(-0.0)));
  return _mm256_sub_pd(dPeriods, _mm256_or_pd(dFloor, dZeroSign));
}

RPE_WIDE inline __m256 Select8(__m256 vMask, __m256 vIf, __m256 vElse) { return _mm256_blendv_ps(vElse, vIf, vMask); }

RPE_WIDE inline __m256i CellIndex8(__m256 v, INDEX ct) {
  const __m256i ulInside =
    _mm256_and_si256(_mm256_castps_si256(_mm256_cmp_ps(v, _mm256_setzero_ps(), _CMP_GE_OS)), _mm256_cvttps_epi32(v));
  const __m256 vLast = _mm256_cmp_ps(v, _mm256_set1_ps((FLOAT)(ct - 1)), _CMP_GE_OS);
  return _mm256_castps_si256(
    _mm256_blendv_ps(_mm256_castsi256_ps(ulInside), _mm256_castsi256_ps(_mm256_set1_epi32(ct - 1)), vLast));
}

RPE_WIDE inline __m256 SampleDepths8(const UWORD *puw, const INDEX *ai) {
  const __m256d dScale = _mm256_set1_pd(1.0 / 65535.0);
  const __m128i ulLow = _mm_setr_epi32(puw[ai[0]], puw[ai[1]], puw[ai[2]], puw[ai[3]]);
  const __m128i ulHigh = _mm_setr_epi32(puw[ai[4]], puw[ai[5]], puw[ai[6]], puw[ai[7]]);
  return Combine8(_mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtepi32_pd(ulLow), dScale)),
                  _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtepi32_pd(ulHigh), dScale)));
}

RPE_WIDE inline __m256 Fraction8(__m256 v) {
  const __m256 vOne = _mm256_set1_ps(1.0f);
  __m256 vHeld = Select8(_mm256_cmp_ps(vOne, v, _CMP_LT_OS), vOne, v);
  vHeld = _mm256_andnot_ps(_mm256_cmp_ps(v, _mm256_setzero_ps(), _CMP_LT_OS), vHeld);
  return _mm256_andnot_ps(_mm256_cmp_ps(v, v, _CMP_UNORD_Q), vHeld);
}

RPE_WIDE inline __m256 GroundAt8(const SRainGround &rg, __m256 vX, __m256 vZ, __m256i &ulBad) {
  if (rg.rg_puwMap == nullptr) return _mm256_set1_ps(rg.rg_fBottom);
  const INDEX ctW = rg.rg_ctW, ctH = rg.rg_ctH;
  if (ctW > (1 << 24) || ctH > (1 << 24)) {
    ulBad = _mm256_set1_epi32(-1);
    return _mm256_setzero_ps();
  }
  const __m256 vHalf = _mm256_set1_ps(0.5f);
  const __m256 vK = MulInDouble8(_mm256_sub_ps(vX, _mm256_set1_ps(rg.rg_fX0)), _mm256_set1_pd(rg.rg_dInvPX));
  const __m256 vL = MulInDouble8(_mm256_sub_ps(vZ, _mm256_set1_ps(rg.rg_fZ0)), _mm256_set1_pd(rg.rg_dInvPZ));
  const __m256 vI = Trunc8(_mm256_sub_ps(vK, vHalf), ulBad);
  const __m256 vJ = Trunc8(_mm256_sub_ps(vL, vHalf), ulBad);
  const __m256 vJ1 = Trunc8(_mm256_add_ps(vL, vHalf), ulBad);
  const __m256i ulI0 = CellIndex8(vI, ctW), ulI1 = CellIndex8(_mm256_add_ps(vI, _mm256_set1_ps(1.0f)), ctW);
  const __m256i ulW = _mm256_set1_epi32(ctW);
  const __m256i ulRow0 = _mm256_mullo_epi32(CellIndex8(vJ, ctH), ulW);
  const __m256i ulRow1 = _mm256_mullo_epi32(CellIndex8(vJ1, ctH), ulW);
  alignas(32) INDEX aiA[8], aiB[8], aiC[8], aiD[8];
  _mm256_store_si256((__m256i *)aiA, _mm256_add_epi32(ulI0, ulRow0));
  _mm256_store_si256((__m256i *)aiB, _mm256_add_epi32(ulI1, ulRow0));
  _mm256_store_si256((__m256i *)aiC, _mm256_add_epi32(ulI0, ulRow1));
  _mm256_store_si256((__m256i *)aiD, _mm256_add_epi32(ulI1, ulRow1));
  const UWORD *puw = rg.rg_puwMap;
  const __m256 vA = SampleDepths8(puw, aiA), vB = SampleDepths8(puw, aiB);
  const __m256 vC = SampleDepths8(puw, aiC), vD = SampleDepths8(puw, aiD);
  const __m256 vHeight = _mm256_set1_ps(rg.rg_fHeight);
  const __m256 vHighest = _mm256_min_ps(_mm256_min_ps(vD, vC), _mm256_min_ps(vB, vA));
  const __m256 vLowest = _mm256_max_ps(_mm256_max_ps(vD, vC), _mm256_max_ps(vB, vA));
  const __m256 vGentle = _mm256_cmp_ps(_mm256_mul_ps(_mm256_sub_ps(vLowest, vHighest), vHeight),
                                       _mm256_set1_ps(rg.rg_fSteep), _CMP_LE_OS);
  const __m256 vU = Fraction8(_mm256_sub_ps(vK, _mm256_add_ps(vI, vHalf)));
  const __m256 vV = Fraction8(_mm256_sub_ps(vL, _mm256_add_ps(vJ, vHalf)));
  const __m256 vP = _mm256_add_ps(vA, _mm256_mul_ps(_mm256_sub_ps(vB, vA), vU));
  const __m256 vQ = _mm256_add_ps(vC, _mm256_mul_ps(_mm256_sub_ps(vD, vC), vU));
  const __m256 vBilinear = _mm256_add_ps(vP, _mm256_mul_ps(_mm256_sub_ps(vQ, vP), vV));
  const __m256 vS = Select8(vGentle, vBilinear, vHighest);
  return _mm256_sub_ps(_mm256_set1_ps(rg.rg_fTop), _mm256_mul_ps(vS, vHeight));
}

// Eight lanes of floats as halves the way prtFloatToHalf gives them: the
// processor rounds to nearest even (subnormals too); magnitudes from 65520
// on, infinities and NaNs are held to the largest half with their sign.
RPE_WIDE inline __m128i Halves8(__m256 v) {
  const __m128i uwHalf = _mm256_cvtps_ph(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  const __m256i ulAbs = _mm256_and_si256(_mm256_castps_si256(v), _mm256_set1_epi32(0x7FFFFFFF));
  const __m256i ulBig = _mm256_cmpgt_epi32(ulAbs, _mm256_set1_epi32(0x477FF000 - 1));
  const __m128i uwBig = _mm_packs_epi32(_mm256_castsi256_si128(ulBig), _mm256_extracti128_si256(ulBig, 1));
  const __m128i uwHeld = _mm_or_si128(_mm_and_si128(uwHalf, _mm_set1_epi16((short)0x8000)), _mm_set1_epi16(0x7BFF));
  return _mm_blendv_epi8(uwHalf, uwHeld, uwBig);
}

// The eight quads of the lanes: per corner, lanes q and q + 4 of the
// positions as (x, y, z, 0); per corner, lanes 0-1, 2-3, 4-5 and 6-7 of the
// pivots; the falling frame's coordinates and the colour.
struct SEightQuads {
  __m256 eq_avLane[4][4];
  __m128i eq_aulPivots[4][4];
  __m256i eq_ulUV;
  __m128i eq_ulColors;
};
// Where the next quad goes; each store moves it on by one quad.
struct SEightQuadsAt {
  FLOAT *eqa_pfPositions;
  Vector2f *eqa_pvTexCoords;
  COLOR *eqa_pcolColors;
  COLOR *eqa_pcolIllumination;
  SParticlePivot *eqa_ppPivots;
};

// Lane k's quad.
template<INDEX k> RPE_WIDE inline void StoreLane(const SEightQuads &eq, SEightQuadsAt &eqa) {
  __m128 av[4];
  for (INDEX c = 0; c < 4; c++) {
    av[c] = k < 4 ? _mm256_castps256_ps128(eq.eq_avLane[c][k & 3]) : _mm256_extractf128_ps(eq.eq_avLane[c][k & 3], 1);
  }
  // Each corner's fourth float lands on the next corner's x, written after
  // it; the last corner stores only its three.
  FLOAT *pf = eqa.eqa_pfPositions;
  _mm_storeu_ps(pf + 0, av[0]);
  _mm_storeu_ps(pf + 3, av[1]);
  _mm_storeu_ps(pf + 6, av[2]);
  _mm_storel_pi((__m64 *)(pf + 9), av[3]);
  _mm_store_ss(pf + 11, _mm_movehl_ps(av[3], av[3]));
  _mm256_storeu_si256((__m256i *)eqa.eqa_pvTexCoords, eq.eq_ulUV);
  _mm_storeu_si128((__m128i *)eqa.eqa_pcolColors, eq.eq_ulColors);
  _mm_storeu_si128((__m128i *)eqa.eqa_pcolIllumination, _mm_setzero_si128());
  const __m128i *pulPivots = &eq.eq_aulPivots[0][k >> 1];
  constexpr INDEX iNext = 4;  // the same lanes of the next corner
  __m128i ulCorners01, ulCorners23;
  if constexpr ((k & 1) == 0) {
    ulCorners01 = _mm_unpacklo_epi64(pulPivots[0], pulPivots[iNext]);
    ulCorners23 = _mm_unpacklo_epi64(pulPivots[2 * iNext], pulPivots[3 * iNext]);
  } else {
    ulCorners01 = _mm_unpackhi_epi64(pulPivots[0], pulPivots[iNext]);
    ulCorners23 = _mm_unpackhi_epi64(pulPivots[2 * iNext], pulPivots[3 * iNext]);
  }
  _mm256_storeu_si256((__m256i *)eqa.eqa_ppPivots, _mm256_set_m128i(ulCorners23, ulCorners01));
  eqa.eqa_pfPositions += 12;
  eqa.eqa_pvTexCoords += 4;
  eqa.eqa_pcolColors += 4;
  eqa.eqa_pcolIllumination += 4;
  eqa.eqa_ppPivots += 4;
}

// What drops j .. j+7 of a column keep from frame to frame, as the lanes
// place them: eight places across and eight along the tile (before their
// visible copies are taken), eight periods and eight offsets.
RPE_WIDE void PlaceInTile8(const SRainFrame &rf, FLOAT fXCell, ULONG ulR, ULONG ulRStep, ULONG ulS, ULONG ulSStep,
                           INDEX j, FLOAT *pfPlaced) {
  const __m256i ulLanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i ulMask = _mm256_set1_epi32(MTH_RANDOM_TABLE_SIZE - 1);
  const __m256i ulR8 = _mm256_add_epi32(_mm256_set1_epi32((int)ulR), _mm256_mullo_epi32(_mm256_set1_epi32((int)ulRStep), ulLanes));
  const __m256i ulS8 = _mm256_add_epi32(_mm256_set1_epi32((int)ulS), _mm256_mullo_epi32(_mm256_set1_epi32((int)ulSStep), ulLanes));
  // Three floats a vector: the index of x in floats.
  const __m256i ulThree = _mm256_set1_epi32(3);
  const __m256i ulRAt = _mm256_mullo_epi32(_mm256_and_si256(ulR8, ulMask), ulThree);
  const __m256i ulSAt = _mm256_mullo_epi32(_mm256_and_si256(ulS8, ulMask), ulThree);
  const FLOAT *pfTable = &mthGetRandomVectorTable()[0].x;
  const __m256 vRX = _mm256_i32gather_ps(pfTable, ulRAt, 4), vRY = _mm256_i32gather_ps(pfTable + 1, ulRAt, 4);
  const __m256 vSX = _mm256_i32gather_ps(pfTable, ulSAt, 4), vSY = _mm256_i32gather_ps(pfTable + 1, ulSAt, 4);
  const __m256 vCell = _mm256_set1_ps(rf.rf_fCell), vHalf = _mm256_set1_ps(0.5f);
  const __m256 vX = _mm256_add_ps(_mm256_set1_ps(fXCell), _mm256_mul_ps(vCell, _mm256_sub_ps(vRX, vHalf)));
  const __m256 vJ = _mm256_add_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(j), ulLanes)), vHalf);
  const __m256 vZ = _mm256_add_ps(_mm256_mul_ps(vCell, vJ), _mm256_mul_ps(vCell, _mm256_sub_ps(vRY, vHalf)));
  const __m256 vPeriod = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(vSX, vHalf), _mm256_set1_ps(1.0f)),
                                       _mm256_set1_ps(rf.rf_fFallTime));
  _mm256_storeu_ps(pfPlaced + 0, vX);
  _mm256_storeu_ps(pfPlaced + 8, vZ);
  _mm256_storeu_ps(pfPlaced + 16, vPeriod);
  _mm256_storeu_ps(pfPlaced + 24, _mm256_mul_ps(vSY, vPeriod));
}

// Drops j .. j+ctLanes-1 (at most eight) of a column placed in the tile by
// PlaceInTile8, as WriteFourDrops writes four; the lanes past them are
// placed too but never written.
RPE_WIDE void WriteEightDrops(SParticleQuadSink &pqs, const SRainFrame &rf, const Vector3f &vViewer, FLOAT fXCell,
                              ULONG ulR, ULONG ulRStep, ULONG ulS, ULONG ulSStep, INDEX j, INDEX ctLanes,
                              const FLOAT *pfPlaced, SRainFrameUV &rfu, COLOR col) {
  const int iLanes = (1 << ctLanes) - 1;
  const FLOAT fRange = rf.rf_fRange;
  const __m256d dInvRange = _mm256_set1_pd(rf.rf_dInvRange);
  __m256i ulBad = _mm256_setzero_si256();
  __m256 vX = _mm256_loadu_ps(pfPlaced + 0);
  __m256 vZ = _mm256_loadu_ps(pfPlaced + 8);
  const __m256 vPeriod = _mm256_loadu_ps(pfPlaced + 16);
  const __m256 vOffset = _mm256_loadu_ps(pfPlaced + 24);
  vX = VisibleCopy8(vX, rf.rf_fOriginX, rf.rf_fStartX, fRange, dInvRange, ulBad);
  vZ = VisibleCopy8(vZ, rf.rf_fOriginZ, rf.rf_fStartZ, fRange, dInvRange, ulBad);
  const Box3f &box = rf.rf_box;
  const __m256 vIn = _mm256_and_ps(
    _mm256_and_ps(_mm256_cmp_ps(_mm256_set1_ps(box.x0), vX, _CMP_LT_OS), _mm256_cmp_ps(vX, _mm256_set1_ps(box.x1), _CMP_LT_OS)),
    _mm256_and_ps(_mm256_cmp_ps(_mm256_set1_ps(box.z0), vZ, _CMP_LT_OS), _mm256_cmp_ps(vZ, _mm256_set1_ps(box.z1), _CMP_LT_OS)));
  const int iIn = _mm256_movemask_ps(vIn) & iLanes;
  int iBad = _mm256_movemask_ps(_mm256_castsi256_ps(ulBad));
  if (iIn == 0 && (iBad & iLanes) == 0) return;

  iBad |= _mm256_movemask_ps(_mm256_cmp_ps(vPeriod, _mm256_setzero_ps(), _CMP_NGT_US));
  const __m256d dNow = _mm256_set1_pd(rf.rf_dNow);
  int iBadLow = 0, iBadHigh = 0;
  const __m256d dPartLow = PeriodPart4(_mm256_cvtps_pd(_mm256_castps256_ps128(vOffset)),
                                       _mm256_cvtps_pd(_mm256_castps256_ps128(vPeriod)), dNow, iBadLow);
  const __m256d dPartHigh = PeriodPart4(_mm256_cvtps_pd(_mm256_extractf128_ps(vOffset, 1)),
                                        _mm256_cvtps_pd(_mm256_extractf128_ps(vPeriod, 1)), dNow, iBadHigh);
  iBad |= iBadLow | iBadHigh << 4;
  const __m256 vPart = Combine8(_mm256_cvtpd_ps(dPartLow), _mm256_cvtpd_ps(dPartHigh));
  const __m256 vY = _mm256_sub_ps(_mm256_set1_ps(rf.rf_fColumnTop), _mm256_mul_ps(vPart, _mm256_set1_ps(fRange)));
  __m256i ulGroundBad = _mm256_setzero_si256();
  const __m256 vGround = GroundAt8(rf.rf_rg, vX, vZ, ulGroundBad);
  iBad |= _mm256_movemask_ps(_mm256_or_ps(_mm256_castsi256_ps(ulGroundBad), _mm256_cmp_ps(vY, vGround, _CMP_NGT_US))) & iIn;
  iBad &= iLanes;

  const __m256 vZero = _mm256_setzero_ps(), vOne = _mm256_set1_ps(1.0f);
  const __m256 vDX = _mm256_sub_ps(vX, _mm256_set1_ps(vViewer.x));
  const __m256 vDY = _mm256_sub_ps(vY, _mm256_set1_ps(vViewer.y));
  const __m256 vDZ = _mm256_sub_ps(vZ, _mm256_set1_ps(vViewer.z));
  const __m256 vCX = _mm256_sub_ps(_mm256_mul_ps(vDY, vZero), _mm256_mul_ps(vDZ, vOne));
  const __m256 vCY = _mm256_sub_ps(_mm256_mul_ps(vDZ, vZero), _mm256_mul_ps(vDX, vZero));
  const __m256 vCZ = _mm256_sub_ps(_mm256_mul_ps(vDX, vOne), _mm256_mul_ps(vDY, vZero));
  const __m256 vLen2 =
    _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(vCX, vCX), _mm256_mul_ps(vCY, vCY)), _mm256_mul_ps(vCZ, vCZ));
  __m256 vInv = _mm256_div_ps(vOne, _mm256_sqrt_ps(vLen2));
  const __m256 vInf = _mm256_set1_ps(MTH_INFINITY);
  vInv = Select8(_mm256_cmp_ps(vInv, vInf, _CMP_LT_OS), vInv, vInf);
  const FLOAT fWidth = rf.rf_fSizeX * rf.rf_fFading, fHeight = rf.rf_fSizeY * rf.rf_fFading;
  const __m256 vHalfWidth = _mm256_set1_ps(fWidth * 0.5f);
  const __m256 vSideX = _mm256_mul_ps(_mm256_mul_ps(vCX, vInv), vHalfWidth);
  const __m256 vSideY = _mm256_mul_ps(_mm256_mul_ps(vCY, vInv), vHalfWidth);
  const __m256 vSideZ = _mm256_mul_ps(_mm256_mul_ps(vCZ, vInv), vHalfWidth);
  const __m256 vH = _mm256_set1_ps(fHeight);
  const __m256 vX1 = _mm256_sub_ps(vX, vSideX), vY1 = _mm256_sub_ps(vY, vSideY), vZ1 = _mm256_sub_ps(vZ, vSideZ);
  const __m256 vX2 = _mm256_add_ps(vX, vSideX), vY2 = _mm256_add_ps(vY, vSideY), vZ2 = _mm256_add_ps(vZ, vSideZ);
  const __m256 vX0 = _mm256_add_ps(vX1, vZero), vY0 = _mm256_add_ps(vY1, vH), vZ0 = _mm256_add_ps(vZ1, vZero);
  const __m256 vX3 = _mm256_add_ps(vX2, vZero), vY3 = _mm256_add_ps(vY2, vH), vZ3 = _mm256_add_ps(vZ2, vZero);
  const __m256 vQuarter = _mm256_set1_ps(0.25f);
  const __m256 vMX = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(_mm256_add_ps(vX0, vX1), vX2), vX3), vQuarter);
  const __m256 vMY = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(_mm256_add_ps(vY0, vY1), vY2), vY3), vQuarter);
  const __m256 vMZ = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(_mm256_add_ps(vZ0, vZ1), vZ2), vZ3), vQuarter);

  const __m256 avCorner[12] = {vX0, vY0, vZ0, vX1, vY1, vZ1, vX2, vY2, vZ2, vX3, vY3, vZ3};
  // The pivots as (x, y, z, 1) halves, the positions as (x, y, z, 0).
  SEightQuads eq;
  const __m128i uwOne = _mm_set1_epi16(0x3C00);
  for (INDEX c = 0; c < 4; c++) {
    const __m128i uwX = Halves8(_mm256_sub_ps(vMX, avCorner[c * 3 + 0]));
    const __m128i uwY = Halves8(_mm256_sub_ps(vMY, avCorner[c * 3 + 1]));
    const __m128i uwZ = Halves8(_mm256_sub_ps(vMZ, avCorner[c * 3 + 2]));
    const __m128i ulXYLow = _mm_unpacklo_epi16(uwX, uwY), ulXYHigh = _mm_unpackhi_epi16(uwX, uwY);
    const __m128i ulZWLow = _mm_unpacklo_epi16(uwZ, uwOne), ulZWHigh = _mm_unpackhi_epi16(uwZ, uwOne);
    eq.eq_aulPivots[c][0] = _mm_unpacklo_epi32(ulXYLow, ulZWLow);
    eq.eq_aulPivots[c][1] = _mm_unpackhi_epi32(ulXYLow, ulZWLow);
    eq.eq_aulPivots[c][2] = _mm_unpacklo_epi32(ulXYHigh, ulZWHigh);
    eq.eq_aulPivots[c][3] = _mm_unpackhi_epi32(ulXYHigh, ulZWHigh);
  }
  for (INDEX c = 0; c < 4; c++) {
    const __m256 vXY01 = _mm256_unpacklo_ps(avCorner[c * 3 + 0], avCorner[c * 3 + 1]);
    const __m256 vXY23 = _mm256_unpackhi_ps(avCorner[c * 3 + 0], avCorner[c * 3 + 1]);
    const __m256 vZW01 = _mm256_unpacklo_ps(avCorner[c * 3 + 2], vZero);
    const __m256 vZW23 = _mm256_unpackhi_ps(avCorner[c * 3 + 2], vZero);
    eq.eq_avLane[c][0] = _mm256_shuffle_ps(vXY01, vZW01, 0x44);
    eq.eq_avLane[c][1] = _mm256_shuffle_ps(vXY01, vZW01, 0xEE);
    eq.eq_avLane[c][2] = _mm256_shuffle_ps(vXY23, vZW23, 0x44);
    eq.eq_avLane[c][3] = _mm256_shuffle_ps(vXY23, vZW23, 0xEE);
  }
  eq.eq_ulUV = _mm256_loadu_si256((const __m256i *)rfu.Get(0));
  eq.eq_ulColors = _mm_set1_epi32((int)col);
  if (iBad == 0 && iIn == 0xFF) {
    // Every drop falling in the area, the common case: eight quads in a row.
    const INDEX iFirst = pqs.pqs_ctWritten;
    SEightQuadsAt eqa = {&pqs.pqs_pvPositions[iFirst].x, &pqs.pqs_pvTexCoords[iFirst], &pqs.pqs_pcolColors[iFirst],
                         &pqs.pqs_pcolIllumination[iFirst], &pqs.pqs_ppPivots[iFirst]};
    StoreLane<0>(eq, eqa);
    StoreLane<1>(eq, eqa);
    StoreLane<2>(eq, eqa);
    StoreLane<3>(eq, eqa);
    StoreLane<4>(eq, eqa);
    StoreLane<5>(eq, eqa);
    StoreLane<6>(eq, eqa);
    StoreLane<7>(eq, eqa);
    pqs.pqs_ctWritten = iFirst + 32;
    return;
  }
  for (INDEX k = 0; k < 8; k++) {
    if (iBad & (1 << k)) {
      SRainDrop rd;
      if (pfxRainDropAt(rf, fXCell, ulR + (ULONG)k * ulRStep, ulS + (ULONG)k * ulSStep, j + k, rd)) {
        WriteDropQuad(pqs, vViewer, rd, rfu, col);
      }
      continue;
    }
    if (!(iIn & (1 << k))) continue;
    const INDEX iFirst = pqs.pqs_ctWritten;
    SEightQuadsAt eqa = {&pqs.pqs_pvPositions[iFirst].x, &pqs.pqs_pvTexCoords[iFirst], &pqs.pqs_pcolColors[iFirst],
                         &pqs.pqs_pcolIllumination[iFirst], &pqs.pqs_ppPivots[iFirst]};
    switch (k) {
      case 0: StoreLane<0>(eq, eqa); break;
      case 1: StoreLane<1>(eq, eqa); break;
      case 2: StoreLane<2>(eq, eqa); break;
      case 3: StoreLane<3>(eq, eqa); break;
      case 4: StoreLane<4>(eq, eqa); break;
      case 5: StoreLane<5>(eq, eqa); break;
      case 6: StoreLane<6>(eq, eqa); break;
      default: StoreLane<7>(eq, eqa); break;
    }
    pqs.pqs_ctWritten = iFirst + 4;
  }
}

// The groups of eight of every column placed in the tile, kept with the
// effect while the grid, the fall and the random table stay the same.
RPE_WIDE const FLOAT *PlacedInTiles(const CRainParticleEffect &rpe, const SRainFrame &rf) {
  SRainPlacedDrops &rpd = rpe.rpe_rpdPlaced;
  const ULONG ulCellBits = std::bit_cast<ULONG>(rf.rf_fCell), ulFallBits = std::bit_cast<ULONG>(rf.rf_fFallTime);
  const ULONG ulGeneration = mthGetRandomVectorTableGeneration();
  const INDEX ct = rf.rf_ct, ctGroups = (ct + 7) / 8;
  if (rpd.rpd_ct != ct || rpd.rpd_ulCellBits != ulCellBits || rpd.rpd_ulFallBits != ulFallBits ||
      rpd.rpd_ulTableGeneration != ulGeneration || rpd.rpd_afPlaced.Count() != ct * ctGroups * 32) {
    rpd.rpd_afPlaced.PopAll();
    rpd.rpd_afPlaced.Reserve(ct * ctGroups * 32);
    FLOAT *pf = rpd.rpd_afPlaced.sa_pItems;
    for (INDEX i = 0; i < ct; i++) {
      ULONG ulR, ulRStep, ulS, ulSStep;
      pfxRainRandomStart(i, ulR, ulRStep, ulS, ulSStep);
      const FLOAT fXCell = rf.rf_fCell * (i + 0.5f);
      for (INDEX j = 0; j < ct; j += 8, ulR += 8 * ulRStep, ulS += 8 * ulSStep, pf += 32) {
        PlaceInTile8(rf, fXCell, ulR, ulRStep, ulS, ulSStep, j, pf);
      }
    }
    rpd.rpd_afPlaced.sa_ctCount = ct * ctGroups * 32;
    rpd.rpd_ct = ct;
    rpd.rpd_ulCellBits = ulCellBits;
    rpd.rpd_ulFallBits = ulFallBits;
    rpd.rpd_ulTableGeneration = ulGeneration;
  }
  return rpd.rpd_afPlaced.sa_pItems;
}

// Whether this processor takes the eight-lane path.
BOOL HasWideLanes(void) {
  // The half-float conversions' flag is read from the processor itself:
  // not every compiler's feature query knows its name.
  static const BOOL bWide = __builtin_cpu_supports("avx2") && []() {
    unsigned int uiA = 0, uiB = 0, uiC = 0, uiD = 0;
    return __get_cpuid(1, &uiA, &uiB, &uiC, &uiD) != 0 && (uiC & bit_F16C) != 0;
  }();
  return bWide;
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
#if defined(__x86_64__)
  const BOOL bWide = bLanes && HasWideLanes();
  const FLOAT *pfPlaced = bWide ? PlacedInTiles(*this, rf) : nullptr;
  const INDEX ctGroups = (ct + 7) / 8;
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
#if defined(__x86_64__)
      if (bWide) {
        // The column's last few drops too, as a part of eight lanes.
        for (; j < jEnd; j += 8, ulR += 8 * ulRStep, ulS += 8 * ulSStep) {
          WriteEightDrops(pqs, rf, vViewer, fXCell, ulR, ulRStep, ulS, ulSStep, j, std::min<INDEX>(jEnd - j, 8),
                          pfPlaced + ((size_t)i * ctGroups + j / 8) * 32, rfu, colDrop);
        }
      }
#endif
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
