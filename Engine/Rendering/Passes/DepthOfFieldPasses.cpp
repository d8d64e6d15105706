// The two depth-of-field passes of the final pass: the distance cue (blur
// growing with the scene's depth) and the focus blur of a camera lens.
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Passes/FullScreenPass.h"
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include <algorithm>
#include <cmath>

// The copy of the image the cue reads lives as long as the blur's canvases.
#define DOF_LEASE_TIME 1.0f
// The film width of the lens model, in metres.
#define DOF_FILM_WIDTH 0.036f

INDEX renDistanceCueBlur(FLOAT fStartDist, FLOAT fEndDist, FLOAT fMaxRadius, CDrawPort *pdp) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pdp == nullptr || pdp->dp_pcvCanvas == nullptr) return 0;
  const INDEX iDepth = renGetDepthTexture();
  if (iDepth == 0 || !(fMaxRadius >= 0.01f) || gfx_iPixelProgramVersion < 30) return 0;
  // Without its program the pass is left out for the frame.
  const INDEX iProgram = ren_epEffectPrograms.ep_iDistanceCuePS;
  if (iProgram == 0 || !pgd->CompileProgram(iProgram, FALSE)) return 0;

  const PIX pixW = std::max<PIX>(pdp->GetFullWidth(), 1), pixH = std::max<PIX>(pdp->GetFullHeight(), 1);
  const GfxColorFormat gcf = pdp->dp_pcvCanvas->GetFormat();
  const ULONG ulKey = ((ULONG)gcf ^ ((ULONG)pixW | ((ULONG)pixH << 16))) ^ REN_LEASEKEY_BLURTEMP;
  CCanvas *pcvCopy =
    renGetLeasedCanvas(renLeaseTextureCanvas(ulKey, pixW, pixH, FALSE, gcf, GFX_FORMAT_NONE, 1, DOF_LEASE_TIME, nullptr));
  if (pcvCopy == nullptr || pcvCopy->cv_pdpDrawPort == nullptr) return 0;
  CDrawPort *pdpCopy = pcvCopy->cv_pdpDrawPort;
  pgd->CopyDrawPort(pdp, pdpCopy, TRUE);
  const FLOAT fLW = (FLOAT)std::max<PIX>(pdpCopy->GetFullWidth(), 1);
  const FLOAT fLH = (FLOAT)std::max<PIX>(pdpCopy->GetFullHeight(), 1);

  gfxPushDrawPort(pdp, 0);
  renSetFullScreenPassStates();
  pgd->SetProgram(GFX_PIXEL_PROG, iProgram);
  // The radius is given for a view 1024 pixels wide.
  const FLOAT fS = (FLOAT)pixW / 1024.0f * fMaxRadius;
  const Vector4f vCue(fS / fLW, fS / fLH, fStartDist, fEndDist);
  pgd->SetPixelProgramConstantsF(0, 1, &vCue.x);
  pgd->SetTexture(0, pcvCopy->GetTextureHandle(), FALSE);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);
  pgd->SetTexture(2, iDepth, FALSE);
  pgd->SetTextureWrapping(2, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  pgd->SetTextureFiltering(2, GFX_NEAREST, 1, 0.0f);
  renDrawScreenQuad(renGetDrawPortTexMapping(pdpCopy));
  gfxPopViewTransform(0);
  return 2;
}

FLOAT renGetDepthOfFieldBlur(FLOAT fFocusDist, FLOAT fAperture, FLOAT fFOV, PIX pixSourceWidth) {
  if (!(fAperture > 0.0f)) return 0.0f;
  const FLOAT fHalfAngle = fFOV * 3.14159265f / 180.0f / 2.0f;
  const FLOAT fFocal = DOF_FILM_WIDTH / (2.0f * std::tan(fHalfAngle));
  // A focus not beyond the focal length has no image to blur.
  if (!(fFocal > 0.0f) || !(fFocusDist > fFocal)) return 0.0f;
  const FLOAT fBlur = fFocal * fFocal / (fAperture * DOF_FILM_WIDTH * (fFocusDist - fFocal)) * (FLOAT)pixSourceWidth;
  return std::isfinite(fBlur) ? fBlur : 0.0f;
}

INDEX renDepthOfFieldBlur(FLOAT fFocusDist, FLOAT fAperture, FLOAT fFOV, CDrawPort *pdpSource, CDrawPort *pdpTarget) {
  if (pdpSource == nullptr) return 0;
  const FLOAT fBlur = renGetDepthOfFieldBlur(fFocusDist, fAperture, fFOV, pdpSource->GetFullWidth());
  // Without blur the depth mode is not asked for: the record then only
  // copies, where it would otherwise blur by the focus distance as a radius.
  if (!(fBlur > 0.0f)) return renBlurDrawPort(Vector4f(0, 0, 0, 1.0f), pdpSource, pdpTarget, FALSE);
  return renBlurDrawPort(Vector4f(fFocusDist, fBlur, 0, 1.0f), pdpSource, pdpTarget, FALSE);
}
