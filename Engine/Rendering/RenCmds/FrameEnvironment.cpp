/*
 * Small helpers of the frame: no canvas is leased here, a domain's view key only tells a domain
 * from none, and three switches are packed into the root view's flags.
 */
#include "Engine/Rendering/RenCmds/FrameEnvironment.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/GfxDevice.h"

BOOL renBeginEnvironmentFrame(void) { return TRUE; }

CCanvas *renLeaseFrameCanvas(ULONG ulKey, PIX pixWidth, PIX pixHeight, GfxColorFormat gcfColor, BOOL &bCreated) {
  (void)ulKey; (void)pixWidth; (void)pixHeight; (void)gcfColor;
  bCreated = FALSE;
  return nullptr;
}

ULONG renGetDomainViewKey(const CRenderingDomain *prd) { return prd != nullptr ? 1 : 0; }

// The 2 is set whatever the switches, so the result is never 0; tone mapping with image processing
// gives 2 | 4 | 0x10 = 0x16.
ULONG renGetRootViewFlags(BOOL bToneMapping, BOOL bCameraEffects, BOOL bImageProcessing) {
  return 2 | (bToneMapping ? 4 : 0) | (bCameraEffects ? 8 : 0) | (bImageProcessing ? 0x10 : 0);
}

void renRescaleFrameCopy(CDrawPort *pdpSource, CDrawPort *pdpTarget) {
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->CopyDrawPort(pdpSource, pdpTarget);
}

