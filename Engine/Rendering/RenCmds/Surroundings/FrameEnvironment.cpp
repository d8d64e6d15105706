/*
 * Small steps between the frame driver and the rendering environment: counting frames, leasing the
 * frame's canvas, and building the root view's key and flags. The functions keep no state of their
 * own; the frame number lives in the environment.
 */
#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Base/Log/CodeGuard.h"

BOOL renBeginEnvironmentFrame(void) {
  CRenderingEnvironment *pre = renGetRenderingEnvironment();
  if (CODEGUARD_CHECK(pre == nullptr)) return FALSE;
  pre->re_iFrameNumber++;
  return TRUE;
}

CCanvas *renLeaseFrameCanvas(ULONG ulKey, PIX pixWidth, PIX pixHeight, GfxColorFormat gcfColor, BOOL &bCreated) {
  bCreated = FALSE;
  const ULONG ulLease = renLeaseTextureCanvas(ulKey, pixWidth, pixHeight, FALSE, gcfColor, GFX_DMAIN, 1, 0.0f,
                                              &bCreated);
  // Both 0 and all ones stand for a failed lease, so neither is looked up.
  if (ulLease == 0 || ulLease == (ULONG)-1) return nullptr;
  return CGfxLeasingEnvironment::FindFreeLease(ulLease);
}

ULONG renGetDomainViewKey(const CRenderingDomain *prd) { return prd != nullptr ? prd->rd_ulSerial : 0; }

ULONG renGetRootViewFlags(BOOL bToneMapping, BOOL bCameraEffects, BOOL bImageProcessing) {
  // This flag is set in every case; the three switches only add to it.
  ULONG ulFlags = HDRL_CONVERTTOLDR;
  if (bToneMapping) ulFlags |= HDRL_TONEMAPPING;
  if (bCameraEffects) ulFlags |= HDRL_CAMERAEFFECTS;
  if (bImageProcessing) ulFlags |= HDRL_IMAGEPROCESSING;
  return ulFlags;
}
