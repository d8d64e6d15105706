#pragma once
// The on-screen profile: a panel over a rectangle of the current draw port
// with the frame summary as its header and the profiler's scope rows below,
// the selected row marked. Nothing while the on-screen profile is off.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"

// The rectangle is in pixels of the current draw port. Counts the frame for
// the profiler's report and adds the panel's own drawing time to the
// profiler's overhead.
void gfxDrawProfileOverlay(const Box2l &boxRect);
