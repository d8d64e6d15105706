/*
 * Builds the list of full-screen sizes and answers questions about it: whether a size is present,
 * which is largest and whether the desktop's size is missing. Nothing is cached, so each query
 * without a list argument enumerates the display modes again.
 */
#include "Engine/Graphics/Startup/FullScreenModes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/WindowSystem/Monitors.h"

void gfxGetFullScreenModes(CStaticStackArray<Vector2l> &avModes) {
  avModes.PopAll();
  CStaticStackArray<SDisplayMode> adm;
  wndEnumerateDisplayModes(adm);
  // Modes that differ only in other properties, such as refresh rate, are not merged, so a size
  // can appear more than once.
  for (INDEX i = 0; i < adm.Count(); i++) avModes.Push(Vector2l(adm[i].dm_pixWidth, adm[i].dm_pixHeight));
  if (avModes.Count() > 0) return;
  for (const Vector2l &v : {Vector2l(640, 480), Vector2l(800, 600), Vector2l(1024, 768)}) avModes.Push(v);
}

BOOL gfxHasFullScreenMode(PIX pixWidth, PIX pixHeight) {
  CStaticStackArray<Vector2l> avModes;
  gfxGetFullScreenModes(avModes);
  for (INDEX i = 0; i < avModes.Count(); i++) {
    if (avModes[i].x == pixWidth && avModes[i].y == pixHeight) return TRUE;
  }
  return FALSE;
}

Vector2l gfxGetLargestFullScreenMode(const CStaticStackArray<Vector2l> &avModes) {
  Vector2l vLargest(0, 0);
  // Starting at -1 lets even a mode of area 0 win over the initial value. The 64-bit product keeps
  // large sizes from overflowing.
  SQUAD sqLargest = -1;
  for (INDEX i = 0; i < avModes.Count(); i++) {
    const SQUAD sqArea = (SQUAD)avModes[i].x * (SQUAD)avModes[i].y;
    if (sqArea <= sqLargest) continue;
    sqLargest = sqArea;
    vLargest = avModes[i];
  }
  return vLargest;
}

Vector2l gfxGetLargestFullScreenMode(void) {
  CStaticStackArray<Vector2l> avModes;
  gfxGetFullScreenModes(avModes);
  return gfxGetLargestFullScreenMode(avModes);
}

CString gfxGetAdapterName(void) { return gfxGetCurrentAdapter().ai_strDescription; }

BOOL gfxIsFullScreenResolutionLimited(Vector2l *pvLargest) {
  if (pvLargest != nullptr) *pvLargest = gfxGetLargestFullScreenMode();
  const Vector2l vDesktop = wndGetPrimaryMonitorSize();
  return !gfxHasFullScreenMode(vDesktop.x, vDesktop.y);
}
