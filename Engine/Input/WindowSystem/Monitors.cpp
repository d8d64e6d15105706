#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Input/WindowSystem/KeyboardTable.h"
#include <SDL2/SDL.h>

static CStaticStackArray<SMonitor> &MonitorList(void) {
  static CStaticStackArray<SMonitor> amon;
  return amon;
}

static Box2l BoxFromRect(const SDL_Rect &rc) { return Box2l(rc.x, rc.y, rc.x + rc.w, rc.y + rc.h); }

void wndEnumerateMonitors(CStaticStackArray<SMonitor> &amon) {
  amon.PopAll();
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  const int ctDisplays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < ctDisplays; i++) {
    SDL_Rect rcBounds, rcUsable;
    if (SDL_GetDisplayBounds(i, &rcBounds) != 0) continue;
    if (SDL_GetDisplayUsableBounds(i, &rcUsable) != 0) rcUsable = rcBounds;
    amon.Push(SMonitor{i == 0 ? 1 : 0, BoxFromRect(rcBounds), BoxFromRect(rcUsable)});
  }
}

Vector2l wndGetPrimaryMonitorSize(void) {
  CStaticStackArray<SMonitor> &amon = MonitorList();
  for (INDEX i = 0; i < amon.Count(); i++) {
    if (!amon[i].mon_bPrimary) continue;
    const Box2l &b = amon[i].mon_boxMonitor;
    return Vector2l(b.x1 - b.x0, b.y1 - b.y0);
  }
  return Vector2l(1024, 768);
}

void wndGetMonitors(CStaticStackArray<SMonitor> &amon) { amon = MonitorList(); }

void wndEnumerateDisplayModes(CStaticStackArray<SDisplayMode> &adm) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  const int ctModes = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < ctModes; i++) {
    SDL_DisplayMode dm;
    if (SDL_GetDisplayMode(0, i, &dm) != 0) continue;
    adm.Push(SDisplayMode{dm.w, dm.h, dm.refresh_rate, (INDEX)SDL_BITSPERPIXEL(dm.format)});
  }
}

void wndStartupWindowLayer(void) {
  // Builds the keyboard table now rather than at the first key.
  wndGetKeyIndexFromScanCode(0);
  wndEnumerateMonitors(MonitorList());
}
