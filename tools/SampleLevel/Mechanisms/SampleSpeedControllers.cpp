/*
 * Places one box that slows players, and returns the ID after it.
 */
#include "tools/SampleLevel/Mechanisms/SampleSpeedControllers.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/WorldObjects/SpeedControllers/SpeedControllerEntity.h"

namespace {
// Centred on the floor: a player standing on it is inside.
const Vector3f smp_vSlowGoing(30.0f, 0.0f, 30.0f);
}  // namespace

ULONG smpAddSpeedControllers(CWorld *pwo, ULONG ulFirstID) {
  CSpeedControllerProperties *pscp = new (mdTypeOf<CSpeedControllerProperties>()) CSpeedControllerProperties;
  pscp->ep_strName = "SlowGoing";
  // Around its centre at (30, 0, 30) the box spans 22 to 38 in x and z, and -2 to 2 in y.
  pscp->ep_vSize = Vector3f(16.0f, 4.0f, 16.0f);
  pscp->ep_fSpeed = 4.0f;
  pscp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vSlowGoing));
  smpPlaceEntity<CSpeedControllerEntity>(pwo, pscp, ulFirstID);
  return ulFirstID + 1;
}
