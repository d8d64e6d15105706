#pragma once
// Start of the service "RescaleShader" (its stop is renStopRescaleShaderService)
// and the weight tables of its filters: on the GL device with model 3.0
// programs, "RescaleVS" and the three "RescalePS" variants of
// "Engine/Rendering/RescaleShader.psh" (FILTER=1 cubic, FILTER=2 Lanczos, none
// the 4 x 4 average), and three 64 x 1 GFX_RGBA8 tables: 0 the cubic kernel
// with a = -0.25, 1 with a = -1, 2 the two-lobe Lanczos kernel.
// A missing program text is fatal.

#include "Engine/Base/Types.h"

#define REN_RESCALE_TABLE_SIZE 64
// The cubic kernel parameter of tables 0 and 1.
#define REN_CUBIC_SHARP (-1.0f)
#define REN_CUBIC_SOFT (-0.25f)

void renStartRescaleShaderService(void);

// The cubic convolution kernel of parameter a at x, and the two-lobe
// Lanczos kernel (1 at 0, exactly 0 at the other whole numbers).
FLOAT renCubicKernel(FLOAT x, FLOAT a);
DOUBLE renLanczosKernel(DOUBLE x);
// The weights of the four taps at distances f + 1, f, 1 - f, 2 - f (outer
// left, inner left, inner right, outer right) of the table's kernel.
void renGetRescaleWeights(INDEX iTable, FLOAT fFraction, FLOAT afWeights[4]);
// A weight as a table byte: (w * 0.5 + 0.5) * 255 to the nearest integer,
// ties to even.
UBYTE renRescaleWeightToByte(FLOAT fWeight);
// The 64 texels of a table (0..2): texel i stands for the fraction i / 63
// and holds outer right << 24 | outer left << 16 | inner left << 8 |
// inner right.
void renMakeRescaleTable(INDEX iTable, ULONG aulTexels[REN_RESCALE_TABLE_SIZE]);
