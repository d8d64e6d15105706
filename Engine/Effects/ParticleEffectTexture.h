#pragma once
// The texture of a particle effect: an image of frame columns and rows
// played at a frame period, optionally from a random frame.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"

class CTexture;
class CDataType;

class CParticleEffectTexture {
public:
  Ptr<CTexture> pet_ptxTexture;
  INDEX pet_ctXFrames = 1;
  INDEX pet_ctYFrames = 1;
  FLOAT pet_fFramePeriod = 0.0f;   // seconds per frame; 0 holds one frame
  BOOL pet_bRndStartFrame = FALSE;
  // Not reflected: 1 / period, 1 when the period is not above 0.
  FLOAT pet_fFrameRate = 1.0f;

  // The frame at an age for a random value in [0, 1).
  INDEX GetFrame(FLOAT fAge, FLOAT fRandom) const;
  // Keeps the rate in step with the period.
  void UpdateFrameRate(void);
  void mdPostRead(void) { UpdateFrameRate(); }
  void mdPostChange(void) { UpdateFrameRate(); }
};
