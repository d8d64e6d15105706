/*
 * Opens the main window by trying a list of display modes until one works, and ends in a fatal
 * error if none does. appCreateMainWindow corrects the settings, has the list built and calls
 * appSetDisplayMode for each entry, shutting graphics down after a failure so that the next
 * attempt starts afresh. appSetDisplayMode makes or reuses the window, starts graphics on it and
 * creates the canvas, in that order, since each step needs the one before. The mode that worked is
 * stored in the last-good variables, which supply the second entry of a later list.
 */
#include "Engine/Input/MainWindow.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Input/WindowSystem/Window.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemImp.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>

// Set by appSetDisplayMode; the dummy device leaves it as it was.
CWindowCanvas *gfx_pwcMainCanvas = nullptr;
INDEX app_iGameScreenWidth = 0;
INDEX app_iGameScreenHeight = 0;

INDEX GetGameScreenWidth(void) { return app_iGameScreenWidth; }
INDEX GetGameScreenHeight(void) { return app_iGameScreenHeight; }

static constexpr SDeclRecord _adrMainWindow[] = {
  MD_WORLD_FUNCTION(0, GetGameScreenWidth, "INDEX"),
  MD_WORLD_FUNCTION(1, GetGameScreenHeight, "INDEX"),
};
MD_DECLARE_BLOCK("Engine", "Input/MainWindow", _adrMainWindow);

void appSetDefaultDesktopSize(void) {
  // Both sizes must be set for them to be kept; if either is missing, both are replaced along with
  // the full-screen setting.
  if (gfx_pixResWidth > 0 && gfx_pixResHeight > 0) return;
  const Vector2l vDesktop = wndGetPrimaryMonitorSize();
  if (vDesktop.x > 0 && vDesktop.y > 0) {
    gfx_pixResWidth = vDesktop.x;
    gfx_pixResHeight = vDesktop.y;
    gfx_bFullScreen = TRUE;
  } else {
    // Used when the monitor's size is unknown: a window, since there is no desktop size to fill.
    gfx_pixResWidth = 1024;
    gfx_pixResHeight = 768;
    gfx_bFullScreen = FALSE;
  }
}

SDisplayModeCandidate appFallbackWindowMode(PIX pixDesktopWidth, PIX pixDesktopHeight) {
  // The single-precision constant (0.8999999761581421), multiplied exactly
  // and truncated: 1920 x 1080 gives 1727 x 971.
  const DOUBLE d90 = (DOUBLE)0.9f;
  // A double 0.9 would give 1728 x 972 for the same desktop, so the widened float matters.
  return SDisplayModeCandidate{(INDEX)((DOUBLE)pixDesktopWidth * d90), (INDEX)((DOUBLE)pixDesktopHeight * d90), FALSE};
}

// Returns an index into adm, or -1 when no mode qualifies.
INDEX appChooseModeBelowDesktop(const CStaticStackArray<SDisplayMode> &adm, PIX pixDesktopWidth, PIX pixDesktopHeight) {
  // The largest mode below the desktop size, of at least 50 Hz (a rate of 0
  // is unknown and counts as good) and 32 bits per pixel; the first of equal
  // areas.
  INDEX iBest = -1;
  SQUAD sqBestArea = 0;
  for (INDEX i = 0; i < adm.Count(); i++) {
    const SDisplayMode &dm = adm[i];
    // Both sides must be smaller: on a 1920 x 1080 desktop, 1600 x 1080 is skipped and 1600 x 900
    // is allowed.
    if (dm.dm_pixWidth >= pixDesktopWidth || dm.dm_pixHeight >= pixDesktopHeight) continue;
    if (dm.dm_iRefreshRate != 0 && dm.dm_iRefreshRate < 50) continue;
    if (dm.dm_iBitsPerPixel < 32) continue;
    // Widened before multiplying, so that a large mode cannot overflow INDEX arithmetic.
    const SQUAD sqArea = (SQUAD)dm.dm_pixWidth * dm.dm_pixHeight;
    // The strict comparison keeps the first of equal areas and also rejects modes with an area of
    // 0.
    if (sqArea > sqBestArea) {
      sqBestArea = sqArea;
      iBest = i;
    }
  }
  return iBest;
}

// Fills admc in the order of trying: the wanted mode, the last good one, then safer choices. Equal
// entries are not removed, so a mode can be tried twice. Full screen gives five or six entries and
// a window four; both lists end with the two plain windows.
void appBuildDisplayModeCandidates(CStaticStackArray<SDisplayModeCandidate> &admc) {
  // Entries the caller left in the list are discarded.
  admc.PopAll();
  const Vector2l vDesktop = wndGetPrimaryMonitorSize();
  if (gfx_bFullScreen) {
    admc.Push(SDisplayModeCandidate{gfx_pixResWidth, gfx_pixResHeight, TRUE});
    admc.Push(SDisplayModeCandidate{gfx_pixLastGoodResWidth, gfx_pixLastGoodResHeight, TRUE});
    admc.Push(SDisplayModeCandidate{vDesktop.x, vDesktop.y, TRUE});
    CStaticStackArray<SDisplayMode> adm;
    wndEnumerateDisplayModes(adm);
    const INDEX iBest = appChooseModeBelowDesktop(adm, vDesktop.x, vDesktop.y);
    // The desktop size itself is already in the list, so only a smaller mode is added, if there is
    // one.
    if (iBest >= 0) admc.Push(SDisplayModeCandidate{adm[iBest].dm_pixWidth, adm[iBest].dm_pixHeight, TRUE});
  } else {
    admc.Push(SDisplayModeCandidate{gfx_pixWinWidth, gfx_pixWinHeight, FALSE});
    admc.Push(SDisplayModeCandidate{gfx_pixLastGoodWinWidth, gfx_pixLastGoodWinHeight, FALSE});
  }
  admc.Push(appFallbackWindowMode(vDesktop.x, vDesktop.y));
  admc.Push(SDisplayModeCandidate{640, 480, FALSE});
}

BOOL appCreateMainWindow(void) {
  gfx_iAPI = std::clamp<INDEX>(gfx_iAPI, 0, 3);
  // Rates below 60, negative ones included, become 0 before they reach gfxStartup.
  if (gfx_iRefreshRate < 60) gfx_iRefreshRate = 0;
  CStaticStackArray<SDisplayModeCandidate> admc;
  appBuildDisplayModeCandidates(admc);
  for (INDEX i = 0; i < admc.Count(); i++) {
    // Printed once, after the wanted mode has failed.
    if (i == 1) conInfo("Trying fallback modes...\n");
    const SDisplayModeCandidate &dmc = admc[i];
    // Full-screen candidates are never passed as maximized, whatever the setting says.
    const BOOL bMaximized = gfx_bMaximized && !dmc.dmc_bFullScreen;
    // Follows the setting, not the candidate, so a window tried as a fallback from full screen
    // starts at 0, 0.
    const PIX pixX = gfx_bFullScreen ? 0 : gfx_pixWinPosX;
    const PIX pixY = gfx_bFullScreen ? 0 : gfx_pixWinPosY;
    if (appSetDisplayMode(dmc.dmc_iWidth, dmc.dmc_iHeight, gfx_iAPI, dmc.dmc_bFullScreen, bMaximized, pixX, pixY)) {
      gfx_bLastGoodFullScreen = gfx_bFullScreen;
      if (gfx_bFullScreen) {
        gfx_pixLastGoodResWidth = dmc.dmc_iWidth;
        gfx_pixLastGoodResHeight = dmc.dmc_iHeight;
      } else if (!bMaximized) {
        gfx_pixLastGoodWinWidth = dmc.dmc_iWidth;
        gfx_pixLastGoodWinHeight = dmc.dmc_iHeight;
      }
      return TRUE;
    }
    // A failed attempt leaves no canvas, API or window behind.
    gfxShutdownWindow();
  }
  // Reached when each candidate, down to the 640 x 480 window, has failed.
  sysFatalError("Fatal error: Cannot set display mode.\n");
}

// Returns FALSE after logging the reason and may then leave a window or graphics half set up;
// appCreateMainWindow clears that with gfxShutdownWindow.
BOOL appSetDisplayMode(INDEX iWidth, INDEX iHeight, INDEX iAPI, BOOL bFullScreen, BOOL bMaximized, PIX pixX, PIX pixY) {
  conLog("Trying to set display mode %1x%2(%3)...\n", iWidth, iHeight,
         bFullScreen ? "fullscreen" : bMaximized ? "maximized" : "window");
  IWindowSystem *pws = wnd_pWindowSystem;
  if (pws == nullptr) {
    conError("Cannot create main window.\n");
    return FALSE;
  }
  ULONG ulFlags = WF_VISIBLE | WF_APP_WINDOW;
  const Vector2l vDesktop = wndGetPrimaryMonitorSize();
  if (bFullScreen) {
    ulFlags |= WF_NO_FRAME | WF_MAXIMIZED;
    // Full screen ignores the position passed in.
    pixX = pixY = 0;
  } else if (bMaximized) {
    ulFlags |= WF_MAXIMIZED;
  } else {
    // Keeps the window on the desktop: with a width of 800 on 1920, a position of 1500 becomes
    // 1120. A window wider than the desktop is placed at 0.
    pixX = std::clamp<PIX>(pixX, 0, std::max<PIX>(0, vDesktop.x - std::min<PIX>(iWidth, vDesktop.x)));
    pixY = std::clamp<PIX>(pixY, 0, std::max<PIX>(0, vDesktop.y - std::min<PIX>(iHeight, vDesktop.y)));
  }
  // Windowed modes hand 0 x 0 to gfxStartup, and the error text below then shows these zeros.
  const PIX pixModeWidth = bFullScreen ? iWidth : 0;
  const PIX pixModeHeight = bFullScreen ? iHeight : 0;
  CWindow *pwnd = pws->GetMainWindow();
  // Only the hardware device draws through a GL context on the window.
  if (pwnd != nullptr && wnd_bOpenGLWindows != (iAPI == GFX_API_OGL)) {
    pws->DeleteMainWindow();
    pwnd = nullptr;
  }
  // Records which kind of window is in use; the next call compares it with its own API to decide
  // whether the window can stay.
  wnd_bOpenGLWindows = iAPI == GFX_API_OGL;
  if (pwnd == nullptr) {
    pwnd = pws->NewMainWindow(APP_WINDOW_TITLE, Box2l(pixX, pixY, pixX + iWidth, pixY + iHeight), ulFlags,
                              WRK_CLIENT_OUTER_AT);
  }
  if (pwnd == nullptr) {
    conError("Cannot create main window.\n");
    return FALSE;
  }
  pws->SetCursor(pws->CreateStandardCursor(1));

  // gfxStartup reports failure through ec, so it must be checked before the device is used.
  CExceptionContext ec;
  gfxStartup(ec, pixModeWidth, pixModeHeight, iAPI, gfx_iRefreshRate);
  if (ec.HasException()) {
    conError("Cannot set requested display mode %1x%2: %3\n", pixModeWidth, pixModeHeight, ec.GetText());
    return FALSE;
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The dummy device makes no canvases: an attempt on it succeeds without
  // one, and the main loop then draws and presents nothing.
  if (gfx_gaCurrentAPI != GFX_API_NULL) {
    // A missing device and a failed canvas both end up as null and share the error path below.
    gfx_pwcMainCanvas = pgd != nullptr ? pgd->CreateWindowCanvas(pwnd, GFX_DMAIN) : nullptr;
    if (gfx_pwcMainCanvas == nullptr) {
      conError("Cannot create main window.\n");
      return FALSE;
    }
    // Lives until the end of this block, so it is gone before the window is raised and focused.
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, gfx_pwcMainCanvas->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0, 1.0f, 0);
  }
  pws->SetWindowZOrder(pwnd, WZO_TOP);
  pws->SetFocusWindow(pwnd);
  // Attached last, past the failure returns, so a failed attempt installs no handler.
  pws->SetWindowEventHandler(pwnd, appOnWindowEvent, pwnd);
  return TRUE;
}

void winDestroyMainWindow(void) {
  // Can be called before a window system exists and then does nothing.
  if (wnd_pWindowSystem != nullptr) wnd_pWindowSystem->DeleteMainWindow();
}
