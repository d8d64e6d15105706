#pragma once
// Screenshots: a request (from the console or a key) is carried out by the
// main loop after the frame is drawn, through the graphics device.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CDrawPort;

// The extension of a screenshot format: 0 ".tga", 1 ".hdr", 2 ".exr".
const char *gfxGetScreenshotExtension(INDEX iFormat);

// The request is gfuTakeScreenShot's (script-callable).
// Takes a requested screenshot of the draw port in the format (0..2) into
// the file (null: the next free screenshot name; none free, no screenshot)
// and clears the request: logs "Screenshot taken (<file>, <width> x
// <height>)", or "Cannot save screenshot: <reason>" when the device cannot
// give its image. Nothing without a request.
void gfxTakeScreenshot(CDrawPort *pdp, INDEX iFormat, const char *strFileName);

// The current view as width x height pixels of 4 bytes each (red, green,
// blue, alpha; top row first); FALSE (the pixels untouched) without a
// graphics device or when the device has no picture to give.
BOOL gfxGrabCurrentView(UBYTE *pubPixels, PIX pixWidth, PIX pixHeight);
