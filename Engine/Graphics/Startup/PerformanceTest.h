#pragma once
// The graphics performance test: how fast the current device transforms
// vertices and fills pixels with the engine's standard shader.

#include "Engine/Base/Types.h"

// Millions of vertices and pixels per second; 0 until a test has run.
extern FLOAT gfx_fVtxThroughput;
extern FLOAT gfx_fPixThroughput;

// Runs the test on the current device. Ends early, with both rates 0, when
// the standard shader, the main window or either canvas is missing.
void gfxRunGpuPerformanceTest(void);
// Console function: the heading, then the test.
void gfxTestPerformance(void);
// Script function: the test without the heading.
void jorrTestGPUPerformance(void);
