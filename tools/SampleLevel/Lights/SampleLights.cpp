#include "tools/SampleLevel/Lights/SampleLights.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/Environment/Lights/DistantLightEntity.h"
#include "Game/Environment/Lights/OmniLightEntity.h"
#include "Game/Environment/Lights/SpotLightEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

// The lights are in the units of the baked sky (SampleBackgrounds.h),
// whose blue runs from about 6 at the horizon to 31 near the sun: the
// frame's exposure follows what the view takes in, so a sunlit floor must
// stand beside that sky for neither to be lost.
void smpAddSun(CWorld *pwo, ULONG ulID, FLOAT fWidth, FLOAT fDistance) {
  CDistantLightProperties *pdlp = new (mdTypeOf<CDistantLightProperties>()) CDistantLightProperties;
  pdlp->ep_vcolDiffuse = Color3f(25.0f, 23.75f, 21.25f);
  pdlp->ep_fSizeX = fWidth;
  pdlp->ep_fSizeY = fWidth;
  pdlp->ep_fSizeZ = 2.0f * fDistance;
  const Quaternion qSun = mthAnglesToQuaternion(Vector3f(-0.8f, -0.9f, 0.0f));
  const Vector3f vSunForward = qSun.Rotate(Vector3f(0.0f, 0.0f, -1.0f));
  pdlp->SetPlacement(QuatVect(qSun, vSunForward * -fDistance));
  smpPlaceEntity<CDistantLightEntity>(pwo, pdlp, ulID);
}

ULONG smpAddLights(CWorld *pwo, ULONG ulFirstID) {
  // A late-afternoon sun from the south-west. Its shadows fall in a box
  // that reaches from the light along its direction: the light stands
  // 100 m back from the floor's middle, and the box (150 m across, past the
  // floor's diagonal, and 200 m deep) holds all of the 100 m floor and what
  // stands on it.
  smpAddSun(pwo, ulFirstID, 150.0f, 100.0f);

  // A warm spot light two metres above the crate, looking down: a pool
  // about 5 m across round the crate, clearly brighter than the sunlit
  // floor (the light falls off with the square of what is left of its
  // range). It casts no shadow: the crate under it would darken the middle
  // of its pool.
  CSpotLightProperties *pslp = new (mdTypeOf<CSpotLightProperties>()) CSpotLightProperties;
  pslp->ep_strName = "CrateSpot";
  pslp->ep_vcolDiffuse = Color3f(150.0f, 120.0f, 80.0f);
  pslp->ep_fFallOff = 10.0f;
  pslp->ep_fInnerAngle = 40.0f;
  pslp->ep_fOuterAngle = 80.0f;
  pslp->ep_ltLightType = LT_DYNAMIC_WITHOUT_SHADOWS;
  pslp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0.0f, -1.5707963f, 0.0f)), Vector3f(-3.0f, 3.0f, -5.0f)));
  smpPlaceEntity<CSpotLightEntity>(pwo, pslp, ulFirstID + 1);

  // A cool omni light beside the switch, without shadows.
  COmniLightProperties *polp = new (mdTypeOf<COmniLightProperties>()) COmniLightProperties;
  polp->ep_strName = "SwitchLight";
  polp->ep_vcolDiffuse = Color3f(12.0f, 14.0f, 20.0f);
  polp->ep_fFallOff = 6.0f;
  polp->ep_ltLightType = LT_DYNAMIC_WITHOUT_SHADOWS;
  polp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1.0f, 2.5f, -2.0f)));
  smpPlaceEntity<COmniLightEntity>(pwo, polp, ulFirstID + 2);
  return ulFirstID + 3;
}
