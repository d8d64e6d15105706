/*
 * Turns a pending request flag into a picture file on disk. The main loop's step limits the shared
 * format variable and passes it on; the worker then clears the flag, picks the draw port to read,
 * settles the file name, grabs the pixels and hands them to the TGA, HDR or EXR writer over one
 * stream. The order matters: the port is settled before the grab, because both the pixels and the
 * canvas format given to the EXR writer come from it. Errors collect in one exception context and
 * end as a single warning.
 */
#include "Engine/Graphics/Texture/ImageFiles/Screenshot.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Screenshots/ScreenshotNames.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/HdrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/HDRBuffer.h"
#include <algorithm>

const char *gfxGetScreenshotExtension(INDEX iFormat) {
  switch (iFormat) {
    case 1: return ".hdr";
    case 2: return ".exr";
    default: return ".tga";
  }
}

// A pixel block of the device, freed with the scope.
class CGrabbedPixels {
public:
  UBYTE *gp_pub = nullptr;
  PIX gp_pixWidth = 0, gp_pixHeight = 0;
  CGrabbedPixels(CDrawPort *pdp, BOOL b32Bit) {
    // Without a device the pointer stays null and the sizes stay 0, which the caller takes as a
    // failed grab.
    if (gfx_pGfxDevice != nullptr) gp_pub = gfx_pGfxDevice->GrabDrawPort(pdp, gp_pixWidth, gp_pixHeight, b32Bit);
  }
  ~CGrabbedPixels() {
    if (gp_pub != nullptr) memFree(gp_pub);
  }
  // A copy would hold the same block and free it a second time.
  CGrabbedPixels(const CGrabbedPixels &) = delete;
  CGrabbedPixels &operator=(const CGrabbedPixels &) = delete;
};

void gfxTakeScreenshot(CDrawPort *pdp, INDEX iFormat, const char *strFileName) {
  if (!gfx_bScreenShotRequested || pdp == nullptr) return;
  gfx_bScreenShotRequested = FALSE;
  // Formats 1 and 2 picture the renderer's HDR buffer in place of the window.
  if (iFormat == 1 || iFormat == 2) {
    CDrawPort *pdpHDR = renGetHDRBufferDrawPort();
    // The canvas is tested here because the EXR branch below reads its format without a further
    // check.
    if (pdpHDR == nullptr || pdpHDR->dp_pcvCanvas == nullptr || pdpHDR->GetVisibleWidth() < 1 ||
        pdpHDR->GetVisibleHeight() < 1) {
      conReportOnce(LL_WARNING, "Cannot take HDR screenshot because HDR rendering buffer is missing.\n");
      return;
    }
    pdp = pdpHDR;
  }
  CString strFile = strFileName != nullptr ? CString(strFileName) : CString();
  // The extension follows the format only for a generated name; a name from the caller is used as
  // it stands.
  if (strFile.IsEmpty()) strFile = GetScreenshotFileName(gfxGetScreenshotExtension(iFormat));
  if (strFile.IsEmpty()) return;
  // OpenEXR files keep the canvas's own floats; the others take 32-bit
  // pixels (RGBE8 from a float canvas).
  CGrabbedPixels gp(pdp, iFormat != 2);
  if (gp.gp_pub == nullptr) {
    conReportOnce(LL_WARNING, "Cannot grab drawport content.\n");
    return;
  }
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFile, "w");
  if (!ec.HasException()) {
    if (iFormat == 2) {
      texSaveEXR(ec, strm, gp.gp_pub, gp.gp_pixWidth, gp.gp_pixHeight, pdp->dp_pcvCanvas->GetFormat());
    } else if (iFormat == 1) {
      texSaveHDR(ec, strm, (const ULONG *)gp.gp_pub, gp.gp_pixWidth, gp.gp_pixHeight);
    } else {
      texSaveTGA(ec, strm, (const ULONG *)gp.gp_pub, gp.gp_pixWidth, gp.gp_pixHeight, FALSE);
    }
    // Finishing reports into the same context, so an error at this point leads to the warning and
    // not to the success line.
    strm.Finish_t(ec);
  }
  if (ec.HasException()) {
    conWarning("Cannot save screenshot: %1\n", ec.GetText());
    return;
  }
  conInfo("Screenshot taken (%1, %2 x %3)\n", strFile, gp.gp_pixWidth, gp.gp_pixHeight);
}

void gfxTakeRequestedScreenshot(CDrawPort *pdpWindow) {
  gfx_iScreenShotFormat = std::clamp<INDEX>(gfx_iScreenShotFormat, 0, 2);
  gfxTakeScreenshot(pdpWindow, gfx_iScreenShotFormat, nullptr);
}
