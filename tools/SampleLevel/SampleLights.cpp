/*
 * Adds three lights to the world, a distant sun, a spot and an omni light, each from a properties
 * object handed to smpPlaceEntity. They take three consecutive IDs from ulFirstID, and the return
 * value is the next one free: starting at 20, the lights get 20, 21 and 22 and the caller gets 23.
 */
#include "tools/SampleLevel/SampleLights.h"
#include "tools/SampleLevel/SamplePlacing.h"
#include "Game/Environment/Lights/DistantLightEntity.h"
#include "Game/Environment/Lights/OmniLightEntity.h"
#include "Game/Environment/Lights/SpotLightEntity.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

ULONG smpAddLights(CWorld *pwo, ULONG ulFirstID) {
  // A late-afternoon sun from the south-west.
  CDistantLightProperties *pdlp = new (mdTypeOf<CDistantLightProperties>()) CDistantLightProperties;
  pdlp->ep_vcolDiffuse = Color3f(1.0f, 0.95f, 0.85f);
  pdlp->ep_fSizeX = 60.0f;
  pdlp->ep_fSizeY = 60.0f;
  pdlp->ep_fSizeZ = 100.0f;
  // The angles are in radians, so -0.9 tilts the sunlight about 52 degrees below the horizontal;
  // the sky's generator repeats the same pair.
  pdlp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(-0.8f, -0.9f, 0.0f)), Vector3f(0.0f, 30.0f, 0.0f)));
  smpPlaceEntity<CDistantLightEntity>(pwo, pdlp, ulFirstID);

  // A warm spot light two metres above the crate, looking down.
  CSpotLightProperties *pslp = new (mdTypeOf<CSpotLightProperties>()) CSpotLightProperties;
  pslp->ep_strName = "CrateSpot";
  pslp->ep_vcolDiffuse = Color3f(1.5f, 1.2f, 0.8f);
  pslp->ep_fFallOff = 8.0f;
  pslp->ep_fInnerAngle = 30.0f;
  pslp->ep_fOuterAngle = 60.0f;
  pslp->ep_ltLightType = LT_DYNAMIC;
  // A quarter turn down, in radians. The position repeats the crate's x and z by hand, so moving
  // the crate means moving this too.
  pslp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0.0f, -1.5707963f, 0.0f)), Vector3f(-3.0f, 3.0f, -5.0f)));
  smpPlaceEntity<CSpotLightEntity>(pwo, pslp, ulFirstID + 1);

  // A cool omni light beside the switch, without shadows.
  COmniLightProperties *polp = new (mdTypeOf<COmniLightProperties>()) COmniLightProperties;
  polp->ep_strName = "SwitchLight";
  polp->ep_vcolDiffuse = Color3f(0.6f, 0.7f, 1.0f);
  polp->ep_fFallOff = 6.0f;
  polp->ep_ltLightType = LT_DYNAMIC_WITHOUT_SHADOWS;
  polp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1.0f, 2.5f, -2.0f)));
  smpPlaceEntity<COmniLightEntity>(pwo, polp, ulFirstID + 2);
  return ulFirstID + 3;
}
