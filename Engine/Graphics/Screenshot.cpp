/*
 * Carries out a pending screenshot request and hands the current view to callers, both through the
 * global graphics device, which does the reading and reports success.
 */
#include "Engine/Graphics/Screenshot.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Screenshots/ScreenshotNames.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"

const char *gfxGetScreenshotExtension(INDEX iFormat) {
  switch (iFormat) {
    case 1: return ".hdr";
    case 2: return ".exr";
    // Takes 0 and every number other than 1 and 2, so the result is never null.
    default: return ".tga";
  }
}

void gfxTakeScreenshot(CDrawPort *pdp, INDEX iFormat, const char *strFileName) {
  if (!gfx_bScreenShotRequested) return;
  // Cleared before the steps that can fail, so a failed request is reported once and not tried
  // again on the next call.
  gfx_bScreenShotRequested = FALSE;
  if (gfx_pGfxDevice == nullptr) {
    conWarning("Cannot save screenshot: %1\n", "no graphics device is running");
    return;
  }
  SScreenshotResult sr;
  sr.sr_strFileName = strFileName != nullptr ? CString(strFileName) : GetScreenshotFileName(gfxGetScreenshotExtension(iFormat));
  if (sr.sr_strFileName.IsEmpty()) return;
  if (!gfx_pGfxDevice->TakeScreenshot(pdp, iFormat, sr)) {
    conWarning("Cannot save screenshot: %1\n", sr.sr_strError);
    return;
  }
  conLog("Screenshot taken (%1, %2 x %3)\n", sr.sr_strFileName, sr.sr_pixWidth, sr.sr_pixHeight);
}

// A missing device or buffer is answered here; the sizes go to the device as given.
BOOL gfxGrabCurrentView(UBYTE *pubPixels, PIX pixWidth, PIX pixHeight) {
  if (gfx_pGfxDevice == nullptr || pubPixels == nullptr) return FALSE;
  return gfx_pGfxDevice->GrabView(pubPixels, pixWidth, pixHeight);
}
