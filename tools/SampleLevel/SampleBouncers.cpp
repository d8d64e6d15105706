#include "tools/SampleLevel/SampleBouncers.h"
#include "tools/SampleLevel/SamplePlacing.h"
#include "Game/WorldObjects/Bouncers/BouncerEntity.h"
#include "Engine/World/Worlds/World.h"

ULONG smpAddBouncers(CWorld *pwo, ULONG ulFirstID) {
  // Flat on the floor, clear of the walker's patrol and the crates; its
  // defaults throw at 15 m/s, 45 degrees up towards -z.
  CBouncerProperties *pbp = new (mdTypeOf<CBouncerProperties>()) CBouncerProperties;
  pbp->ep_strName = "JumpPad";
  pbp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(12.0f, 0.05f, 12.0f)));
  smpPlaceEntity<CBouncerEntity>(pwo, pbp, ulFirstID);
  return ulFirstID + 1;
}
