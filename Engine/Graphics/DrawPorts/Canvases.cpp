// Canvases made and deleted through the current device, read-back of a draw
// port, and the rectangle and window-canvas helpers of the devices.

#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Rendering/Canvas.h"
#include <algorithm>
#include <cmath>

// The surface comes first and the canvas object is made only around a surface that exists, so a
// failed NewRenderCanvas gives null and leaves nothing to delete. The three creators below keep
// the same order.
CRenderCanvas *CGfxDevice::CreateRenderCanvas(PIX pixWidth, PIX pixHeight, BOOL bLockable, GfxColorFormat gcfColor,
                                              GfxColorFormat gcfDepth, INDEX ctSamples) {
  SCanvasSurface *ps = NewRenderCanvas(pixWidth, pixHeight, bLockable, gcfColor, gcfDepth, ctSamples);
  if (ps == nullptr) return nullptr;
  // Written before the canvas takes the surface, so whoever reads the surface from then on finds
  // the depth format that was asked for.
  ps->cs_gcfDepth = gcfDepth;
  return new CRenderCanvas(this, ps, pixWidth, pixHeight);
}

// The device report counts the textures of canvases apart from the others.
static void MarkCanvasTexture(INDEX iTexture) {
  // A handle without a texture record is passed over. The flag is added to those already set, so
  // the other properties of the texture stay.
  SGfxTexture *ptx = gfx_atxTextures.FromHandle(iTexture);
  if (ptx != nullptr) ptx->tx_ubFlags |= GFXTF_CANVAS;
}

// NewTextureCanvas gives back two things: the surface as its result and the texture handle through
// iTexture. The handle goes both to the report flag and to the canvas, which needs it to name its
// texture.
CTextureCanvas *CGfxDevice::CreateTextureCanvas(PIX pixWidth, PIX pixHeight, BOOL bMipmaps, GfxColorFormat gcfColor,
                                                GfxColorFormat gcfDepth, INDEX iUsage) {
  INDEX iTexture = 0;
  SCanvasSurface *ps = NewTextureCanvas(pixWidth, pixHeight, bMipmaps, gcfColor, gcfDepth, iUsage, iTexture);
  if (ps == nullptr) return nullptr;
  ps->cs_gcfDepth = gcfDepth;
  // Must stay below the null test, since iTexture names a texture only once the surface has been
  // made.
  MarkCanvasTexture(iTexture);
  return new CTextureCanvas(this, ps, pixWidth, pixHeight, iTexture);
}

CCubeTextureCanvas *CGfxDevice::CreateCubeTextureCanvas(PIX pixSide, BOOL bMipmaps, GfxColorFormat gcfColor,
                                                        GfxColorFormat gcfDepth) {
  INDEX iTexture = 0;
  // The height of 0 is what differs from a flat texture request, while the canvas object gets the
  // side twice. A side of 256 thus asks for 256 by 0 here and ends as a canvas of 256 by 256.
  SCanvasSurface *ps = NewTextureCanvas(pixSide, 0, bMipmaps, gcfColor, gcfDepth, 1, iTexture);
  if (ps == nullptr) return nullptr;
  ps->cs_gcfDepth = gcfDepth;
  MarkCanvasTexture(iTexture);
  return new CCubeTextureCanvas(this, ps, pixSide, pixSide, iTexture);
}

// A full-screen device that already has its canvas hands that same one to every caller, tied to
// the new window. Its size and depth format stay as they were, and gcfDepth is not looked at.
CWindowCanvas *CGfxDevice::CreateWindowCanvas(CWindow *pwnd, GfxColorFormat gcfDepth) {
  if ((gfx_ulCapabilities & GFXF_FULLSCREEN) && gd_pwcFullScreen != nullptr) {
    CWindowCanvas *pwc = gd_pwcFullScreen;
    pwc->wc_pwnd = pwnd;
    // The frame counts start again, so the rate measured for the new window takes in no frames of
    // the previous one.
    pwc->wc_ctFramesPresented = 0;
    pwc->wc_ctFramesSinceMeasure = 0;
    pwc->wc_sqLastMeasure = 0;
    pwc->wc_fFramesPerSecond = 0.0f;
    return pwc;
  }
  // Without a window system or a window the size stays 0 by 0 and creation still goes on.
  // Otherwise it is the client area: edges 10 and 650 give a width of 640.
  PIX pixWidth = 0, pixHeight = 0;
  if (wnd_pWindowSystem != nullptr && pwnd != nullptr) {
    const Box2l box = wnd_pWindowSystem->GetClientRect(pwnd);
    pixWidth = box.x1 - box.x0;
    pixHeight = box.y1 - box.y0;
  }
  SCanvasSurface *ps = NewWindowCanvas(pwnd, gcfDepth);
  if (ps == nullptr) return nullptr;
  ps->cs_gcfDepth = gcfDepth;
  CWindowCanvas *pwc = new CWindowCanvas(this, ps, pixWidth, pixHeight);
  // ResizeWindowCanvas asks for the client area through this pointer, and without it the canvas
  // would keep its first size.
  pwc->wc_pwnd = pwnd;
  return pwc;
}

void CGfxDevice::DeleteCanvas(CCanvas *pcv) {
  if (pcv == nullptr) return;
  // The shared full-screen canvas outlives its callers, because CreateWindowCanvas will hand it
  // out again.
  if (pcv == gd_pwcFullScreen && (gfx_ulCapabilities & GFXF_FULLSCREEN)) return;
  // Outside full-screen mode the canvas really goes, so the device must drop its pointer first or
  // keep one to freed memory.
  if (pcv == gd_pwcFullScreen) gd_pwcFullScreen = nullptr;
  delete pcv;
}

// Reads the visible part of the draw port, in canvas pixels: a visible left of 100 and a width of
// 320 ask for columns from 100 to 420. The sizes are set before the read, so a caller must test
// the returned pointer and not the sizes.
UBYTE *CGfxDevice::GrabDrawPort(CDrawPort *pdp, PIX &pixWidth, PIX &pixHeight, BOOL b32Bit) {
  if (pdp == nullptr || pdp->dp_pcvCanvas == nullptr) {
    pixWidth = pixHeight = 0;
    return nullptr;
  }
  pixWidth = pdp->GetVisibleWidth();
  pixHeight = pdp->GetVisibleHeight();
  return GrabCanvas(pdp->dp_pcvCanvas, pdp->dp_slVisLeft, pdp->dp_slVisTop, pdp->dp_slVisLeft + pixWidth,
                    pdp->dp_slVisTop + pixHeight, pdp->dp_pcvCanvas->GetCubeFace(), b32Bit);
}

// The rectangle a draw port hands to the canvas copy: the turned box (the
// whole surface) when it spans its canvas, else its full rectangle.
static Box2l CopyRectangle(const CDrawPort &dp) {
  // The canvas is used without a test, so callers check it first, as CopyDrawPort does.
  const CCanvas *pcv = dp.dp_pcvCanvas;
  if (dp.GetFullWidth() == pcv->cv_pixWidth && dp.GetFullHeight() == pcv->cv_pixHeight) {
    return Box2l(GFX_SCISSOR_NONE_MIN, GFX_SCISSOR_NONE_MIN, GFX_SCISSOR_NONE_MAX, GFX_SCISSOR_NONE_MAX);
  }
  return Box2l(dp.dp_slFullLeft, dp.dp_slFullTop, dp.dp_slFullRight, dp.dp_slFullBottom);
}

// Source and target rectangles are worked out apart from each other, so a whole canvas can be
// copied into a part of another. FALSE comes back when either draw port or its canvas is missing,
// else the result of CopyTo.
BOOL CGfxDevice::CopyDrawPort(CDrawPort *pdpSource, CDrawPort *pdpTarget, BOOL bFilter, ULONG ulReserved) {
  if (pdpSource == nullptr || pdpTarget == nullptr) return FALSE;
  CCanvas *pcvSource = pdpSource->dp_pcvCanvas, *pcvTarget = pdpTarget->dp_pcvCanvas;
  if (pcvSource == nullptr || pcvTarget == nullptr) return FALSE;
  return pcvSource->CopyTo(this, CopyRectangle(*pdpSource), pcvTarget, CopyRectangle(*pdpTarget), bFilter,
                           ulReserved);
}

// IsHighPrecisionCanvas, and through it the exposure scale, rests on this list. A format not named
// here counts as an ordinary one.
BOOL gfxIsHighPrecisionFormat(GfxColorFormat gcf) {
  switch (gcf) {
    case GFX_RGBA10: case GFX_RGBA16F: case GFX_RGBA32F: case GFX_RG32F: case GFX_RG16F: case GFX_R32F:
    case GFX_R16F:
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CGfxDevice::IsHighPrecisionCanvas(void) {
  return gd_pcvCurrent != nullptr && gfxIsHighPrecisionFormat(gd_pcvCurrent->GetFormat());
}

FLOAT CGfxDevice::GetHDRExposureScale(void) {
  // Exposure counts in powers of two: a value of 1 doubles, 0 leaves as is and -1 halves. Without
  // the switch or a high precision canvas the scale is a neutral 1.
  if (gd_bApplyHDRExposure && IsHighPrecisionCanvas()) return powf(2.0f, efx_fFixedEV);
  return 1.0f;
}

// The rectangle goes in and comes out relative to the full rectangle of the draw port. With full
// left 100 and visible left 120, left 10 and width 50 span 110 to 160, are cut to 120 to 160 and
// return as left 20 and width 40. On FALSE the four values are untouched.
BOOL CGfxDevice::ClipRectangle(CDrawPort *pdp, PIX &pixLeft, PIX &pixTop, PIX &pixWidth, PIX &pixHeight) {
  if (pdp == nullptr) return FALSE;
  // To canvas pixels, in 64 bits so that no sum overflows.
  SQUAD x0 = (SQUAD)pdp->dp_slFullLeft + pixLeft, y0 = (SQUAD)pdp->dp_slFullTop + pixTop;
  SQUAD x1 = x0 + pixWidth, y1 = y0 + pixHeight;
  // Turned edges mean that no scissor is set, and then the visible rectangle bounds the result. A
  // set scissor takes its place and is not combined with it. Equal edges still count as set and
  // cut everything away.
  const BOOL bScissor = gd_slScissorLeft <= gd_slScissorRight && gd_slScissorTop <= gd_slScissorBottom;
  const SQUAD cx0 = bScissor ? gd_slScissorLeft : pdp->dp_slVisLeft;
  const SQUAD cy0 = bScissor ? gd_slScissorTop : pdp->dp_slVisTop;
  const SQUAD cx1 = bScissor ? gd_slScissorRight : pdp->dp_slVisRight;
  const SQUAD cy1 = bScissor ? gd_slScissorBottom : pdp->dp_slVisBottom;
  x0 = std::max(x0, cx0); y0 = std::max(y0, cy0);
  x1 = std::min(x1, cx1); y1 = std::min(y1, cy1);
  if (x1 <= x0 || y1 <= y0) return FALSE;
  pixLeft = (PIX)(x0 - pdp->dp_slFullLeft);
  pixTop = (PIX)(y0 - pdp->dp_slFullTop);
  pixWidth = (PIX)(x1 - x0);
  pixHeight = (PIX)(y1 - y0);
  return TRUE;
}

// TRUE means that the canvas fits its window or that there was nothing to do; FALSE comes only
// from a failed recreation.
BOOL CGfxDevice::ResizeWindowCanvas(CWindowCanvas *pwc) {
  if (pwc == nullptr || (gfx_ulCapabilities & GFXF_FULLSCREEN)) return TRUE;
  // Starting from the present size makes a canvas without a window compare as unchanged and return
  // early.
  PIX pixWidth = pwc->cv_pixWidth, pixHeight = pwc->cv_pixHeight;
  if (wnd_pWindowSystem != nullptr && pwc->wc_pwnd != nullptr) {
    const Box2l box = wnd_pWindowSystem->GetClientRect(pwc->wc_pwnd);
    pixWidth = box.x1 - box.x0;
    pixHeight = box.y1 - box.y0;
  }
  if (pixWidth == pwc->cv_pixWidth && pixHeight == pwc->cv_pixHeight) return TRUE;
  // The surface under the current draw port is about to be replaced. Forgetting the port and its
  // CRC makes the next SetDrawPort set the viewport again.
  if (gd_pdpCurrent != nullptr && gd_pdpCurrent->dp_pcvCanvas == pwc) {
    gd_pdpCurrent = nullptr;
    gd_ulDrawPortCRC = 0;
  }
  // SetDrawPort activates a canvas only when it differs from the current one, so without this the
  // new surface would not be activated.
  if (gd_pcvCurrent == pwc) {
    gd_pcvCurrent = nullptr;
    gd_gcfCurrentFace = GFX_FACE_NONE;
  }
  if (!RecreateWindowCanvas(pwc)) {
    // The canvas keeps its old size and a draw port over it.
    pwc->MakeDrawPort();
    return FALSE;
  }
  // The size is stored only after success and before MakeDrawPort, so that the new draw port
  // covers the new size.
  pwc->cv_pixWidth = pixWidth;
  pwc->cv_pixHeight = pixHeight;
  pwc->MakeDrawPort();
  return TRUE;
}
