#pragma once
// The spinning wait symbol of the menus, the loading screen and the saving
// indicator: one texture drawn turned in whole steps, at a speed in turns
// per second counted from its rotation start.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"

class CDataType;
class CTexture;

class CInfiniteProgressBar {
public:
  Ptr<CTexture> ipb_ptexTexture;
  // Angle 0 (real time).
  Time ipb_tmRotationStartTime;
  // Turns per second.
  FLOAT ipb_fRotationFrequency = 1.0f;
  // The angular step in radians (12 positions a turn).
  FLOAT ipb_fRotationStep;

  // No texture; the rotation starts now.
  CInfiniteProgressBar();
  // Loads the texture in the background when the content has the file
  // (without it the symbol draws nothing).
  void SetTexture(const char *strFile);
  // The rotation starts again now.
  void Restart(void);
  // The angle at tmNow (radians): the turned angle reduced to one turn,
  // rounded toward zero to a whole number of steps.
  FLOAT GetAngle(const Time &tmNow) const;
  // The texture as one quad of the size centred at the point, turned by the
  // angle of now, in the colour (the blending is the caller's). Nothing
  // without a texture.
  void Render(const Vector2f &vCentre, const Vector2f &vSize, COLOR col) const;
  // The same as a square of the side.
  void Draw(const Vector2f &vCentre, FLOAT fSide, COLOR col) const { Render(vCentre, Vector2f(fSide, fSide), col); }
};

// The saving indicator's name for the same spinner.
using CActivityIndicator = CInfiniteProgressBar;
