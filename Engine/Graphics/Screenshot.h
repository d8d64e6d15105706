#pragma once
// Screenshots: a request (from the console or a key) is carried out by the
// main loop after the frame is drawn, through the graphics device.

#include "Engine/Base/Types.h"

class CDrawPort;

// The request is gfuTakeScreenShot's (script-callable).
// Takes a requested screenshot of the draw port in the format (0..2) and
// clears the request: logs "Screenshot taken (<file>, <width> x <height>)", or
// "Cannot save screenshot: <reason>" when the device cannot give its image.
// Nothing without a request.
void gfxTakeScreenshot(CDrawPort *pdp, INDEX iFormat, INDEX iReserved);
