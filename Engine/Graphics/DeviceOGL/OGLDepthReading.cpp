// The GL device's depth read-back: the canvas's framebuffer bound for
// reading, its depth read as floats (rows top first, as the device stores
// every canvas).

#include "Engine/Graphics/Device/GfxDepthReading.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Rendering/Canvas.h"

FLOAT *gfxGrabCanvasDepth(CCanvas *pcv, PIX &pixWidth, PIX &pixHeight) {
  pixWidth = pixHeight = 0;
  CGfxDeviceOGL *pgd = dynamic_cast<CGfxDeviceOGL *>(gfx_pGfxDevice);
  SCanvasSurfaceOGL *pcs = pcv != nullptr ? dynamic_cast<SCanvasSurfaceOGL *>(pcv->cv_psSurface) : nullptr;
  if (pgd == nullptr || pcs == nullptr || pgd->ogl_bLost) return nullptr;
  // A multisampled depth buffer cannot be read directly.
  if (pcs->cs_ctSamples > 1 || pcs->cso_gcfDepth == GFX_FORMAT_NONE) return nullptr;
  const PIX pixW = pcs->cso_pixWidth, pixH = pcs->cso_pixHeight;
  FLOAT *pf = (FLOAT *)memAllocateRaw((size_t)pixW * pixH * sizeof(FLOAT));
  pgd->AttachCanvas(pcs, GFX_FACE_NONE);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, pcs->cso_uiFramebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, pixW, pixH, GL_DEPTH_COMPONENT, GL_FLOAT, pf);
  glBindFramebuffer(GL_FRAMEBUFFER, pgd->ogl_pcsBound != nullptr ? pgd->ogl_pcsBound->cso_uiFramebuffer : 0);
  if (glGetError() != GL_NO_ERROR) {
    memFree(pf);
    return nullptr;
  }
  pixWidth = pixW;
  pixHeight = pixH;
  return pf;
}
