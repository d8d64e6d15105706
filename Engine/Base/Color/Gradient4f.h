#pragma once
// Gradients of four-float colours, for intensities that may exceed 1 (light
// and illumination colours). Each key frame keeps its colour's RGBE8 code,
// and the packed sampling blends those codes as CGradient blends colours.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// The packed colour of a position that no key frame brackets (a NaN).
#define GRADIENT4F_NO_COLOR 0x00FF00FFUL
// The code of white (1, 1, 1), which a gradient without key frames gives.
#define GRADIENT4F_WHITE_CODE 0x81E0E0E0UL

class CColor4fKeyFrame {
public:
  FLOAT ckf_fRatio = 0.0f;
  Color4f ckf_vcolColor = Color4f(1.0f, 1.0f, 1.0f, 1.0f);
  // The RGBE8 code of the colour's red, green and blue (alpha unused); kept
  // up to date by UpdateCode after reading and editing.
  ULONG ckf_ulCode = 0x80FFFFFFUL;

  void UpdateCode(void);
  void mdPostRead(void) { UpdateCode(); }
  void mdPostChange(void) { UpdateCode(); }
};

class CGradient4f {
public:
  CStaticStackArray<CColor4fKeyFrame> grad_ackfColorKeyFrames;

  // One key frame: (1, 1, 1, 1) at 0.
  CGradient4f();
  // One key frame at 0 of that colour, its code made from it.
  CGradient4f(FLOAT fRed, FLOAT fGreen, FLOAT fBlue, FLOAT fAlpha);
  CGradient4f(const CGradient4f &other) : CGradient4f() { *this = other; }
  // Takes copies of the other's key frames (ratio, colour and code) and its
  // allocation step.
  CGradient4f &operator=(const CGradient4f &other);

  // The RGBE8 code at position x: the codes of the two bracketing keys
  // blended byte by byte, the shared exponent included; between two keys of
  // the same ratio the left one. White without keys (as read from a file).
  ULONG GetColorAt(FLOAT fX) const;
  // The four-float colour at position x, blended linearly between the two
  // bracketing keys and clamped to the first and last; white without keys.
  Color4f GetColor4fAt(FLOAT fX) const;
};
