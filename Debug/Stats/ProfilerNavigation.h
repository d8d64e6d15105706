#pragma once
// Navigation requests for the on-screen profiler display, set by the system
// controller while the simulation is paused and taken by the display.

#include "Engine/Base/Types.h"

struct SProfilerNavigation {
  INDEX pn_ctUp = 0;
  INDEX pn_ctDown = 0;
  INDEX pn_ctCollapse = 0;
  INDEX pn_ctExpand = 0;
  INDEX pn_ctOpen = 0;
};

extern SProfilerNavigation dbgProfilerNavigation;
