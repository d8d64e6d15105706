#pragma once
// The console variables that remember the main window's mode, size and
// place; the main loop writes them as the window changes.

#include "Engine/Base/Types.h"

extern BOOL gfx_bFullScreen;           // "fullscreen"; Alt+Enter toggles it
extern BOOL gfx_bLastGoodFullScreen;
extern BOOL gfx_bMaximized;            // "maximized"
extern PIX gfx_pixResWidth;            // "width": full-screen width; 0 = not chosen yet
extern PIX gfx_pixResHeight;           // "height"
extern INDEX gfx_iRefreshRate;         // Hz; 0 = the display's default
extern PIX gfx_pixLastGoodResWidth;
extern PIX gfx_pixLastGoodResHeight;
extern PIX gfx_pixWinWidth;            // "winwidth"
extern PIX gfx_pixWinHeight;           // "winheight"
extern PIX gfx_pixLastGoodWinWidth;
extern PIX gfx_pixLastGoodWinHeight;
extern PIX gfx_pixWinPosX;
extern PIX gfx_pixWinPosY;
// Format of screenshots: 0..2.
extern INDEX gfx_iScreenShotFormat;
