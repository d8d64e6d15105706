#include "Engine/Graphics/Screenshot.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Base/Log.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"

void gfxTakeScreenshot(CDrawPort *pdp, INDEX iFormat, INDEX) {
  if (!gfx_bScreenShotRequested) return;
  gfx_bScreenShotRequested = FALSE;
  if (gfx_pGfxDevice == nullptr) {
    conWarning("Cannot save screenshot: %1\n", "no graphics device is running");
    return;
  }
  SScreenshotResult sr;
  if (!gfx_pGfxDevice->TakeScreenshot(pdp, iFormat, sr)) {
    conWarning("Cannot save screenshot: %1\n", sr.sr_strError);
    return;
  }
  conLog("Screenshot taken (%1, %2 x %3)\n", sr.sr_strFileName, sr.sr_pixWidth, sr.sr_pixHeight);
}
