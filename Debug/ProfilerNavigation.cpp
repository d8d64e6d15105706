/*
 * Defines the global SProfilerNavigation object, default-initialised at namespace scope.
 */
#include "Debug/ProfilerNavigation.h"

SProfilerNavigation dbgProfilerNavigation;
