#pragma once
// The monitor list, made at application start-up from SDL's displays
// (display 0 is the primary one) and not refreshed when displays change.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"

struct SMonitor {
  INDEX mon_bPrimary;
  Box2l mon_boxMonitor;
  Box2l mon_boxWorkArea;
};

// Fills the list (emptied first); nothing without SDL's video.
void wndEnumerateMonitors(CStaticStackArray<SMonitor> &amon);
// The size of the first primary monitor of the list, or (1024, 768).
Vector2l wndGetPrimaryMonitorSize(void);
void wndGetMonitors(CStaticStackArray<SMonitor> &amon);

struct SDisplayMode {
  PIX dm_pixWidth;
  PIX dm_pixHeight;
  INDEX dm_iRefreshRate;
  INDEX dm_iBitsPerPixel;
};
// Appends every mode of the primary display; nothing without SDL's video.
void wndEnumerateDisplayModes(CStaticStackArray<SDisplayMode> &adm);
// Stand-ins for what the displays report, for tests that need a desktop:
// the list replaces the monitor list; given modes replace SDL's (null goes
// back to SDL's).
void wndSetMonitors(const CStaticStackArray<SMonitor> &amon);
void wndOverrideDisplayModes(const CStaticStackArray<SDisplayMode> *padm);

// Bits per pixel of the desktop mode of the primary display (32 without
// SDL's video).
INDEX wndGetDesktopColorDepth(void);
// The union of all monitors' bounds.
Box2l wndGetVirtualScreen(void);

// Swaps the first monitor marked primary, searching from the second, with
// the first, so the primary one leads the list.
void wndMovePrimaryMonitorFirst(CStaticStackArray<SMonitor> &amon);
// The window layer's start-up step of the application: the keyboard table
// and the monitor list, the primary monitor first.
void wndPrepareWindowSystem(void);
