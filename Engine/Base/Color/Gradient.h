#pragma once
// Colour gradients that designers attach to effects: key frames of a position
// and a packed colour, in non-decreasing order of position.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// The colour of a gradient without key frames: opaque magenta, as for a
// position that no key frame qualifies for.
#define GRADIENT_NO_COLOR 0xFFFF00FFUL

class CColorKeyFrame {
public:
  FLOAT ckf_fRatio = 0.0f;
  COLOR ckf_colColor = 0xFFFFFFFFUL;
};

class CGradient {
public:
  CStaticStackArray<CColorKeyFrame> grad_ackfColorKeyFrames;

  // One key frame: opaque white at 0.
  CGradient();
  CGradient(const CGradient &other) : CGradient() { *this = other; }
  // Takes copies of the other's key frames and its allocation step; copying
  // an empty gradient leaves this one empty with its step unchanged.
  CGradient &operator=(const CGradient &other);

  // The packed colour at position x.
  COLOR GetColorAt(FLOAT fX) const;
};
