#include "Engine/Rendering/Canvas.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Signing/Cryptography.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <algorithm>

// Every device that may hold a pointer to a canvas or draw port: the listed
// hardware and software devices and the dummy.
template<class F> static void ForEachDevice(F f) {
  if (gfx_pDummyDevice != nullptr) f(gfx_pDummyDevice);
  for (INDEX i = 0; i < gfxGetDeviceCount(); i++) {
    if (gfxGetDevice(i) != gfx_pDummyDevice) f(gfxGetDevice(i));
  }
  if (gfx_pGfxDevice != nullptr && gfx_pGfxDevice != gfx_pDummyDevice) {
    BOOL bListed = FALSE;
    for (INDEX i = 0; i < gfxGetDeviceCount(); i++) bListed |= gfxGetDevice(i) == gfx_pGfxDevice;
    if (!bListed) f(gfx_pGfxDevice);
  }
}

CDrawPort::~CDrawPort() {
  ForEachDevice([this](CGfxDevice *pgd) {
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

void CDrawPort::GetSubDrawPort(const CDrawPort &dpParent, CDrawPort &dpSub, const Box2l &boxRelative) {
  dpSub.dp_pcvCanvas = dpParent.dp_pcvCanvas;
  dpSub.dp_slFullLeft = dpParent.dp_slFullLeft + boxRelative.x0;
  dpSub.dp_slFullTop = dpParent.dp_slFullTop + boxRelative.y0;
  dpSub.dp_slFullRight = dpParent.dp_slFullLeft + boxRelative.x1;
  dpSub.dp_slFullBottom = dpParent.dp_slFullTop + boxRelative.y1;
  dpSub.dp_slVisLeft = std::clamp(dpSub.dp_slFullLeft, dpParent.dp_slVisLeft, dpParent.dp_slVisRight);
  dpSub.dp_slVisTop = std::clamp(dpSub.dp_slFullTop, dpParent.dp_slVisTop, dpParent.dp_slVisBottom);
  dpSub.dp_slVisRight = std::clamp(dpSub.dp_slFullRight, dpSub.dp_slVisLeft, dpParent.dp_slVisRight);
  dpSub.dp_slVisBottom = std::clamp(dpSub.dp_slFullBottom, dpSub.dp_slVisTop, dpParent.dp_slVisBottom);
}

ULONG CDrawPort::CalculateCRC(void) const {
  // The canvas address (all of its bits, most significant first), then the
  // low 16 bits of each coordinate, high byte first. The checksum never
  // leaves the process.
  UBYTE aub[8 + 16];
  const UQUAD uqCanvas = (UQUAD)(uintptr_t)dp_pcvCanvas;
  for (INDEX i = 0; i < 8; i++) aub[i] = (UBYTE)(uqCanvas >> (56 - 8 * i));
  const SLONG aslCoords[8] = {dp_slFullLeft, dp_slFullTop, dp_slFullRight, dp_slFullBottom,
                              dp_slVisLeft,  dp_slVisTop,  dp_slVisRight,  dp_slVisBottom};
  for (INDEX i = 0; i < 8; i++) {
    aub[8 + i * 2] = (UBYTE)((ULONG)aslCoords[i] >> 8);
    aub[8 + i * 2 + 1] = (UBYTE)aslCoords[i];
  }
  return ~sgnUpdateCRC32(0xFFFFFFFFUL, aub, (SLONG)sizeof(aub));
}

CCanvas::CCanvas(CGfxDevice *pgd, SCanvasSurface *ps, PIX pixWidth, PIX pixHeight)
  : cv_pgdDevice(pgd), cv_psSurface(ps), cv_pixWidth(pixWidth), cv_pixHeight(pixHeight) {
  MakeDrawPort();
}

void CCanvas::MakeDrawPort(void) {
  delete cv_pdpDrawPort;
  cv_pdpDrawPort = new CDrawPort;
  cv_pdpDrawPort->InitForCanvas(this);
}

CCanvas::~CCanvas() {
  if (cv_pgdDevice != nullptr && cv_psSurface != nullptr) cv_pgdDevice->ReleaseCanvasSurfaces(this);
  cv_psSurface = nullptr;
  delete cv_pdpDrawPort;
  cv_pdpDrawPort = nullptr;
  ForEachDevice([this](CGfxDevice *pgd) {
    if (pgd->gd_pcvCurrent == this) {
      pgd->gd_pcvCurrent = nullptr;
      pgd->gd_gcfCurrentFace = GFX_FACE_NONE;
    }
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
  if (wc_sqLastMeasure != 0 && fElapsed < prf_tmRefreshInterval) return;
  if (wc_sqLastMeasure != 0 && fElapsed > 0) wc_fFramesPerSecond = (FLOAT)wc_ctFramesSinceMeasure / fElapsed;
  wc_sqLastMeasure = sqNow;
  wc_ctFramesSinceMeasure = 0;
}
