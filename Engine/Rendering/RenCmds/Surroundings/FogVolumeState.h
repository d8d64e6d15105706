#pragma once
// The fog volume an object is drawn in. The scene renderer sets it per
// object from the volume the object's render command was sorted into, and
// resets it afterwards; the fog switch goes on and off around each object.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"

// One fog volume as the shaders read it.
struct SFogVolume {
  FLOAT fv_afColor[4] = {0, 0, 0, 0};
  FLOAT fv_fDensity = 0.0f;
  FLOAT fv_fGradient = 0.0f;
  OBox3f fv_obAbsolute;                    // the volume in absolute space
  Box3f fv_boxFogSpace;                    // the volume in fog space
  Box3f fv_boxAbsoluteBounds;              // its bounding box in absolute space
  Matrix34f fv_mAbsoluteToFog = Matrix34f::Identity();
};

struct SFogVolumeState {
  BOOL fvs_bFog = FALSE;
  const SFogVolume *fvs_pfvCurrent = nullptr;   // none: not in a volume
  // TRUE until a volume is set; FALSE makes everything drawn fogged
  // without a test.
  BOOL fvs_bTest = TRUE;
};
extern SFogVolumeState renFogVolumeState;

// Sets the object's volume and test flag together; null and TRUE reset it.
void renSetFogVolume(const SFogVolume *pfv, BOOL bTest);
