#pragma once
// The shadow buffer of a spot light: one perspective view from the light
// along its negative z axis, wide as the outer cone, from 0.01 to the far
// end of the light box (-B.min.z). It renders through the generic
// execution, never cascaded. Row 2 of its view-projection holds the
// light-space depth divided by B.min.z, 1 at the far end. A light box
// whose far end is not beyond the near distance gives no shadow canvas:
// the light still lights, unshadowed.

#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/ShadowProjection.h"
// The widest half angle of a spot shadow's cone: just below pi, whose
// tangent would be 0.
#define SHB_MAX_SPOT_ANGLE 3.138451f

// The half angle of a spot shadow's cone: acos of the outer cone cosine
// (kept within -1 .. 1), limited to SHB_MAX_SPOT_ANGLE.
FLOAT renGetSpotShadowAngle(FLOAT fOuterConeCos);
// Whether the light box reaches beyond the near distance.
BOOL renSpotShadowHasDepth(const Box3f &boxLight);

class CSpotShadowBufferCmd : public CShadowBufferCmd {
public:
  // Renders nothing for a light box without depth.
  void Execute(void) override;
  // Fills the first view, projection and view-projection (the view
  // identifier is not used).
  void Prepare(INDEX iViewID) override;
};
