#pragma once
// A distant light: light from far away along one direction, such as the
// sun. Scene rendering reads its colour and direction; the world keeps it
// in its rendering domain's list of light sources.

#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Math/Vector.h"

class CDistantLightSource : public CLightSource {
public:
  BOOL ls_bActive = TRUE;
  // The light shines along the negated Z axis of its rotation.
  Quaternion ls_qRotation = Quaternion::Identity();
  Vector3f ls_vPosition = Vector3f(0, 0, 0);
  // The region it lights, in absolute space.
  Box3f ls_boxBounds = Box3f::Empty();
  Vector3f ls_vcolDiffuse = Vector3f(1, 1, 1);

  Box3f GetInfluenceBoxAbs(void) const override { return ls_boxBounds; }
};
