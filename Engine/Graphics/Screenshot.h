#pragma once
// Screenshots: a request (from the console or a key) is carried out by the
// main loop after the frame is drawn: the draw port is read back through the
// graphics device and written as a picture file. The same read-back gives
// saved games their thumbnail.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CDrawPort;

// The extension of a screenshot format: 0 ".tga", 1 ".hdr", 2 ".exr".
const char *gfxGetScreenshotExtension(INDEX iFormat);

// The request is gfuTakeScreenShot's (script-callable).
// Takes a requested screenshot of the draw port in the format (0..2) into
// the file (null or empty: the next free screenshot name; none free, no
// screenshot) and clears the request. Logs "Screenshot taken (<file>,
// <width> x <height>)", or the reason none was saved. Nothing without a
// request or without a draw port (the request then waits).
void gfxTakeScreenshot(CDrawPort *pdp, INDEX iFormat, const char *strFileName);

// The current view (the main window's canvas) scaled to width x height
// pixels (0xAARRGGBB words, top row first); FALSE (the pixels untouched)
// when there is no canvas or the device cannot read it back.
BOOL gfxGrabCurrentView(UBYTE *pubPixels, PIX pixWidth, PIX pixHeight);
