#pragma once
// Lights that sit at a point: an omni light shining every way, and a spot
// light shining into a cone along the negated Z axis of its rotation. Both
// reach as far as their range. The bakers read their colour, placement and
// cone; scene rendering's drawing of them comes with its lighting passes.

#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Math/Vector.h"

class COmniLightSource : public CLightSource {
public:
  Quaternion ls_qRotation = Quaternion::Identity();
  Vector3f ls_vPosition = Vector3f(0, 0, 0);
  Vector3f ls_vcolDiffuse = Vector3f(1, 1, 1);
  FLOAT ls_fMaxRange = 0.0f;

  // The cube of the range around the position.
  Box3f GetInfluenceBoxAbs(void) const override {
    const Vector3f vR(ls_fMaxRange, ls_fMaxRange, ls_fMaxRange);
    return Box3f(ls_vPosition - vR, ls_vPosition + vR);
  }
};

class CSpotLightSource : public COmniLightSource {
public:
  // Cosines of half the full angles of the cone of full light and of the
  // outer cone.
  FLOAT ls_fInnerConeCos = 0.0f;
  FLOAT ls_fOuterConeCos = 0.0f;
};
