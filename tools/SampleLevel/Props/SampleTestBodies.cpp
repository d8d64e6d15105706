#include "tools/SampleLevel/Props/SampleTestBodies.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/WorldObjects/TestBodies/TestBodyEntity.h"
#include "Engine/World/Worlds/World.h"

ULONG smpAddTestBodies(CWorld *pwo, ULONG ulFirstID) {
  // A 1 m box of 1000 kg standing on the floor, clear of the patrols, the
  // cannon's sweep and the pads; asleep on boot, so it stays put.
  CTestBodyProperties *ptbp = new (mdTypeOf<CTestBodyProperties>()) CTestBodyProperties;
  ptbp->ep_strName = "TestBody";
  ptbp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-20.0f, 0.5f, 30.0f)));
  smpPlaceEntity<CTestBodyEntity>(pwo, ptbp, ulFirstID);
  return ulFirstID + 1;
}
