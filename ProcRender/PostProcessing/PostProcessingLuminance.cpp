// Eye adaptation: the scene's luminance reduced on the GPU to one texel, the
// adapted exposure stepped towards it frame by frame, and the adapted value
// read back to the CPU a few frames late through the device's canvas lock.

#include "ProcRender/PostProcessing/PostProcessingShader.h"
#include "ProcRender/PostProcessing/PostProcessingPasses.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Passes/FullScreenPass.h"
#include "Engine/Rendering/Passes/SampleOffsets.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include <cmath>
#include <cstdio>

// Logs the measured and adapted values every frame while set.
static BOOL _bLogAdaptation = FALSE;
void ppsSetAdaptationLogging(BOOL bOn) { _bLogAdaptation = bOn; }

static const PIX _apixLuminanceSides[PPS_LUMINANCE_LEVELS] = {256, 64, 16, 4};

BOOL CPostProcessingShader::PrepareCanvases(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pps_ptcMeasured == nullptr) pps_ptcMeasured = pgd->CreateTextureCanvas(1, 1, FALSE, GFX_R32F, GFX_FORMAT_NONE, 1);
  for (CTextureCanvas *&ptc : pps_aptcAdapted) {
    if (ptc != nullptr) continue;
    ptc = pgd->CreateTextureCanvas(1, 1, FALSE, GFX_R32F, GFX_FORMAT_NONE, 1);
    ppsFillCanvas(ptc, exp2f(efx_fFixedEV));
  }
  for (CRenderCanvas *&prc : pps_aprcReadBack) {
    if (prc != nullptr) continue;
    prc = pgd->CreateRenderCanvas(1, 1, TRUE, GFX_R32F, GFX_FORMAT_NONE, 1);
    // Until a frame copies an adapted value in, the canvas reads as none.
    SLONG slPitch = 0;
    FLOAT *pf = prc != nullptr ? (FLOAT *)pgd->LockCanvas(prc, nullptr, GFX_WRITE, FALSE, slPitch) : nullptr;
    if (pf != nullptr) {
      *pf = 0.0f;
      pgd->UnlockCanvas(prc);
    }
  }
  if (pps_ptcMeasured == nullptr || pps_aptcAdapted[0] == nullptr || pps_aptcAdapted[1] == nullptr) return FALSE;
  for (CRenderCanvas *prc : pps_aprcReadBack) {
    if (prc == nullptr) return FALSE;
  }
  return TRUE;
}

// The first float of a lockable float canvas; FALSE when it cannot be read.
static BOOL ReadFirstFloat(CCanvas *pcv, BOOL bWait, FLOAT &fValue) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  SLONG slPitch = 0;
  const void *pv = pgd->LockCanvas(pcv, nullptr, GFX_READ, !bWait, slPitch);
  if (pv == nullptr) return FALSE;
  fValue = *(const FLOAT *)pv;
  pgd->UnlockCanvas(pcv);
  return TRUE;
}

// The CPU's copy of the adapted multiplier from the ring, and the current
// adapted canvas copied into the ring for a later frame.
static void ReadBackAdaptation(CPostProcessingShader &pps) {
  static const IDENT idScope("GrabLuminance");
  CProfileScope ps(idScope);
  CGfxDevice *pgd = gfx_pGfxDevice;
  const INDEX ctRing = efx_iReadLumBuffers;
  const INDEX iPosition = pps.pps_iReadBackPosition % ctRing;
  CRenderCanvas *prcRing = pps.pps_aprcReadBack[iPosition];
  CTextureCanvas *ptcAdapted = pps.pps_aptcAdapted[pps.pps_iCurrentAdapted];
  if (prcRing == nullptr || ptcAdapted == nullptr) return;
  // With one canvas the lock waits for the GPU; with more it reads a copy
  // made frames ago.
  FLOAT fValue = 0.0f;
  const BOOL bRead = ReadFirstFloat(prcRing, ctRing == 1, fValue);
  const Box2l boxAll(0, 0, -1, -1);
  ptcAdapted->CopyTo(pgd, boxAll, prcRing, boxAll, FALSE, 0);
  static const IDENT idCanvasRead("CanvasRead");
  prfAddToScope(idCanvasRead, 1.0f);
  pps.pps_iReadBackPosition = (iPosition + 1) % ctRing;
  // A ring canvas written before any adaptation holds nothing to go by.
  if (bRead && std::isfinite(fValue) && fValue > 0.0f) {
    pps.pps_fReadBackValue = fValue;
    renSetHDROutputScale(fValue);
  }
}

// One pass into a luminance canvas (or the measured one) from a texture.
static BOOL LuminancePass(CPostProcessingShader &pps, CDrawPort *pdpTarget, INDEX iProgram, INDEX iSourceTexture,
                          const Vector4f &vTexMapping) {
  ppsBindTexture(0, iSourceTexture, GFX_CLAMP, GFX_CLAMP, GFX_NEAREST);
  if (!ppsDrawPass(pdpTarget, iProgram, vTexMapping)) return FALSE;
  pps.pps_ctPasses++;
  return TRUE;
}

void CPostProcessingShader::MeasureLuminance(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  SPostProcessFrameSettings &pfs = pps_pfsFrame;
  if (pfs.pfs_bAutoExposure) {
    for (INDEX i = 0; i < PPS_LUMINANCE_LEVELS; i++) {
      const PIX pix = _apixLuminanceSides[i];
      pps_apdpLuminance[i] = ppsLeaseDrawPort(renMakeLeaseKey(pix, pix, REN_LEASEKEY_LUMINANCE), pix, pix, GFX_R32F,
                                              1.0f, nullptr);
      if (pps_apdpLuminance[i] == nullptr) pfs.pfs_bAutoExposure = FALSE;
    }
  }
  if (!pfs.pfs_bAutoExposure) {
    ppsBindTexture(1, pps_iNeutralTexture, GFX_REPEAT, GFX_REPEAT, GFX_BILINEAR);
    return;
  }
  if (gfx_fNormalizeHDROutput > 0.0f) ReadBackAdaptation(*this);

  // The source's log luminance into 256 x 256, reduced by four each way
  // down to 4 x 4, then to the exposure multiplier.
  Vector4f avOffsets[REN_SAMPLE_OFFSETS];
  renGetSampleOffsets4x4(pps_pdpSource, 256, 256, avOffsets);
  for (INDEX i = 0; i < REN_SAMPLE_OFFSETS; i++) pps_avConstants[REN_SAMPLE_OFFSETS_REGISTER + i] = avOffsets[i];
  pgd->SetPixelProgramConstantsF(0, PPS_CONSTANT_REGISTERS, &pps_avConstants[0].x);
  BOOL bOK = LuminancePass(*this, pps_apdpLuminance[0], pps_iLumDownsampleInitialPS,
                           pps_pdpSource->dp_pcvCanvas->GetTextureHandle(), renGetGuardedUVTransform(pps_pdpSource));
  for (INDEX i = 1; i < PPS_LUMINANCE_LEVELS && bOK; i++) {
    CDrawPort *pdpFrom = pps_apdpLuminance[i - 1];
    const PIX pix = _apixLuminanceSides[i];
    renGetSampleOffsets4x4(pdpFrom, pix, pix, avOffsets);
    renSetSampleOffsets(avOffsets);
    bOK = LuminancePass(*this, pps_apdpLuminance[i], pps_iLumDownsample4x4PS,
                        pdpFrom->dp_pcvCanvas->GetTextureHandle(), Vector4f(1, 1, 0, 0));
  }
  if (bOK) {
    renGetSampleOffsets4x4(pps_apdpLuminance[PPS_LUMINANCE_LEVELS - 1], 1, 1, avOffsets);
    renSetSampleOffsets(avOffsets);
    bOK = LuminancePass(*this, pps_ptcMeasured->cv_pdpDrawPort, pps_iLumDownsampleFinalPS,
                        pps_apdpLuminance[PPS_LUMINANCE_LEVELS - 1]->dp_pcvCanvas->GetTextureHandle(),
                        Vector4f(1, 1, 0, 0));
  }
  // The new adapted value from the measured one and the previous.
  if (bOK) {
    const INDEX iPrevious = pps_iCurrentAdapted;
    pps_iCurrentAdapted = 1 - pps_iCurrentAdapted;
    ppsBindTexture(1, pps_ptcMeasured->GetTextureHandle(), GFX_CLAMP, GFX_CLAMP, GFX_NEAREST);
    ppsBindTexture(3, pps_aptcAdapted[iPrevious]->GetTextureHandle(), GFX_CLAMP, GFX_CLAMP, GFX_NEAREST);
    bOK = LuminancePass(*this, pps_aptcAdapted[pps_iCurrentAdapted]->cv_pdpDrawPort, pps_iLuminanceAdaptationPS,
                        pps_ptcMeasured->GetTextureHandle(), Vector4f(1, 1, 0, 0));
    // Without the step the previous value stays the current one.
    if (!bOK) pps_iCurrentAdapted = iPrevious;
  }
  if (!bOK) {
    // A program that cannot be had leaves the frame unadapted.
    pfs.pfs_bAutoExposure = FALSE;
    ppsBindTexture(1, pps_iNeutralTexture, GFX_REPEAT, GFX_REPEAT, GFX_BILINEAR);
    return;
  }
  ppsBindTexture(1, pps_aptcAdapted[pps_iCurrentAdapted]->GetTextureHandle(), GFX_CLAMP, GFX_CLAMP, GFX_NEAREST);
  if (_bLogAdaptation) {
    FLOAT fMeasured = 0.0f, fAdapted = 0.0f;
    // Grabbed directly: the debug log may wait for the GPU.
    FLOAT *pfMeasured = (FLOAT *)pgd->GrabCanvas(pps_ptcMeasured, 0, 0, 1, 1, GFX_FACE_NONE, FALSE);
    FLOAT *pfAdapted =
      (FLOAT *)pgd->GrabCanvas(pps_aptcAdapted[pps_iCurrentAdapted], 0, 0, 1, 1, GFX_FACE_NONE, FALSE);
    if (pfMeasured != nullptr) {
      fMeasured = *pfMeasured;
      memFree(pfMeasured);
    }
    if (pfAdapted != nullptr) {
      fAdapted = *pfAdapted;
      memFree(pfAdapted);
    }
    char strMeasured[32], strAdapted[32];
    std::snprintf(strMeasured, sizeof(strMeasured), "%6.2f", fMeasured);
    std::snprintf(strAdapted, sizeof(strAdapted), "%6.2f", fAdapted);
    conLog("Measured: %1, Adapted: %2\n", strMeasured, strAdapted);
  }
}
