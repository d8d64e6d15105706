#pragma once
// The rain's drops, frame by frame: what stays the same over a frame taken
// from the effect once, and each drop of the grid placed from it. Shared by
// the effect's single-drop queries and its quad writer, so both give the
// same drops to the bit.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include <algorithm>
#include <cmath>

// A map index from a cell coordinate, truncated and held inside the map.
inline INDEX pfxRainCellIndex(FLOAT f, INDEX ct) {
  if (!(f >= 0.0f)) return 0;
  if (f >= (FLOAT)(ct - 1)) return ct - 1;
  return (INDEX)f;
}

// A fraction between two samples, held to 0..1 (0 for what is not a number).
inline FLOAT pfxRainFraction(FLOAT f) { return f == f ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }

// f / d for a divisor that stays the same over a frame, as a product with
// the divisor's reciprocal in double precision. The double product is off
// by at most about 2^-52 of the quotient, while a quotient of two floats
// that is not itself a float lies at least 2^-49 of it away from every
// rounding boundary between floats, so rounding the product gives the
// float quotient exactly (infinities, zeros and NaNs alike).
inline DOUBLE pfxRainInverse(FLOAT fDivisor) { return 1.0 / (DOUBLE)fDivisor; }
inline FLOAT pfxRainDivide(FLOAT f, DOUBLE dInverse) { return (FLOAT)((DOUBLE)f * dInverse); }

// A map sample as a depth 0..1, sample / 65535 exactly: the double product
// rounds to the float quotient for every one of the 65536 samples.
inline FLOAT pfxRainSampleDepth(UWORD uw) { return (FLOAT)((DOUBLE)uw * (1.0 / 65535.0)); }

// What reading the ground needs, taken from the effect once.
struct SRainGround {
  const UWORD *rg_puwMap = nullptr;  // null: no usable map, the ground is the box's bottom
  INDEX rg_ctW = 0, rg_ctH = 0;
  FLOAT rg_fPX = 0, rg_fPZ = 0;
  DOUBLE rg_dInvPX = 0, rg_dInvPZ = 0;
  FLOAT rg_fX0 = 0, rg_fZ0 = 0;      // the map's corner
  FLOAT rg_fTop = 0, rg_fBottom = 0, rg_fHeight = 0;
  FLOAT rg_fSteep = 0;               // a spread of the samples past this is a step
};

// Everything about a frame of drops that does not change from drop to drop.
struct SRainFrame {
  INDEX rf_ct = 0;
  FLOAT rf_fRange = 0, rf_fCell = 0, rf_fFallTime = 0;
  DOUBLE rf_dInvRange = 0;
  DOUBLE rf_dInvFrames = 0;               // over the frame count
  DOUBLE rf_dInvSizeX = 0, rf_dInvSizeZ = 0;  // over the box's sides
  FLOAT rf_fStartX = 0, rf_fStartZ = 0, rf_fOriginX = 0, rf_fOriginZ = 0;
  FLOAT rf_fColumnTop = 0;
  Box3f rf_box;
  Vector3f rf_vCentre;
  DOUBLE rf_dNow = 0;
  INDEX rf_ctFrames = 0;
  FLOAT rf_fSizeX = 0, rf_fSizeY = 0;
  FLOAT rf_fImpactMin = 0, rf_fImpactSpan = 0;
  const CGraphHolder *rf_pghFading = nullptr;  // null: the fading is one value
  FLOAT rf_fFading = 1;
  const CGraphHolder *rf_pghImpactSize = nullptr;
  SRainGround rf_rg;
};

inline void pfxRainGroundFrom(const CRainParticleEffect &rpe, SRainGround &rg) {
  const Box3f &box = rpe.rpe_boxRainAbs;
  rg.rg_puwMap = rpe.HasUsableHeightMap() ? &rpe.rpe_auwHeightMap[0] : nullptr;
  rg.rg_ctW = rpe.rpe_iHeightMapSizeX;
  rg.rg_ctH = rpe.rpe_iHeightMapSizeZ;
  rg.rg_fPX = rpe.rpe_vHeightMapSizePP.x;
  rg.rg_fPZ = rpe.rpe_vHeightMapSizePP.y;
  rg.rg_dInvPX = pfxRainInverse(rg.rg_fPX);
  rg.rg_dInvPZ = pfxRainInverse(rg.rg_fPZ);
  rg.rg_fX0 = box.x0 - rg.rg_fPX;
  rg.rg_fZ0 = box.z0 - rg.rg_fPZ;
  rg.rg_fTop = box.y1;
  rg.rg_fBottom = box.y0;
  rg.rg_fHeight = box.y1 - box.y0;
  rg.rg_fSteep = 2.0f * std::max(rg.rg_fPX, rg.rg_fPZ);
}

inline FLOAT pfxRainGroundAt(const SRainGround &rg, FLOAT fX, FLOAT fZ) {
  if (rg.rg_puwMap == nullptr) return rg.rg_fBottom;
  const INDEX ctW = rg.rg_ctW, ctH = rg.rg_ctH;
  const FLOAT fK = pfxRainDivide(fX - rg.rg_fX0, rg.rg_dInvPX);
  const FLOAT fL = pfxRainDivide(fZ - rg.rg_fZ0, rg.rg_dInvPZ);
  const FLOAT fI = std::trunc(fK - 0.5f), fJ = std::trunc(fL - 0.5f), fJ1 = std::trunc(fL + 0.5f);
  const INDEX i0 = pfxRainCellIndex(fI, ctW), i1 = pfxRainCellIndex(fI + 1.0f, ctW);
  const INDEX j0 = pfxRainCellIndex(fJ, ctH), j1 = pfxRainCellIndex(fJ1, ctH);
  const UWORD *puw = rg.rg_puwMap;
  const FLOAT fA = pfxRainSampleDepth(puw[i0 + j0 * ctW]);
  const FLOAT fB = pfxRainSampleDepth(puw[i1 + j0 * ctW]);
  const FLOAT fC = pfxRainSampleDepth(puw[i0 + j1 * ctW]);
  const FLOAT fD = pfxRainSampleDepth(puw[i1 + j1 * ctW]);
  const FLOAT fHeight = rg.rg_fHeight;
  // Samples are depths: the smallest is the highest ground.
  const FLOAT fHighest = std::min(std::min(fA, fB), std::min(fC, fD));
  const FLOAT fLowest = std::max(std::max(fA, fB), std::max(fC, fD));
  FLOAT fS = fHighest;
  if ((fLowest - fHighest) * fHeight <= rg.rg_fSteep) {
    // Gentle ground: the bilinear value.
    const FLOAT fU = pfxRainFraction(fK - (fI + 0.5f));
    const FLOAT fV = pfxRainFraction(fL - (fJ + 0.5f));
    const FLOAT fP = fA + (fB - fA) * fU;
    const FLOAT fQ = fC + (fD - fC) * fU;
    fS = fP + (fQ - fP) * fV;
  }
  return rg.rg_fTop - fS * fHeight;
}

// The part of the period passed, in [0, 1) (before the first period too).
inline DOUBLE pfxRainPeriodPart(FLOAT fPeriod, FLOAT fOffset, DOUBLE dNow) {
  const DOUBLE dPeriods = ((DOUBLE)fOffset + dNow) / fPeriod;
  return dPeriods - std::floor(dPeriods);
}

// pfxRainDropHeight, inline for the drop loops.
inline FLOAT pfxRainDropHeightAt(FLOAT fColumnTop, FLOAT fRange, FLOAT fPeriod, FLOAT fOffset, DOUBLE dNow) {
  if (!(fPeriod > 0.0f)) return fColumnTop;
  return fColumnTop - (FLOAT)pfxRainPeriodPart(fPeriod, fOffset, dNow) * fRange;
}

// The copy of a tile position that lies in the visible square starting at
// fStart, for tiles of side fRange placed from fOrigin.
inline FLOAT pfxRainVisibleCopy(FLOAT f, FLOAT fOrigin, FLOAT fStart, FLOAT fRange, DOUBLE dInvRange) {
  return f + fOrigin - fRange * std::trunc(pfxRainDivide(f + fOrigin - fStart, dInvRange));
}

// FALSE when the frame has no drops at all.
inline BOOL pfxRainFrameFrom(const CRainParticleEffect &rpe, const Vector3f &vViewer, const Box3f &boxAbs, DOUBLE dNow,
                          INDEX ctFrames, SRainFrame &rf) {
  const INDEX ct = rpe.GetDropsPerLength();
  const FLOAT fRange = rpe.rpe_fVisibleRange;
  if (ct <= 0 || !(fRange > 0.0f) || !(rpe.rpe_fDropSpeed > 0.0f)) return FALSE;
  rf.rf_ct = ct;
  rf.rf_fRange = fRange;
  rf.rf_dInvRange = pfxRainInverse(fRange);
  rf.rf_fCell = fRange / ct;
  rf.rf_fFallTime = fRange / rpe.rpe_fDropSpeed;
  rf.rf_fStartX = vViewer.x - fRange * 0.5f;
  rf.rf_fStartZ = vViewer.z - fRange * 0.5f;
  rf.rf_fOriginX = fRange * (std::trunc(rf.rf_fStartX / fRange) + 1.0f);
  rf.rf_fOriginZ = fRange * (std::trunc(rf.rf_fStartZ / fRange) + 1.0f);
  rf.rf_fColumnTop = vViewer.y + fRange * 0.5f;
  rf.rf_box = boxAbs;
  rf.rf_vCentre = boxAbs.Center();
  rf.rf_dNow = dNow;
  rf.rf_ctFrames = ctFrames;
  rf.rf_dInvFrames = pfxRainInverse((FLOAT)ctFrames);
  rf.rf_dInvSizeX = pfxRainInverse(boxAbs.x1 - boxAbs.x0);
  rf.rf_dInvSizeZ = pfxRainInverse(boxAbs.z1 - boxAbs.z0);
  rf.rf_fSizeX = rpe.rpe_vDropSize.x;
  rf.rf_fSizeY = rpe.rpe_vDropSize.y;
  rf.rf_fImpactMin = rpe.rpe_fImpactSpeedMin;
  rf.rf_fImpactSpan = rpe.rpe_fImpactSpeedMax - rpe.rpe_fImpactSpeedMin;
  // Without a curve the fading is its value wherever the drop is.
  rf.rf_pghFading = rpe.rpe_ghSizeFading.gh_pgrGraph != nullptr ? &rpe.rpe_ghSizeFading : nullptr;
  rf.rf_fFading = rpe.rpe_ghSizeFading.gh_fValue;
  rf.rf_pghImpactSize = &rpe.rpe_ghImpactSizeMult;
  pfxRainGroundFrom(rpe, rf.rf_rg);
  return TRUE;
}

// Drop (i, j) of a frame; fXCell is the column's cell middle, c (i + 0.5).
// The random indices follow the drop's (i, j) with wrapping sums.
inline BOOL pfxRainDropAt(const SRainFrame &rf, FLOAT fXCell, ULONG ulRandomR, ULONG ulRandomS, INDEX j,
                              SRainDrop &rd) {
  const FLOAT fCell = rf.rf_fCell, fRange = rf.rf_fRange;
  const Vector3f &vR = mthGetRandomVector((INDEX)ulRandomR);
  FLOAT fX = fXCell + fCell * (vR.x - 0.5f);
  FLOAT fZ = fCell * (j + 0.5f) + fCell * (vR.y - 0.5f);
  fX = pfxRainVisibleCopy(fX, rf.rf_fOriginX, rf.rf_fStartX, fRange, rf.rf_dInvRange);
  fZ = pfxRainVisibleCopy(fZ, rf.rf_fOriginZ, rf.rf_fStartZ, fRange, rf.rf_dInvRange);
  const Box3f &boxAbs = rf.rf_box;
  if (!(boxAbs.x0 < fX && fX < boxAbs.x1 && boxAbs.z0 < fZ && fZ < boxAbs.z1)) return FALSE;

  const Vector3f &vS = mthGetRandomVector((INDEX)ulRandomS);
  const FLOAT fPeriod = (vS.x * 0.5f + 1.0f) * rf.rf_fFallTime;
  FLOAT fY = pfxRainDropHeightAt(rf.rf_fColumnTop, fRange, fPeriod, vS.y * fPeriod, rf.rf_dNow);
  const FLOAT fGround = pfxRainGroundAt(rf.rf_rg, fX, fZ);
  FLOAT fWidth = rf.rf_fSizeX, fHeight = rf.rf_fSizeY;
  INDEX iFrame = 0;
  if (fY <= fGround) {
    // Landed: the splash plays from the moment the drop passed the ground.
    const INDEX ctFrames = rf.rf_ctFrames;
    const FLOAT fSinceLanding = pfxRainDivide((fGround - fY) * fPeriod, rf.rf_dInvRange);
    const FLOAT fRate = rf.rf_fImpactMin + rf.rf_fImpactSpan * vS.z;
    const FLOAT fFrame = fRate * fSinceLanding + 1.0f;
    if (!(fFrame < (FLOAT)ctFrames)) return FALSE;
    // A negative rate from content holds the splash at its first frame.
    iFrame = fFrame >= 1.0f ? (INDEX)fFrame : 1;
    fY = fGround;
    fWidth = fHeight = rf.rf_fSizeY * rf.rf_pghImpactSize->GetValueAt(pfxRainDivide(fRate * fSinceLanding, rf.rf_dInvFrames));
  }
  FLOAT fFading = rf.rf_fFading;
  if (rf.rf_pghFading != nullptr) {
    const Vector3f &vCentre = rf.rf_vCentre;
    fFading = rf.rf_pghFading->GetValueAt(pfxRainDivide(std::fabs(fZ - vCentre.z), rf.rf_dInvSizeZ) +
                                          pfxRainDivide(std::fabs(fX - vCentre.x), rf.rf_dInvSizeX));
  }
  rd.rd_vPos = Vector3f(fX, fY, fZ);
  rd.rd_fWidth = fWidth * fFading;
  rd.rd_fHeight = fHeight * fFading;
  rd.rd_iFrame = iFrame;
  return TRUE;
}

// The random indices of drop (i, 0); each next j adds the returned steps.
inline void pfxRainRandomStart(INDEX i, ULONG &ulR, ULONG &ulRStep, ULONG &ulS, ULONG &ulSStep) {
  const ULONG ulI = (ULONG)i;
  ulR = ulI;
  ulRStep = 123u + 7632u * ulI;
  ulS = 421u * ulI;
  ulSStep = 1u + 3322u * ulI;
}

