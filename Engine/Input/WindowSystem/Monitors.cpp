/*
 * Answers questions about monitors, display modes and colour depth from SDL, with a monitor list
 * kept between calls. wndPrepareWindowSystem fills that list and puts the primary monitor first;
 * it needs SDL video running, or the list stays empty and the size and depth functions fall back
 * to 1024x768 and 32 bits. wndSetMonitors replaces the list, and wndOverrideDisplayModes stands in
 * for SDL's modes.
 */
#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Input/WindowSystem/KeyboardTable.h"
#include <SDL2/SDL.h>
#include <algorithm>

static CStaticStackArray<SMonitor> &MonitorList(void) {
  static CStaticStackArray<SMonitor> amon;
  return amon;
}

// The far edges are exclusive: x 1920 with width 1280 gives 1920 to 3200, so x1 - x0 is the width
// again.
static Box2l BoxFromRect(const SDL_Rect &rc) { return Box2l(rc.x, rc.y, rc.x + rc.w, rc.y + rc.h); }

void wndEnumerateMonitors(CStaticStackArray<SMonitor> &amon) {
  amon.PopAll();
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  const int ctDisplays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < ctDisplays; i++) {
    SDL_Rect rcBounds, rcUsable;
    if (SDL_GetDisplayBounds(i, &rcBounds) != 0) continue;
    if (SDL_GetDisplayUsableBounds(i, &rcUsable) != 0) rcUsable = rcBounds;
    // SDL's display 0 counts as primary. If its bounds cannot be read, no entry is primary.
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

static const CStaticStackArray<SDisplayMode> *_padmOverride = nullptr;

void wndSetMonitors(const CStaticStackArray<SMonitor> &amon) { MonitorList() = amon; }
// Keeps the pointer, not a copy: the array must live until another call replaces it, and null
// returns to SDL's modes.
void wndOverrideDisplayModes(const CStaticStackArray<SDisplayMode> *padm) { _padmOverride = padm; }

// Appends to adm without emptying it, unlike wndEnumerateMonitors.
void wndEnumerateDisplayModes(CStaticStackArray<SDisplayMode> &adm) {
  if (_padmOverride != nullptr) {
    for (INDEX i = 0; i < _padmOverride->Count(); i++) adm.Push((*_padmOverride)[i]);
    return;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  const int ctModes = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < ctModes; i++) {
    SDL_DisplayMode dm;
    if (SDL_GetDisplayMode(0, i, &dm) != 0) continue;
    // Bits of storage per pixel: an X8R8G8B8 mode counts as 32-bit colour.
    adm.Push(SDisplayMode{dm.w, dm.h, dm.refresh_rate, (INDEX)SDL_BYTESPERPIXEL(dm.format) * 8});
  }
}

void wndMovePrimaryMonitorFirst(CStaticStackArray<SMonitor> &amon) {
  for (INDEX i = 1; i < amon.Count(); i++) {
    if (!amon[i].mon_bPrimary) continue;
    std::swap(amon[0], amon[i]);
    return;
  }
}

void wndPrepareWindowSystem(void) {
  // Builds the keyboard table now rather than at the first key.
  wndGetKeyIndexFromScanCode(0);
  wndEnumerateMonitors(MonitorList());
  wndMovePrimaryMonitorFirst(MonitorList());
}

INDEX wndGetDesktopColorDepth(void) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 32;
  SDL_DisplayMode dm;
  if (SDL_GetDesktopDisplayMode(0, &dm) != 0) return 32;
  return (INDEX)SDL_BYTESPERPIXEL(dm.format) * 8;
}

Box2l wndGetVirtualScreen(void) {
  CStaticStackArray<SMonitor> &amon = MonitorList();
  if (amon.Count() == 0) {
    const Vector2l v = wndGetPrimaryMonitorSize();
    return Box2l(0, 0, v.x, v.y);
  }
  // Monitors left of or above the primary have negative coordinates: 0..1920 joined with -1280..0
  // gives -1280..1920.
  Box2l box = amon[0].mon_boxMonitor;
  for (INDEX i = 1; i < amon.Count(); i++) {
    const Box2l &b = amon[i].mon_boxMonitor;
    box.x0 = std::min(box.x0, b.x0); box.y0 = std::min(box.y0, b.y0);
    box.x1 = std::max(box.x1, b.x1); box.y1 = std::max(box.y1, b.y1);
  }
  return box;
}
