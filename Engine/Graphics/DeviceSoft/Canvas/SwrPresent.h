#pragma once
// Copying a software window canvas into its window.

#include "Engine/Base/Types.h"

class CWindow;

// Copies the image (0xAARRGGBB, top row first, rows of pixWidth) into the
// window's surface, as much of it as the window shows, and updates the
// window. FALSE when the window has no surface to draw into.
BOOL swrPresentToWindow(CWindow *pwnd, const ULONG *pulPixels, PIX pixWidth, PIX pixHeight);
