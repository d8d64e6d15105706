#pragma once
// One window record. The window system allocates and owns it; callers hold
// plain pointers that stay valid until the window is deleted.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"

// Window flags (the platform layer reads them when it makes the native window).
#define WF_PLAIN       0x01UL  // painted by the platform with the background; no paint events
#define WF_NO_FRAME    0x02UL  // no caption or frame
#define WF_MAXIMIZED   0x04UL
#define WF_MINIMIZED   0x08UL
#define WF_VISIBLE     0x10UL  // hidden windows receive no mouse and no paint events
#define WF_APP_WINDOW  0x20UL  // top-level application window; never has a parent
#define WF_FIXED_SIZE  0x40UL  // caption but no sizing border

class CWindow {
public:
  ULONG wnd_ulFlags = 0;
  Box2l wnd_boxClient = Box2l(0, 0, 0, 0);   // in the parent's client coordinates (screen without parent)
  Box2l wnd_boxWindow = Box2l(0, 0, 0, 0);   // the outer rectangle, same coordinates
  Box2l wnd_boxMargins = Box2l(0, 0, 0, 0);  // outer minus client
  CString wnd_strTitle;
  CWindow *wnd_pwndParent = nullptr;
  // Native values of the platform layer; null where there is none.
  void *wnd_pvPrevWindowProc = nullptr;
  void *wnd_pvNativeWindow = nullptr;
  void *wnd_pvDeviceContext = nullptr;
  void *wnd_pvHandlerUserData = nullptr;
  FWindowEventHandler wnd_pfHandler = nullptr;
};

// A cursor object of the platform layer (null native cursor: none).
struct SWindowCursor {
  void *wc_pvNative;
};

// Standard cursor kinds.
#define WCK_NONE      0
#define WCK_ARROW     1
#define WCK_HAND      2
#define WCK_IBEAM     3
#define WCK_WAIT      4
#define WCK_HELP      5
#define WCK_CROSS     6
#define WCK_NO        7
#define WCK_SIZEALL   8
#define WCK_SIZENS    9
#define WCK_SIZEWE   10
#define WCK_SIZENWSE 11
#define WCK_SIZENESW 12

// Window records and cursor objects come from the engine heap; null when
// memory is exhausted.
CWindow *wndNewWindowRecord(void);
void wndDeleteWindowRecord(CWindow *pwnd);
SWindowCursor *wndNewCursor(void *pvNative);
void wndDeleteCursor(SWindowCursor *pwc);
