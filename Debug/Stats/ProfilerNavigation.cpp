/*
 * Defines the one shared set of navigation requests, all zero at start.
 */
#include "Debug/Stats/ProfilerNavigation.h"

SProfilerNavigation dbgProfilerNavigation;
