#pragma once
// The turning activity indicator of busy screens and of the saving
// indicator: a texture that turns in whole steps, at a speed in turns per
// second counted from its animation start.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"

class CResource;

class CActivityIndicator {
public:
  Ptr<CResource> ai_ptxTexture;
  Time ai_tmStart;
  FLOAT ai_fTurnsPerSecond = 1.0f;
  FLOAT ai_aStep;

  // No texture; the animation starts now.
  CActivityIndicator();
  // Loads the texture in the background when the content has the file
  // (without it the indicator draws nothing).
  void SetTexture(const char *strFile);
  // The animation starts again now.
  void Restart(void);
  // The angle at tmNow (radians): the turned angle modulo a full turn,
  // rounded down to a whole number of steps.
  FLOAT GetAngle(const Time &tmNow) const;
  // The texture as a square of the side centred at the point, turned by the
  // angle of now, in the colour (the blending is the caller's).
  void Draw(const Vector2f &vCentre, FLOAT fSide, COLOR col) const;
};
