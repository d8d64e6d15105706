// Canvases of the software device: render canvases over caller memory,
// window canvases over buffers of their own, the viewport, the scissor and
// clearing.

#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/DeviceSoft/Canvas/SwrPresent.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include <algorithm>
#include <cstring>

SCanvasSurface *CGfxDeviceSWR::NewRenderCanvas(PIX, PIX, BOOL bLockable, GfxColorFormat gcfColor,
                                               GfxColorFormat gcfDepth, INDEX) {
  // The surface starts without buffers, and the sizes passed in are not used;
  // gfxBindSoftwareCanvasMemory supplies the pixels later.
  SSwrSurface *ps = new SSwrSurface;
  ps->cs_gcfColor = gcfColor;
  ps->cs_ctSamples = 1;
  ps->ss_gcfDepth = gcfDepth;
  ps->ss_ubKind = SWR_CANVAS_RENDER;
  ps->ss_bLockable = bLockable;
  return ps;
}

SCanvasSurface *CGfxDeviceSWR::NewWindowCanvas(CWindow *pwnd, GfxColorFormat) {
  PIX pixWidth = 1, pixHeight = 1;
  if (wnd_pWindowSystem != nullptr && pwnd != nullptr) {
    const Box2l box = wnd_pWindowSystem->GetClientRect(pwnd);
    // An empty client area still gives a buffer of one pixel, so the sizes below are never zero.
    pixWidth = std::max<PIX>(box.x1 - box.x0, 1);
    pixHeight = std::max<PIX>(box.y1 - box.y0, 1);
  }
  // Colour and depth both take 4 bytes a pixel, so one size serves the two buffers.
  const size_t sizeBuffer = (size_t)pixWidth * (size_t)pixHeight * 4;
  SSwrSurface *ps = new SSwrSurface;
  ps->cs_gcfColor = GFX_RGBA8;
  ps->cs_ctSamples = 1;
  ps->ss_gcfDepth = GFX_D24S8;
  ps->ss_ubKind = SWR_CANVAS_WINDOW;
  ps->ss_bOwnsMemory = TRUE;
  ps->ss_pulColor = (ULONG *)memAllocateRaw(sizeBuffer);
  ps->ss_pulDepth = (ULONG *)memAllocateRaw(sizeBuffer);
  memset(ps->ss_pulColor, 0, sizeBuffer);
  memset(ps->ss_pulDepth, 0, sizeBuffer);
  // The byte count stops at the largest 32-bit value instead of wrapping round.
  ps->ss_ulBytes = (ULONG)std::min<size_t>(sizeBuffer * 2, 0xFFFFFFFFUL);
  return ps;
}

void CGfxDeviceSWR::ReleaseCanvasSurfaces(CCanvas *pcv) {
  if (pcv == nullptr || pcv->cv_psSurface == nullptr) return;
  SSwrSurface *ps = (SSwrSurface *)pcv->cv_psSurface;
  if (swr_pulColor == ps->ss_pulColor || swr_pulDepth == ps->ss_pulDepth) {
    swr_pulColor = nullptr;
    swr_pulDepth = nullptr;
  }
  delete ps;
  // With the pointer null, a second release returns at once, and EndFrame and GrabCanvas treat the
  // canvas as having no pixels.
  pcv->cv_psSurface = nullptr;
}

BOOL CGfxDeviceSWR::RecreateWindowCanvas(CWindowCanvas *pwc) {
  if (pwc == nullptr) return FALSE;
  // The new surface is made before the old one is released, so a null result leaves the canvas as
  // it was. The device is not pointed at the new buffers here; SetCanvas does that.
  SCanvasSurface *psNew = NewWindowCanvas(pwc->wc_pwnd, GFX_DMAIN);
  if (psNew == nullptr) return FALSE;
  ReleaseCanvasSurfaces(pwc);
  pwc->cv_psSurface = psNew;
  return TRUE;
}

BOOL CGfxDeviceSWR::EndFrame(CWindowCanvas *pwc, BOOL) {
  // Having nothing to present is not a failure.
  if (pwc == nullptr || pwc->cv_psSurface == nullptr) return TRUE;
  const SSwrSurface *ps = (const SSwrSurface *)pwc->cv_psSurface;
  swrPresentToWindow(pwc->wc_pwnd, ps->ss_pulColor, pwc->cv_pixWidth, pwc->cv_pixHeight);
  return TRUE;
}

void CGfxDeviceSWR::SetViewport(CDrawPort *pdp) {
  if (pdp == nullptr) return;
  swr_pixViewLeft = pdp->dp_slVisLeft;
  swr_pixViewTop = pdp->dp_slVisTop;
  swr_pixViewWidth = pdp->dp_slVisRight - pdp->dp_slVisLeft;
  swr_pixViewHeight = pdp->dp_slVisBottom - pdp->dp_slVisTop;
  // Offset of the view's first pixel in the canvas: a stride of 640 with top 10 and left 20 gives
  // 6420. It depends on both the canvas and the view, so SetCanvas works it out again too.
  swr_slViewOffset = swr_pixStride * swr_pixViewTop + swr_pixViewLeft;
}

void CGfxDeviceSWR::SetCanvas(CCanvas *pcv, GfxCubeFace, INDEX) {
  if (pcv == nullptr) return;
  const SSwrSurface *ps = (const SSwrSurface *)pcv->cv_psSurface;
  // Rows have no padding, so the stride is simply the canvas width in pixels.
  swr_pixStride = pcv->cv_pixWidth;
  swr_pixRows = pcv->cv_pixHeight;
  swr_pulColor = ps != nullptr ? ps->ss_pulColor : nullptr;
  swr_pulDepth = ps != nullptr ? ps->ss_pulDepth : nullptr;
  swr_slViewOffset = swr_pixStride * swr_pixViewTop + swr_pixViewLeft;
}

UBYTE *CGfxDeviceSWR::GrabCanvas(CCanvas *pcv, SLONG slLeft, SLONG slTop, SLONG slRight, SLONG slBottom,
                                 GfxCubeFace, BOOL) {
  const SSwrSurface *ps = pcv != nullptr ? (const SSwrSurface *)pcv->cv_psSurface : nullptr;
  if (ps == nullptr || ps->ss_pulColor == nullptr) return nullptr;
  if (slLeft > slRight) std::swap(slLeft, slRight);
  if (slTop > slBottom) std::swap(slTop, slBottom);
  // Corners may come in either order and may lie outside. On a canvas 640 wide, 700 and 600 become
  // 600 to 700 and then 600 to 640, a width of 40.
  slLeft = std::clamp<SLONG>(slLeft, 0, pcv->cv_pixWidth);
  slRight = std::clamp<SLONG>(slRight, 0, pcv->cv_pixWidth);
  slTop = std::clamp<SLONG>(slTop, 0, pcv->cv_pixHeight);
  slBottom = std::clamp<SLONG>(slBottom, 0, pcv->cv_pixHeight);
  const PIX pixW = slRight - slLeft, pixH = slBottom - slTop;
  if (pixW < 1 || pixH < 1) return nullptr;
  // The copy is tightly packed and no pointer to it is kept here, so it belongs to the caller.
  ULONG *pul = (ULONG *)memAllocateRaw((size_t)pixW * pixH * 4);
  for (PIX y = 0; y < pixH; y++) {
    const ULONG *pulRow = ps->ss_pulColor + (size_t)(slTop + y) * pcv->cv_pixWidth + slLeft;
    memcpy(pul + (size_t)y * pixW, pulRow, (size_t)pixW * 4);
  }
  gfx_acCounters.ac_ctRTLocked++;
  return (UBYTE *)pul;
}

void swrFillRect(PIX pixStride, PIX pixLeft, PIX pixTop, PIX pixRight, PIX pixBottom, ULONG *pulBuffer,
                 ULONG ulValue) {
  if (pulBuffer == nullptr) return;
  // Right and bottom are exclusive. Nothing is clipped here, so callers must pass a rectangle that
  // lies inside the buffer.
  for (PIX y = pixTop; y < pixBottom; y++) {
    ULONG *pul = pulBuffer + (size_t)y * (size_t)pixStride;
    std::fill(pul + pixLeft, pul + pixRight, ulValue);
  }
}

void CGfxDeviceSWR::Clear(ULONG ulTargets, PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight, COLOR col,
                          FLOAT fDepth, UBYTE) {
  CDrawPort *pdp = gd_pdpCurrent;
  if (pdp == nullptr || gd_pcvCurrent == nullptr) return;
  if (pixWidth < 0) {
    pixWidth = pdp->GetFullWidth();
    pixHeight = pdp->GetFullHeight();
  }
  if (!ClipRectangle(pdp, pixLeft, pixTop, pixWidth, pixHeight)) return;
  // Up to here the rectangle is relative to the draw port; from here on it is in canvas pixels.
  pixLeft += pdp->dp_slFullLeft;
  pixTop += pdp->dp_slFullTop;
  // The rectangle never leaves the canvas, whatever the scissor held.
  const PIX x0 = std::clamp<PIX>(pixLeft, 0, swr_pixStride), y0 = std::clamp<PIX>(pixTop, 0, swr_pixRows);
  const PIX x1 = std::clamp<PIX>(pixLeft + pixWidth, x0, swr_pixStride);
  const PIX y1 = std::clamp<PIX>(pixTop + pixHeight, y0, swr_pixRows);
  ULONG ulDepth;
  // The depth buffer holds the bits of a float in each 32-bit word, so 1.0 is stored as
  // 0x3F800000.
  memcpy(&ulDepth, &fDepth, 4);
  // As rows follow each other without gaps, a full clear can be a single fill.
  const BOOL bWhole = x0 == 0 && y0 == 0 && x1 == swr_pixStride && y1 == swr_pixRows;
  const size_t ctPixels = (size_t)swr_pixStride * (size_t)swr_pixRows;
  if ((ulTargets & GFX_COLOR_BUFFER) && swr_pulColor != nullptr) {
    if (bWhole) std::fill(swr_pulColor, swr_pulColor + ctPixels, col);
    else swrFillRect(swr_pixStride, x0, y0, x1, y1, swr_pulColor, col);
  }
  if ((ulTargets & GFX_DEPTH_BUFFER) && swr_pulDepth != nullptr) {
    if (bWhole) std::fill(swr_pulDepth, swr_pulDepth + ctPixels, ulDepth);
    else swrFillRect(swr_pixStride, x0, y0, x1, y1, swr_pulDepth, ulDepth);
  }
  // No stencil buffer: that target does nothing.
}

void CGfxDeviceSWR::SetScissor(PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight) {
  // The scissor is switched off first, so a negative size or a missing draw port leaves it off.
  gd_slScissorLeft = gd_slScissorTop = GFX_SCISSOR_NONE_MIN;
  gd_slScissorRight = gd_slScissorBottom = GFX_SCISSOR_NONE_MAX;
  const CDrawPort *pdp = gd_pdpCurrent;
  if (pixWidth < 0 || pixHeight < 0 || pdp == nullptr) return;
  // The sums are made in 64 bits, so large positions and sizes cannot overflow before they are
  // clamped.
  const SQUAD sqLeft = (SQUAD)pdp->dp_slFullLeft + pixLeft, sqTop = (SQUAD)pdp->dp_slFullTop + pixTop;
  auto Clamp = [](SQUAD sq, SLONG slMin, SLONG slMax) {
    return (SLONG)std::min<SQUAD>(slMax, std::max<SQUAD>(slMin, sq));
  };
  // With a visible range of 100 to 200 and a full left of 100, left 50 and width 500 give 150 to
  // 650, cut to 150 to 200. A box wholly outside collapses to an empty one at the nearest edge.
  gd_slScissorLeft = Clamp(sqLeft, pdp->dp_slVisLeft, pdp->dp_slVisRight);
  gd_slScissorTop = Clamp(sqTop, pdp->dp_slVisTop, pdp->dp_slVisBottom);
  gd_slScissorRight = Clamp(sqLeft + pixWidth, pdp->dp_slVisLeft, pdp->dp_slVisRight);
  gd_slScissorBottom = Clamp(sqTop + pixHeight, pdp->dp_slVisTop, pdp->dp_slVisBottom);
}

void gfxBindSoftwareCanvasMemory(CGfxDevice *pgd, CCanvas *pcv, ULONG *pulColor, ULONG *pulDepth, PIX pixWidth,
                                 PIX pixHeight) {
  if (pgd == nullptr || pcv == nullptr || pcv->cv_psSurface == nullptr) return;
  // The cast requires a canvas made by the software device.
  SSwrSurface *ps = (SSwrSurface *)pcv->cv_psSurface;
  // Caller memory replaces any buffers of the canvas's own.
  ps->ReleaseMemory();
  ps->ss_pulColor = pulColor;
  ps->ss_pulDepth = pulDepth;
  // A width of 0 keeps the present size, and the buffers must then be large enough for it.
  if (pixWidth != 0) {
    pcv->cv_pixWidth = pixWidth;
    pcv->cv_pixHeight = pixHeight;
    pcv->cv_pdpDrawPort->InitForCanvas(pcv);
  }
  // Only planes that are present count: 640 by 480 with both is 2457600 bytes.
  const UQUAD uqPlane = (UQUAD)std::max<PIX>(pcv->cv_pixWidth, 0) * (UQUAD)std::max<PIX>(pcv->cv_pixHeight, 0) * 4;
  ps->ss_ulBytes = (ULONG)std::min<UQUAD>((pulColor != nullptr ? uqPlane : 0) + (pulDepth != nullptr ? uqPlane : 0),
                                          0xFFFFFFFFULL);
  // A canvas bound while current draws into its new memory.
  if (pgd->gd_pcvCurrent == pcv) pgd->SetCanvas(pcv, GFX_FACE_NONE, 0);
}
