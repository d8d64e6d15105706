#pragma once
// The graphics performance test: how fast the current device transforms
// vertices and fills pixels with the engine's standard shader.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"

// Millions of vertices and pixels per second; 0 until a test has measured.
extern FLOAT gfx_fVtxThroughput;
extern FLOAT gfx_fPixThroughput;

// Runs the test on the current device and logs both rates. Ends early, both
// rates 0, without a main window or either canvas.
void gfxRunGpuPerformanceTest(void);
// Console function: the heading, then the test.
void gfxTestPerformance(void);
// Script function: the test without the heading.
void jorrTestGPUPerformance(void);

// The texels of the test's normal map (1024 x 1024): 64 random directions
// from the engine's generator, texel k taking direction (-19 k) mod 64.
void gfxBuildPerformanceNormalMap(CStaticArray<ULONG> &aulTexels);
