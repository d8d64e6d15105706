#pragma once
// Light streaks: rays drawn from bright lights near the viewer through the
// scene's depth, added onto the image.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CDrawPort;
class CWorld;

// Streaks at half instead of quarter resolution (default 1).
extern BOOL efx_bStreaksHQ;

// The strength of a light's streaks from its clip position: FALSE when it
// draws none (behind the viewer, beyond the far plane, too far beyond the
// screen's edge); else the fade (1 on screen, 0.5 one screen width beyond
// the edge) and the strength the lengths and brightness are multiplied by.
BOOL renGetStreaksStrength(const Vector4f &vClip, FLOAT &fFade, FLOAT &fStrength);

// Draws one light's streaks onto the target (algorithm of one light).
// Returns the passes drawn.
INDEX renDrawLightStreaks(CDrawPort *pdpTarget, const Vector4f &vLightClip, FLOAT fLength, FLOAT fBrightness,
                          COLOR colLight);
// Finds the streak lights of the world around the viewer whose boxes hold
// it and draws their streaks, placed by the view's world-to-clip matrix
// (its own projection, clip y upwards, as the screen position wants).
// Nothing without a length or lights. Returns the passes drawn.
INDEX renDrawViewLightStreaks(CWorld *pwo, const Vector3f &vViewer, const Matrix44f &mWorldToClip,
                              CDrawPort *pdpTarget, FLOAT fLength, FLOAT fBrightness);
