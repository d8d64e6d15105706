#pragma once
// The bloom pre-pass of post-processing: the bright parts of the HDR image
// downsampled into the leased 256 x 256 bloom canvas, then blurred.
//
// Main thread only.

#include "Engine/Base/Types.h"

class CDrawPort;

#define REN_BLOOM_SIZE 256

// Bloom through a quarter-resolution intermediate (default 0).
extern BOOL efx_bBloomHQ;

// Whether a source of that size first goes through the quarter-size canvas
// (efx_bBloomHQ and a quarter larger than the bloom canvas either way).
BOOL renBloomUsesQuarterCanvas(PIX pixSourceWidth, PIX pixSourceHeight);

// Runs the pre-pass from the HDR source: iBloomDownsamplePS ("BloomDownsample"
// of the post-processing shaders) averages 16 clamped samples, multiplies
// them by the fixed exposure (pixel c0.y) and by the adapted multiplier
// (stage 1), and subtracts the bloom threshold (pixel c1.y); the caller has
// set those constants and stage 1. The 4 x 4 offsets go from register 8,
// and the blur writes pixel c0..c1, so the caller uploads its block again.
// Then the bloom canvas is blurred with the radius (no reduced
// resolution). Every pass drawn adds one to ctPasses. Returns the bloom
// canvas's draw port, or null when bloom is off for the frame (no lease or
// no program).
CDrawPort *renBloomPrePass(CDrawPort *pdpSource, INDEX iBloomDownsamplePS, FLOAT fBloomRadius, INDEX &ctPasses);
