// A view's scene state: the haze blended from its fog records, the fog
// volumes, and the draw port, transforms, depth range and clip planes it
// loads into the device before its commands draw.
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/SceneHaze.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/GfxDevice.h"
#include <algorithm>
#include <cmath>

// Blends the fog records into the haze; P's far plane moves in to the blended
// far clip. Records whose strengths sum to 0, or with a size not above 0,
// have no blend: the haze stays as it was.
static void BlendFogRecords(const CStaticStackArray<SViewFogRecord> &afr, Matrix44f &mP) {
  if (afr.Count() == 0) return;
  FLOAT fMaxSize = 0.0f;
  for (INDEX i = 0; i < afr.Count(); i++) {
    if (!(afr[i].vfr_fSize > 0.0f)) return;
    fMaxSize = std::max(fMaxSize, afr[i].vfr_fSize);
  }
  FLOAT fSumW = 0.0f, fSumS = 0.0f;
  FLOAT afColor[4] = {0, 0, 0, 0};
  FLOAT fNear = 0.0f, fFar = 0.0f, fFarClip = 0.0f;
  for (INDEX i = 0; i < afr.Count(); i++) {
    const SViewFogRecord &fr = afr[i];
    const FLOAT fW = fr.vfr_fStrength * fMaxSize / fr.vfr_fSize;
    fSumW += fW;
    fSumS += fr.vfr_fStrength;
    for (INDEX c = 0; c < 4; c++) afColor[c] += fW * fr.vfr_afColor[c];
    fNear += fW * fr.vfr_fNear;
    fFar += fW * fr.vfr_fFar;
    fFarClip += fW * fr.vfr_fFarClip;
  }
  if (fSumW == 0.0f || !std::isfinite(fSumW)) return;
  for (INDEX c = 0; c < 4; c++) afColor[c] /= fSumW;
  fNear /= fSumW;
  fFar /= fSumW;
  fFarClip /= fSumW;
  if (fSumS < 1.0f && fSumS > 0.0f) {
    fNear *= fSumS;
    fFar /= fSumS;
    fFarClip /= fSumS;
  }
  if (fFarClip > 0.0f && mthGetFarPlaneDistance(mP) > fFarClip) {
    mP = mthProjectionWithDepthRange(mP, mthGetNearPlaneDistance(mP), fFarClip);
  }
  renSetHaze(afColor[0], afColor[1], afColor[2], afColor[3], fNear, fFar);
}

CDrawPort *CViewRenCmd::GetTargetDrawPort(void) {
  if (vrc_ulFlags == HDRL_NONE) return &vrc_dpDrawPort;
  CDrawPort *pdpHDR = renGetHDRDrawPort(vrc_dpDrawPort.GetFullWidth(), vrc_dpDrawPort.GetFullHeight());
  return pdpHDR != nullptr ? pdpHDR : &vrc_dpDrawPort;
}

void CViewRenCmd::SetupScene(void) {
  Matrix44f mP = vrc_mProjection;
  BlendFogRecords(vrc_afrFogRecords, mP);
  renEnableFogVolumes();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  CDrawPort *pdp = GetTargetDrawPort();
  pgd->SetDrawPort(pdp, 0);
  pgd->SetViewPlacement(vrc_mPlacement);
  pgd->SetProjection(mP);
  pgd->SetDepthRange(vrc_fDepthMin, vrc_fDepthMax);
  const INDEX ctPlanes = std::min<INDEX>(vrc_avClipPlanes.Count(), VIEW_MAX_CLIP_PLANES);
  for (INDEX i = 0; i < ctPlanes; i++) {
    pgd->EnableClipPlanes((pgd->gd_ulClipPlanes | (1UL << i)) & 0xFF);
    pgd->SetClipPlane(i, vrc_avClipPlanes[i]);
  }
}

void CViewRenCmd::EndScene(void) {
  renDisableHaze();
  renDisableFogVolumes();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->SetDepthRange(0.0f, 1.0f);
  pgd->EnableClipPlanes(0);
}
