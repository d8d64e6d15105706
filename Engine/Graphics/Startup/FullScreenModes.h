#pragma once
// The full-screen modes of the current adapter and display as the menus
// read them, and whether the desktop fits one of them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// Width and height of each mode, in the display's order. An adapter that
// reports none (or no video at all) gets 640 x 480, 800 x 600 and
// 1024 x 768, so the menus always have something to offer.
void gfxGetFullScreenModes(CStaticStackArray<Vector2l> &avModes);
// True when a mode has both the width and the height.
BOOL gfxHasFullScreenMode(PIX pixWidth, PIX pixHeight);
// The mode of the largest area, the first of equal areas; 0 x 0 for an
// empty list.
Vector2l gfxGetLargestFullScreenMode(const CStaticStackArray<Vector2l> &avModes);
Vector2l gfxGetLargestFullScreenMode(void);
// The current adapter's name (the GL renderer text; empty before a device
// started).
CString gfxGetAdapterName(void);
// True when the primary monitor's size (1024 x 768 without one) is not among
// the full-screen modes: full screen cannot match the desktop. The largest
// mode goes to pvLargest when given.
BOOL gfxIsFullScreenResolutionLimited(Vector2l *pvLargest = nullptr);
