#pragma once
// The graphics device as the application's start-up, main loop and shutdown
// use it: one global device, started on the main window, presenting the
// window canvas once a frame. Without a display the null device stands here.

#include "Engine/Base/Types.h"
#include "Engine/Base/MemoryObjects.h"
#include "Engine/Base/String.h"

class CCanvas;
class CDrawPort;

// What taking a screenshot gave: the file and its size, or why none.
struct SScreenshotResult {
  CString sr_strFileName;
  PIX sr_pixWidth = 0;
  PIX sr_pixHeight = 0;
  CString sr_strError;
};

class CGfxDevice : public CMemoryObject {
public:
  virtual ~CGfxDevice() = default;

  // The canvas over the main window's client area; null when there is none.
  virtual CCanvas *GetWindowCanvas(void) { return nullptr; }
  // The window canvas's size; FALSE when there is no canvas.
  virtual BOOL GetWindowCanvasSize(PIX &, PIX &) { return FALSE; }
  // A draw port over the whole window canvas for one frame (release it with
  // ReleaseWindowDrawPort); null when there is no canvas.
  virtual CDrawPort *CreateWindowDrawPort(void) { return nullptr; }
  virtual void ReleaseWindowDrawPort(CDrawPort *) {}
  // Fits the window canvas to the window's client size. TRUE when it did or
  // there was nothing to fit.
  virtual BOOL AdaptWindowCanvas(void) { return TRUE; }
  // Ends and presents the frame. Unless immediate, first waits until the
  // minimum frame time (gfxGetMinimumFrameTime) since the last present has
  // passed.
  virtual void SwapBuffers(CCanvas *pcv, BOOL bImmediate) = 0;
  // Counts the presented frame.
  virtual void UpdateFrameCounters(void) {}
  // Saves the image of the draw port in the format (0..2) under a new file
  // name. A device without an image to read back says so in the result.
  virtual BOOL TakeScreenshot(CDrawPort *pdp, INDEX iFormat, SScreenshotResult &sr) {
    (void)pdp;
    (void)iFormat;
    sr.sr_strError = "this graphics device has no image to save";
    return FALSE;
  }
};

// The current device; null while none is started.
extern CGfxDevice *gfx_pGfxDevice;

// Starts the device on the main window, then raises "Group.GFX" and
// "Group.Shaders" to 10. FALSE when no device could be started.
BOOL gfxStartup(void);
// Lowers "Group.Shaders" and "Group.GFX" to -1 and frees the device.
void gfxShutdownWindow(void);
// Shuts the device down and starts it again (a display-mode change).
void gfxRestartDevice(void);
