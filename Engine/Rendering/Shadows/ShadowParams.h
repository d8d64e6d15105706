#pragma once
// What a shadowing light hands to the shaders with its light record: the
// projector, the shadow canvas's texture and, per cascade (only the first
// for spot and omni lights), the light's view, projection and
// view-projection (whose row 2 gives the linear depth), the part of the
// cascade the main view can see, the cascade radii and depth ranges. The
// shadow-buffer commands fill it while they prepare and render.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Matrix.h"
#include "Engine/Base/Math/Vector.h"

class CTexture;

// Passes of a shadow buffer: the far cascade and three near ones.
#define SHB_CASCADES 4

class CShadowParams {
public:
  CTexture *sp_ptxProjector = nullptr;                  // not owned
  Vector4f sp_vProjectorMapping = Vector4f(1, 1, 0, 0);
  INDEX sp_iShadowTexture = 0;                          // device texture of the shadow canvas; 0 none
  Matrix34f sp_amViews[SHB_CASCADES];
  Matrix44f sp_amProjections[SHB_CASCADES];
  Matrix44f sp_amViewProjections[SHB_CASCADES];
  OBox3f sp_aobCascadeAreas[SHB_CASCADES];              // in each cascade's view space
  // Radii of cascades 1 to 3, then 0.5.
  FLOAT sp_afCascadeRadii[SHB_CASCADES] = {0, 0, 0, 0};
  FLOAT sp_afCascadeNear[SHB_CASCADES] = {3e38f, 3e38f, 3e38f, 3e38f};
  FLOAT sp_afCascadeFar[SHB_CASCADES] = {-3e38f, -3e38f, -3e38f, -3e38f};

  // Identity matrices; cascade areas at the origin with half extents 1000000.
  CShadowParams();
};
