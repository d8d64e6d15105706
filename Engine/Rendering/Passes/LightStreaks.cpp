/*
 * Each light takes two image copies and two quads: its rays are rendered from a reduced copy of
 * the target into a leased canvas, then added onto the target. renDrawViewLightStreaks picks the
 * lights around the viewer, projects them and hands them on to renDrawLightStreaks, which asks
 * renGetStreaksStrength whether and how strongly a light draws. A later light copies the target
 * anew, so its rays start from an image that already holds the streaks added before. The scene's
 * depth texture must exist by then, or nothing is drawn.
 */
#include "Engine/Rendering/Passes/LightStreaks.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Passes/FullScreenPass.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <cmath>

BOOL efx_bStreaksHQ = TRUE;

static constexpr SDeclRecord _adrLightStreaks[] = {
  MD_GLOBAL(efx_bStreaksHQ, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Rendering/LightStreaks", _adrLightStreaks);

#define STREAKS_LEASE_TIME 1.0f

BOOL renGetStreaksStrength(const Vector4f &vClip, FLOAT &fFade, FLOAT &fStrength) {
  fFade = fStrength = 0.0f;
  if (!(vClip.w != 0.0f)) return FALSE;
  const FLOAT fX = vClip.x / vClip.w, fY = vClip.y / vClip.w, fZ = vClip.z / vClip.w;
  // Written as a negated range test so that a depth that is no number is refused as well.
  if (!(fZ >= 0.0f && fZ <= 1.0f)) return FALSE;
  // Lights up to two screen widths beyond the edge still count, fading out.
  const FLOAT fMax = std::max(std::fabs(fX), std::fabs(fY));
  // fMax is 1 at the screen's edge. At 3 the fade is 1 - 2 * 0.25 = 0.5, at 5 it reaches 0 and the
  // light is dropped; on screen the formula would exceed 1, hence the cap.
  fFade = std::min(1.0f - (fMax - 1.0f) * 0.25f, 1.0f);
  if (!(fFade > 0.0f)) return FALSE;
  const FLOAT fDepth = fZ - 0.01f;
  if (fDepth < 0.0f) return FALSE;
  // At depth 1 and full fade this gives 0.99 * 1.01 * 0.1, just under 0.1, the largest strength
  // there is; it falls to 0 at depth 0.01.
  fStrength = fDepth * 1.01f * fFade * 0.1f;
  return TRUE;
}

// The result can be null, so the caller tests both of its canvases before drawing.
static CCanvas *LeaseStreaksCanvas(ULONG ulKey, PIX pixW, PIX pixH, GfxColorFormat gcf) {
  return renGetLeasedCanvas(renLeaseTextureCanvas(ulKey, pixW, pixH, FALSE, gcf, GFX_FORMAT_NONE, 1,
                                                  STREAKS_LEASE_TIME, nullptr));
}

INDEX renDrawLightStreaks(CDrawPort *pdpTarget, const Vector4f &vLightClip, FLOAT fLength, FLOAT fBrightness,
                          COLOR colLight) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pdpTarget == nullptr || pdpTarget->dp_pcvCanvas == nullptr) return 0;
  if (gfx_iPixelProgramVersion < 30 || !(fLength > 0.0f) || !(fBrightness > 0.0f)) return 0;
  const INDEX iDepth = renGetDepthTexture();
  if (!renIsDepthTextureAvailable() || iDepth == 0) return 0;
  FLOAT fFade = 0.0f, fStrength = 0.0f;
  if (!renGetStreaksStrength(vLightClip, fFade, fStrength)) return 0;
  const SEffectPrograms &ep = ren_epEffectPrograms;
  // The one-sample blur program does the final copy, so the streaks need it as much as their own
  // program. All programs are checked before a canvas is leased or the target is touched.
  const INDEX iCopy = ep.ep_aiGaussianBlurPS[0];
  if (ep.ep_iLightStreaksPS == 0 || iCopy == 0 || !pgd->CompileProgram(ep.ep_iLightStreaksPS, FALSE) ||
      !pgd->CompileProgram(iCopy, FALSE) || !pgd->CompileProgram(ep.ep_iScreenQuadVS, FALSE)) {
    return 0;
  }
  // The strength scales reach and colour alike: at 0.05 a length of 2 becomes 0.1 and a brightness
  // of 4 becomes 0.2.
  fLength *= fStrength;
  fBrightness *= fStrength;

  // The streaks canvas (half or quarter of the target) and the half of it
  // that holds the image they are drawn from.
  const GfxColorFormat gcf = pdpTarget->dp_pcvCanvas->GetFormat();
  // For a 1920 x 1080 target the streaks canvas is 960 x 540 in high quality and 480 x 270
  // otherwise; the image canvas is half of that again.
  const INDEX iShift = efx_bStreaksHQ ? 1 : 2;
  const PIX pixW = std::max<PIX>(pdpTarget->GetFullWidth() >> iShift, 1);
  const PIX pixH = std::max<PIX>(pdpTarget->GetFullHeight() >> iShift, 1);
  const PIX pixHalfW = std::max<PIX>(pixW / 2, 1), pixHalfH = std::max<PIX>(pixH / 2, 1);
  // Format and size go into the key, so a resized target asks under another key. The image canvas
  // uses the complement, which can never equal the key itself, so the two leases stay apart.
  const ULONG ulKey = ((ULONG)gcf ^ ((ULONG)pixW | ((ULONG)pixH << 16))) ^ REN_LEASEKEY_BLURTEMP;
  CCanvas *pcvStreaks = LeaseStreaksCanvas(ulKey, pixW, pixH, gcf);
  CCanvas *pcvImage = LeaseStreaksCanvas(~ulKey, pixHalfW, pixHalfH, gcf);
  if (pcvStreaks == nullptr || pcvImage == nullptr) return 0;
  // The streaks canvas serves as the intermediate step of the reduction first and becomes the
  // rays' target afterwards, so both copies must precede the ray pass.
  pgd->CopyDrawPort(pdpTarget, pcvStreaks->cv_pdpDrawPort, TRUE);
  pgd->CopyDrawPort(pcvStreaks->cv_pdpDrawPort, pcvImage->cv_pdpDrawPort, TRUE);

  // The rays, from the reduced image through the scene's depth.
  const Vector4f vScreen(0.5f * vLightClip.x / vLightClip.w + 0.5f, 1.0f - (0.5f * vLightClip.y / vLightClip.w + 0.5f),
                         0, 0);
  const FLOAT fRange = pgd->gd_fDepthMax - pgd->gd_fDepthMin;
  // The light's depth as the depth texture stores view depths.
  const FLOAT fStoredDepth = (vLightClip.w + pgd->gd_fDepthMin) * fRange / 32752.0f;
  const FLOAT fColor = fBrightness / 255.0f;
  const Vector4f avConstants[2] = {
    Vector4f(vScreen.x, vScreen.y, fStoredDepth, fLength),
    Vector4f((FLOAT)((colLight >> 16) & 0xFF) * fColor, (FLOAT)((colLight >> 8) & 0xFF) * fColor,
             (FLOAT)(colLight & 0xFF) * fColor, (FLOAT)((colLight >> 24) & 0xFF) * fColor),
  };
  // This push is undone by the gfxPopViewTransform after the quad; a return in between would leave
  // the streaks canvas current.
  gfxPushDrawPort(pcvStreaks->cv_pdpDrawPort, 0);
  renSetFullScreenPassStates();
  pgd->SetProgram(GFX_PIXEL_PROG, ep.ep_iLightStreaksPS);
  pgd->SetPixelProgramConstantsF(0, 2, &avConstants[0].x);
  pgd->SetTexture(0, pcvImage->GetTextureHandle(), FALSE);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);
  pgd->SetTexture(2, iDepth, FALSE);
  pgd->SetTextureWrapping(2, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  // Depths are read unfiltered, because a blend of a near and a far depth would belong to neither
  // surface.
  pgd->SetTextureFiltering(2, GFX_NEAREST, 1, 0.0f);
  renDrawScreenQuad(Vector4f(1, 1, 0, 0));
  gfxPopViewTransform(0);

  // Added onto the image: the one-sample blur is a plain copy.
  const Vector4f vCopy(0, 1, 1, 0);
  gfxPushDrawPort(pdpTarget, 0);
  renSetFullScreenPassStates();
  // One plus one adds the streaks to what the target holds, so black pixels of the streaks canvas
  // leave the image as it is.
  pgd->SetBlendFunction(GFX_ONE, GFX_ONE);
  pgd->EnableAlphaBlend();
  pgd->SetProgram(GFX_PIXEL_PROG, iCopy);
  pgd->SetPixelProgramConstantsF(1, 1, &vCopy.x);
  pgd->SetTexture(0, pcvStreaks->GetTextureHandle(), FALSE);
  pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);
  renDrawScreenQuad(Vector4f(1, 1, 0, 0));
  pgd->DisableAlphaBlend();
  gfxPopViewTransform(0);
  // Two reducing copies, the ray quad and the adding quad.
  return 4;
}

INDEX renDrawViewLightStreaks(CWorld *pwo, const Vector3f &vViewer, const Matrix44f &mWorldToClip,
                              CDrawPort *pdpTarget, FLOAT fLength, FLOAT fBrightness) {
  if (pwo == nullptr || !(fLength > 0.0f)) return 0;
  CDynamicContainer<CLightSource> cLights;
  const Vector3f vHalf(0.5f, 0.5f, 0.5f);
  // The one-unit box around the viewer only gathers candidates; the test against each light's own
  // box follows in the loop.
  pwo->FindLightsInBox(cLights, Box3f(vViewer - vHalf, vViewer + vHalf));
  INDEX ctPasses = 0;
  for (INDEX i = 0; i < cLights.Count(); i++) {
    CLightSource *pls = cLights[i];
    if (pls == nullptr || !pls->IsStreaks()) continue;
    // The viewer must stand inside the light's own box.
    const QuatVect &qv = pls->as_qvAbsPlacement;
    // The influence box lies in the light's own space, so the viewer is moved there: the light's
    // position is subtracted first, then its rotation undone by the conjugate, which is the
    // inverse for a unit quaternion.
    const Vector3f vLocal = qv.q.Conjugate().Rotate(vViewer - qv.v);
    const Box3f box = pls->GetInfluenceBox();
    if (box.IsEmpty() || vLocal.x < box.x0 || vLocal.x > box.x1 || vLocal.y < box.y0 || vLocal.y > box.y1 ||
        vLocal.z < box.z0 || vLocal.z > box.z1) {
      continue;
    }
    const Vector4f vClip = mWorldToClip * Vector4f(qv.v, 1.0f);
    // A light that draws nothing adds 0, so three lights with one far off screen give 8.
    ctPasses += renDrawLightStreaks(pdpTarget, vClip, fLength, fBrightness, pls->ls_colDiffuse);
  }
  return ctPasses;
}
