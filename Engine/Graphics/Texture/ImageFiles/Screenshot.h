#pragma once
// Screenshots: a request (from the console or a key) is carried out by the
// main loop after the frame is drawn and before it is presented: the window
// is read back through the graphics device and written as a TGA picture, or
// the renderer's HDR buffer as a Radiance or OpenEXR picture.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CDrawPort;

// The extension of a screenshot format: 0 ".tga", 1 ".hdr", 2 ".exr".
const char *gfxGetScreenshotExtension(INDEX iFormat);

// The request is gfuTakeScreenShot's (script-callable).
// Takes a requested screenshot in the format (0..2) into the file (null or
// empty: the next free screenshot name; none free, no screenshot) and clears
// the request, so a failed one is not tried again. Format 0 pictures the
// draw port, formats 1 and 2 the HDR buffer. Logs "Screenshot taken (<file>,
// <width> x <height>)", or the reason none was saved. Nothing without a
// request or without a draw port (the request then waits).
void gfxTakeScreenshot(CDrawPort *pdp, INDEX iFormat, const char *strFileName);
// The main loop's step: gfx_iScreenShotFormat kept to 0..2 (the clamped
// value stored back), then the requested screenshot of the window.
void gfxTakeRequestedScreenshot(CDrawPort *pdpWindow);

