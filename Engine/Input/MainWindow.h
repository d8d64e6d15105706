#pragma once
// The main window: opened in a display mode chosen from the saved settings,
// with the graphics device started on it, falling back through a fixed list
// of safer modes when that fails. The last good mode is kept in saved
// console variables.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Input/WindowSystem/Monitors.h"

class CWindowCanvas;

// The main window's canvas (null while there is none).
extern CWindowCanvas *gfx_pwcMainCanvas;
// The size of the game view the project instance last drew.
extern INDEX app_iGameScreenWidth;
extern INDEX app_iGameScreenHeight;
// The window title.
#define APP_WINDOW_TITLE "Vimo"

// When no full-screen size is saved: the primary monitor's size and full
// screen; without one, 1024 x 768 in a window.
void appSetDefaultDesktopSize(void);

struct SDisplayModeCandidate {
  INDEX dmc_iWidth;
  INDEX dmc_iHeight;
  BOOL dmc_bFullScreen;
};
// The window of 90 percent of the desktop, the fifth candidate.
SDisplayModeCandidate appFallbackWindowMode(PIX pixDesktopWidth, PIX pixDesktopHeight);
// The fourth candidate: the index of the largest display mode smaller than
// the desktop, at least 50 Hz (or unknown) and 32 bits; -1 for none.
INDEX appChooseModeBelowDesktop(const CStaticStackArray<SDisplayMode> &adm, PIX pixDesktopWidth, PIX pixDesktopHeight);
// The candidate modes in the order they are tried.
void appBuildDisplayModeCandidates(CStaticStackArray<SDisplayModeCandidate> &admc);
// Opens the main window and the graphics device in the first mode that
// works; ends the program with a fatal error when none does.
BOOL appCreateMainWindow(void);
// One attempt; FALSE leaves the window for the caller to delete.
BOOL appSetDisplayMode(INDEX iWidth, INDEX iHeight, INDEX iAPI, BOOL bFullScreen, BOOL bMaximized, PIX pixX, PIX pixY);
// Deletes the main window (the graphics device is shut down before).
void winDestroyMainWindow(void);

// Display modes of the operating system, for full-screen use.
BOOL wndChangeDisplayMode(PIX pixWidth, PIX pixHeight, INDEX iBitsPerPixel, INDEX iRefreshRate);
void wndRestoreDesktopMode(void);

// Script-callable: the game screen size.
INDEX GetGameScreenWidth(void);
INDEX GetGameScreenHeight(void);
