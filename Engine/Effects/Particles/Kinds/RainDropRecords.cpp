// The rain's drops as the GL device places them (DropPlacement.h and .hs):
// what a drop keeps from frame to frame lies in four vertex records made
// once, and a frame hands over only its constants. Each drop's place in its
// tile, fall period and offset are those of the quad writer (the same
// operations on the same random vectors); its part of the period is kept
// for a base time, and the program goes on from there by the seconds since.

#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/RainDropFrame.h"
#include "Engine/Effects/Instances/ParticleQuadSink.h"
#include "Engine/Graphics/Shader/Common/DropPlacement.h"
#include <bit>
#include <cmath>

// The base time is a whole number of these seconds: the seconds since it
// stay few enough for floats to keep a drop within a tenth of a millimetre
// of where doubles from zero put it.
#define RPE_BASE_SECONDS 16.0
// Floats of a drop's four records.
#define RPE_RECORD_FLOATS 32

namespace {

// The four records of drop (i, j) of a frame (see DropPlacement.hs).
void WriteDropRecords(const SRainFrame &rf, FLOAT fXCell, ULONG ulR, ULONG ulS, INDEX j, DOUBLE dBase, FLOAT *pf) {
  const FLOAT fCell = rf.rf_fCell;
  const Vector3f &vR = mthGetRandomVector((INDEX)ulR);
  const FLOAT fX = fXCell + fCell * (vR.x - 0.5f);
  const FLOAT fZ = fCell * (j + 0.5f) + fCell * (vR.y - 0.5f);
  const Vector3f &vS = mthGetRandomVector((INDEX)ulS);
  const FLOAT fPeriod = (vS.x * 0.5f + 1.0f) * rf.rf_fFallTime;
  const FLOAT fPart = (FLOAT)pfxRainPeriodPart(fPeriod, vS.y * fPeriod, dBase);
  const FLOAT fInvPeriod = (FLOAT)(1.0 / fPeriod);
  for (INDEX c = 0; c < 4; c++, pf += 8) {
    pf[0] = fX;
    pf[1] = fZ;
    pf[2] = fInvPeriod;
    pf[3] = fPart;
    pf[4] = fPeriod;
    pf[5] = vS.z;
    pf[6] = (FLOAT)c;
    pf[7] = 0.0f;
  }
}

// The records of every drop, made again when anything they depend on has
// changed.
void UpdateDropRecords(const CRainParticleEffect &rpe, const SRainFrame &rf, DOUBLE dBase) {
  SRainDropRecords &rdr = rpe.rpe_rdrDrops;
  const ULONG ulCellBits = std::bit_cast<ULONG>(rf.rf_fCell), ulFallBits = std::bit_cast<ULONG>(rf.rf_fFallTime);
  const ULONG ulTable = mthGetRandomVectorTableGeneration();
  const INDEX ct = rf.rf_ct;
  if (rdr.rdr_ct == ct && rdr.rdr_ulCellBits == ulCellBits && rdr.rdr_ulFallBits == ulFallBits &&
      rdr.rdr_ulTableGeneration == ulTable && rdr.rdr_dBase == dBase && rdr.rdr_afRecords.Count() == ct * ct * RPE_RECORD_FLOATS) {
    return;
  }
  rdr.rdr_afRecords.PopAll();
  rdr.rdr_afRecords.Reserve(ct * ct * RPE_RECORD_FLOATS);
  FLOAT *pf = rdr.rdr_afRecords.sa_pItems;
  for (INDEX i = 0; i < ct; i++) {
    ULONG ulR, ulRStep, ulS, ulSStep;
    pfxRainRandomStart(i, ulR, ulRStep, ulS, ulSStep);
    const FLOAT fXCell = rf.rf_fCell * (i + 0.5f);
    for (INDEX j = 0; j < ct; j++, ulR += ulRStep, ulS += ulSStep, pf += RPE_RECORD_FLOATS) {
      WriteDropRecords(rf, fXCell, ulR, ulS, j, dBase, pf);
    }
  }
  rdr.rdr_afRecords.sa_ctCount = ct * ct * RPE_RECORD_FLOATS;
  rdr.rdr_ct = ct;
  rdr.rdr_ulCellBits = ulCellBits;
  rdr.rdr_ulFallBits = ulFallBits;
  rdr.rdr_ulTableGeneration = ulTable;
  rdr.rdr_dBase = dBase;
  rdr.rdr_ulGeneration++;
}

inline void SetDropRegister(SShaderDropPlacement &sdp, INDEX iRegister, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3) {
  FLOAT *pf = &sdp.sdp_afRegisters[iRegister * 4];
  pf[0] = f0;
  pf[1] = f1;
  pf[2] = f2;
  pf[3] = f3;
}

}  // namespace

INDEX CRainParticleEffect::PlaceDrops(const Vector3f &vViewer, const Box3f &boxAbs, DOUBLE dNow, INDEX ctFrames,
                                      COLOR colDrop, SShaderDropPlacement &sdp) const {
  // The program knows sizes of one value only, and so many frames.
  if (!rpe_ghSizeFading.IsConstant() || !rpe_ghImpactSizeMult.IsConstant()) return 0;
  if (ctFrames < 1 || ctFrames > SHA_DROP_MAX_FRAMES || !(std::fabs(dNow) < 1e15)) return 0;
  SRainFrame rf;
  if (!pfxRainFrameFrom(*this, vViewer, boxAbs, dNow, ctFrames, rf)) return 0;
  const SRainGround &rg = rf.rf_rg;
  if (rg.rg_puwMap == nullptr) return 0;
  const DOUBLE dBase = std::floor(dNow / RPE_BASE_SECONDS) * RPE_BASE_SECONDS;
  UpdateDropRecords(*this, rf, dBase);

  const FLOAT fFading = rpe_ghSizeFading.GetValueAt(0.0f);
  const FLOAT fSplash = rf.rf_fSizeY * rpe_ghImpactSizeMult.GetValueAt(0.0f);
  const FLOAT fRange = rf.rf_fRange;
  SetDropRegister(sdp, 0, rf.rf_fOriginX, rf.rf_fOriginZ, rf.rf_fStartX, rf.rf_fStartZ);
  SetDropRegister(sdp, 1, fRange, (FLOAT)rf.rf_dInvRange, rf.rf_fColumnTop, (FLOAT)(dNow - dBase));
  SetDropRegister(sdp, 2, boxAbs.x0, boxAbs.x1, boxAbs.z0, boxAbs.z1);
  SetDropRegister(sdp, 3, vViewer.x, vViewer.y, vViewer.z, (FLOAT)ctFrames);
  SetDropRegister(sdp, 4, rf.rf_fSizeX * fFading, rf.rf_fSizeY * fFading, fSplash * fFading, 0.0f);
  SetDropRegister(sdp, 5, rf.rf_fImpactMin, rf.rf_fImpactSpan, 0.0f, 0.0f);
  SetDropRegister(sdp, 6, rg.rg_fX0, rg.rg_fZ0, (FLOAT)rg.rg_dInvPX, (FLOAT)rg.rg_dInvPZ);
  SetDropRegister(sdp, 7, (FLOAT)rg.rg_ctW, (FLOAT)rg.rg_ctH, rg.rg_fTop, rg.rg_fHeight);
  SetDropRegister(sdp, 8, rg.rg_fSteep, 0.0f, 0.0f, 0.0f);
  SetDropRegister(sdp, 9, ((colDrop >> 16) & 0xFF) / 255.0f, ((colDrop >> 8) & 0xFF) / 255.0f, (colDrop & 0xFF) / 255.0f,
                  ((colDrop >> 24) & 0xFF) / 255.0f);
  for (INDEX k = 0; k < SHA_DROP_MAX_FRAMES; k++) {
    if (k >= ctFrames) {
      SetDropRegister(sdp, 10 + k, 0.0f, 0.0f, 0.0f, 0.0f);
      continue;
    }
    // Corners top-left, bottom-left, bottom-right, top-right.
    Vector2f avUV[4];
    prtGetFrameTexCoords(k, avUV);
    SetDropRegister(sdp, 10 + k, avUV[0].x, avUV[0].y, avUV[2].x, avUV[2].y);
  }
  return rf.rf_ct * rf.rf_ct;
}
