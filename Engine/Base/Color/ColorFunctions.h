#pragma once
// Integer operations on packed colours (0xAARRGGBB). They give the same bytes
// on every machine: the four channels are treated alike and every step is an
// exact integer formula.

#include "Engine/Base/Types.h"

// Per channel a*b/255, exact to rounding; 255*255 gives 255.
COLOR colMultiply(COLOR colA, COLOR colB);
// Per channel a + (b - a)*k/256 with k = (f*257 + 1) >> 8 and a flooring
// shift: f = 0 gives a, f = 255 gives b. f runs from 0 to 255.
COLOR colLerp(COLOR colA, COLOR colB, INDEX iFactor);
// From hue (its low byte), saturation (0 .. 256) and value (0 .. 255); the
// alpha of the result is 0.
COLOR colHSVToRGB(INDEX iHue, INDEX iSaturation, INDEX iValue);
// Of a 0x00RRGGBB colour: value the largest channel, saturation 0 .. 255,
// hue in 256 steps round the circle (red 0, green 85, blue 170). A grey
// (black too) gives hue 0 and saturation 0.
void colRGBToHSV(COLOR col, UBYTE &ubHue, UBYTE &ubSaturation, UBYTE &ubValue);
