#pragma once
// What a death test does first in the child: no display (so no box can block
// the test) and the log's standard output on stderr, where the test can see it.

#include "Engine/Base/Log/Log.h"
#include <cstdio>
#include <cstdlib>

inline void PrepareDeathTestChild(void) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  con_logMain.log_pfStandardOutput = stderr;
}
