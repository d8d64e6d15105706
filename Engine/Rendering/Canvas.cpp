/*
 * Keeps the rectangles that drawing lands in and the device state that points at them. A canvas
 * owns a draw port over its whole area; further ones are cut from a parent by clipping to its
 * visible rectangle, while the full rectangle keeps the unclipped extent. Devices hold plain
 * pointers to the current canvas and draw port, so both destructors go through the devices and
 * clear the pointers that match. Activation works the other way: a canvas sets itself on a device
 * only when it is not current there or its cube face has changed.
 */
#include "Engine/Rendering/Canvas.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <algorithm>
#include <cmath>

// Every device that may hold a pointer to a canvas or draw port: the listed
// hardware and software devices and the dummy.
template<class F> static void ForEachDevice(F f) {
  if (gfx_pDummyDevice != nullptr) f(gfx_pDummyDevice);
  for (INDEX i = 0; i < gfxGetDeviceCount(); i++) {
    // The dummy was visited above, so it is skipped here in case it is listed too.
    if (gfxGetDevice(i) != gfx_pDummyDevice) f(gfxGetDevice(i));
  }
  // The current device may be absent from the list. The scan finds out, so that a listed one is
  // not visited a second time.
  if (gfx_pGfxDevice != nullptr && gfx_pGfxDevice != gfx_pDummyDevice) {
    BOOL bListed = FALSE;
    for (INDEX i = 0; i < gfxGetDeviceCount(); i++) bListed |= gfxGetDevice(i) == gfx_pGfxDevice;
    if (!bListed) f(gfx_pGfxDevice);
  }
}

CDrawPort::~CDrawPort() {
  ForEachDevice([this](CGfxDevice *pgd) {
    // Applies to short-lived draw ports on the stack as well: one that is current when it goes out
    // of scope would leave the device with a dangling pointer.
    if (pgd->gd_pdpCurrent != this) return;
    pgd->gd_pdpCurrent = nullptr;
    pgd->gd_ulDrawPortCRC = 0;
  });
  gfxForgetDrawPort(this);
  dp_pcvCanvas = nullptr;
}

void CDrawPort::InitForCanvas(CCanvas *pcv) {
  dp_pcvCanvas = pcv;
  dp_slFullLeft = dp_slVisLeft = 0;
  dp_slFullTop = dp_slVisTop = 0;
  dp_slFullRight = dp_slVisRight = pcv != nullptr ? pcv->cv_pixWidth : 0;
  dp_slFullBottom = dp_slVisBottom = pcv != nullptr ? pcv->cv_pixHeight : 0;
}

BOOL CDrawPort::IsValid(void) const {
  const CCanvas *pcv = dp_pcvCanvas;
  if (pcv == nullptr || pcv->cv_psSurface == nullptr) return FALSE;
  const PIX pixW = pcv->cv_pixWidth, pixH = pcv->cv_pixHeight;
  if (pixW <= 0 || pixW > DRAWPORT_MAX_SIZE || pixH <= 0 || pixH > DRAWPORT_MAX_SIZE) return FALSE;
  if (pcv->cv_pdpDrawPort == nullptr || pcv->cv_pdpDrawPort->dp_pcvCanvas != pcv) return FALSE;
  if (dp_slFullRight < dp_slFullLeft || dp_slFullBottom < dp_slFullTop) return FALSE;
  return 0 <= dp_slVisLeft && dp_slVisLeft <= dp_slVisRight && dp_slVisRight <= pixW && 0 <= dp_slVisTop &&
         dp_slVisTop <= dp_slVisBottom && dp_slVisBottom <= pixH;
}

CDrawPort &CDrawPort::GetSubDrawPort(CDrawPort &dpOut, const Box2l &boxRelative) const {
  // Read everything first: the output may be this draw port itself.
  const SLONG x0 = dp_slVisLeft, y0 = dp_slVisTop, x1 = dp_slVisRight, y1 = dp_slVisBottom;
  // In 64 bits: a rectangle far out must not wrap round.
  const auto Offset = [](SLONG slOrigin, SLONG slRelative) {
    // With an origin of 100 and a relative 2147483647 the sum stays at INT32_MAX instead of
    // turning negative.
    return (SLONG)std::clamp<SQUAD>((SQUAD)slOrigin + slRelative, INT32_MIN, INT32_MAX);
  };
  // Relative to the full rectangle, not the visible one, so a child keeps its place when its
  // parent is partly clipped.
  const SLONG rx0 = Offset(dp_slFullLeft, boxRelative.x0), ry0 = Offset(dp_slFullTop, boxRelative.y0);
  const SLONG rx1 = Offset(dp_slFullLeft, boxRelative.x1), ry1 = Offset(dp_slFullTop, boxRelative.y1);
  dpOut.dp_pcvCanvas = dp_pcvCanvas;
  // With full and visible both 0..800, a relative 700..900 gives visible 700..800 and full
  // 700..900. std::clamp needs its lower bound not above the upper, so this draw port's visible
  // rectangle must not be turned over.
  dpOut.dp_slVisLeft = std::clamp(rx0, x0, x1);
  dpOut.dp_slVisTop = std::clamp(ry0, y0, y1);
  // The outer max handles a turned box: 500..300 gives left 500 and right 500, an empty rectangle.
  dpOut.dp_slVisRight = std::max(dpOut.dp_slVisLeft, std::clamp(rx1, x0, x1));
  dpOut.dp_slVisBottom = std::max(dpOut.dp_slVisTop, std::clamp(ry1, y0, y1));
  dpOut.dp_slFullLeft = std::min(dpOut.dp_slVisLeft, rx0);
  dpOut.dp_slFullTop = std::min(dpOut.dp_slVisTop, ry0);
  dpOut.dp_slFullRight = std::max(dpOut.dp_slVisRight, rx1);
  dpOut.dp_slFullBottom = std::max(dpOut.dp_slVisBottom, ry1);
  return dpOut;
}

BOOL CDrawPort::GetAspectRectangle(FLOAT fRatio, Box2l &boxInner) const {
  // Written to refuse a ratio that is no number too.
  if (!(fRatio >= 0.001f)) return FALSE;
  const PIX pixW = GetFullWidth(), pixH = GetFullHeight();
  // A size of 0 by 0 makes this NaN, which fails both comparisons below and ends in the else
  // branch with an empty box.
  const FLOAT fOwn = (FLOAT)pixW / (FLOAT)pixH;
  if (std::fabs(fOwn / fRatio - 1.0f) < 0.001f) return FALSE;
  if (fOwn > fRatio) {
    // 1920 x 1080 at 4:3 gives a width of 1440 and a left edge of 240, so the box runs from 240 to
    // 1680.
    const PIX pixNewW = (PIX)((FLOAT)pixH * fRatio + 0.5f);
    const PIX pixX = (pixW - pixNewW) / 2;
    boxInner = Box2l(pixX, 0, pixX + pixNewW, pixH);
  } else {
    // Also a draw port of no size, which has no ratio of its own.
    const PIX pixNewH = (PIX)((FLOAT)pixW / fRatio + 0.5f);
    // 1280 x 1024 at 16:9 gives a height of 720 and a top edge of 152.
    const PIX pixY = (pixH - pixNewH) / 2;
    boxInner = Box2l(0, pixY, pixW, pixY + pixNewH);
  }
  return TRUE;
}

CDrawPort &CDrawPort::FitToAspectRatio(FLOAT fRatio) {
  Box2l boxInner;
  if (GetAspectRectangle(fRatio, boxInner)) GetSubDrawPort(*this, boxInner);
  return *this;
}

void CDrawPort::FillAspectBars(FLOAT fRatio, COLOR col) {
  Box2l boxInner;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || !GetAspectRectangle(fRatio, boxInner)) return;
  // Paired with the pop at the end; the loop between them skips a bar with continue, so the pop is
  // always reached.
  gfxPushDrawPort(this, 0);
  const PIX pixW = GetFullWidth(), pixH = GetFullHeight();
  const BOOL bBeside = boxInner.x1 - boxInner.x0 < pixW;
  const Box2l abox[2] = {
    bBeside ? Box2l(0, 0, boxInner.x0, pixH) : Box2l(0, 0, pixW, boxInner.y0),
    bBeside ? Box2l(boxInner.x1, 0, pixW, pixH) : Box2l(0, boxInner.y1, pixW, pixH),
  };
  for (const Box2l &box : abox) {
    // A bar of no size would be taken for the whole draw port.
    if (box.x1 <= box.x0 || box.y1 <= box.y0) continue;
    pgd->Clear(GFX_COLOR_BUFFER, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, col, 1.0f, 0);
  }
  gfxPopViewTransform(0);
}

ULONG CDrawPort::CalculateCRC(void) const {
  // The canvas's serial number, then the low 16 bits of each coordinate,
  // high byte first.
  ULONG ulCRC = crcFoldULONG(CRC32_INITIAL, dp_pcvCanvas != nullptr ? dp_pcvCanvas->cv_ulSerial : 0);
  const SLONG aslCoords[8] = {dp_slFullLeft, dp_slFullTop, dp_slFullRight, dp_slFullBottom,
                              dp_slVisLeft,  dp_slVisTop,  dp_slVisRight,  dp_slVisBottom};
  UBYTE aub[16];
  for (INDEX i = 0; i < 8; i++) {
    // Writing the bytes one by one keeps the checksum independent of the machine's byte order: 800
    // (0x0320) is stored as 0x03, 0x20.
    aub[i * 2] = (UBYTE)((ULONG)aslCoords[i] >> 8);
    aub[i * 2 + 1] = (UBYTE)aslCoords[i];
  }
  return crcFinish(crcFoldBytes(ulCRC, aub, (INDEX)sizeof(aub)));
}

CCanvas::CCanvas(CGfxDevice *pgd, SCanvasSurface *ps, PIX pixWidth, PIX pixHeight)
  : cv_pgdDevice(pgd), cv_psSurface(ps), cv_pixWidth(pixWidth), cv_pixHeight(pixHeight) {
  // Reads the width and height, so it has to run after they are initialised.
  MakeDrawPort();
}

BOOL CCanvas::CopyTo(CGfxDevice *pgd, const Box2l &boxSource, CCanvas *pcvTarget, const Box2l &boxTarget,
                     BOOL bFilter, ULONG ulReserved) {
  if (pgd == nullptr || pcvTarget == nullptr) return FALSE;
  const SLONG aslSource[4] = {boxSource.x0, boxSource.y0, boxSource.x1, boxSource.y1};
  const SLONG aslTarget[4] = {boxTarget.x0, boxTarget.y0, boxTarget.x1, boxTarget.y1};
  return pgd->CopyCanvas(this, aslSource, GetCubeFace(), pcvTarget, aslTarget, pcvTarget->GetCubeFace(), bFilter,
                         (INDEX)ulReserved);
}

void CCanvas::MakeDrawPort(void) {
  // Pointers to the old draw port are dead after this call; its destructor has already cleared it
  // from the devices.
  delete cv_pdpDrawPort;
  cv_pdpDrawPort = new CDrawPort;
  cv_pdpDrawPort->InitForCanvas(this);
}

CCanvas::~CCanvas() {
  // Comes first, while the canvas handed to the device still has its surface and draw port.
  if (cv_pgdDevice != nullptr && cv_psSurface != nullptr) cv_pgdDevice->ReleaseCanvasSurfaces(this);
  cv_psSurface = nullptr;
  delete cv_pdpDrawPort;
  cv_pdpDrawPort = nullptr;
  ForEachDevice([this](CGfxDevice *pgd) {
    if (pgd->gd_pcvCurrent == this) {
      pgd->gd_pcvCurrent = nullptr;
      pgd->gd_gcfCurrentFace = GFX_FACE_NONE;
    }
    // Catches draw ports owned by others, which the delete above does not reach. They keep their
    // pointer to this canvas and must not be used after it.
    if (pgd->gd_pdpCurrent != nullptr && pgd->gd_pdpCurrent->dp_pcvCanvas == this) {
      pgd->gd_pdpCurrent = nullptr;
      pgd->gd_ulDrawPortCRC = 0;
    }
  });
}

void CCanvas::Activate(CGfxDevice *pgd, INDEX iFlag) {
  if (pgd->gd_pcvCurrent == this) return;
  pgd->SetCanvas(this, GFX_FACE_NONE, iFlag);
  pgd->gd_gcfCurrentFace = GFX_FACE_NONE;
}

void CCubeTextureCanvas::Activate(CGfxDevice *pgd, INDEX iFlag) {
  // The canvas alone is not enough to skip the call: the same cube texture may be current with
  // another face.
  if (pgd->gd_pcvCurrent == this && !ctc_bFaceChanged) return;
  pgd->SetCanvas(this, ctc_gcfFace, iFlag);
  pgd->gd_gcfCurrentFace = ctc_gcfFace;
  ctc_bFaceChanged = FALSE;
}

void CCubeTextureCanvas::SetCubeFace(GfxCubeFace gcf) {
  if (gcf != ctc_gcfFace) ctc_bFaceChanged = TRUE;
  ctc_gcfFace = gcf;
}

void CWindowCanvas::MeasureFrameRate(void) {
  wc_ctFramesSinceMeasure++;
  const SQUAD sqNow = timReadPerformanceCounter();
  const FLOAT fElapsed = CHighResTime::GetSeconds(sqNow - wc_sqLastMeasure);
  // The first call has no earlier reading, so it passes this test, sets no rate and only starts
  // the measurement. Later, 30 frames in 0.5 seconds give 60.
  if (wc_sqLastMeasure != 0 && fElapsed < prf_tmRefreshInterval) return;
  if (wc_sqLastMeasure != 0 && fElapsed > 0) wc_fFramesPerSecond = (FLOAT)wc_ctFramesSinceMeasure / fElapsed;
  wc_sqLastMeasure = sqNow;
  wc_ctFramesSinceMeasure = 0;
}
