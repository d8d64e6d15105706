#include "tools/SampleLevel/Environment/SampleSoftBodies.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/WorldObjects/SoftBodies/ClothEntity.h"
#include "Game/WorldObjects/SoftBodies/RopeEntity.h"

ULONG smpAddSoftBodies(CWorld *pwo, ULONG ulFirstID) {
  // A banner 2 m wide and 1.5 m high over the crates, its top edge held
  // 3.5 m up.
  CClothProperties *pcp = new (mdTypeOf<CClothProperties>()) CClothProperties;
  pcp->ep_strName = "Banner";
  pcp->ep_fClothWidth = 2.0f;
  pcp->ep_fClothHeight = 1.5f;
  pcp->ep_ctNodesWidth = 9;
  pcp->ep_ctNodesHeight = 7;
  pcp->ep_ctIterations = 4;
  pcp->ep_eFixPoints = CFP_NEdge;
  pcp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4.0f, 2.75f, -9.0f)));
  smpPlaceEntity<CClothEntity>(pwo, pcp, ulFirstID);

  // A rope of 3 m held at its top, 1.5 m from the whirlwind's axis.
  CRopeProperties *prp = new (mdTypeOf<CRopeProperties>()) CRopeProperties;
  prp->ep_strName = "Rope";
  prp->ep_fRopeLength = 3.0f;
  prp->ep_ctRopeNodes = 11;
  prp->ep_ctIterations = 4;
  prp->ep_eFixPoints = RFP_North;
  prp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-4.5f, 3.0f, -2.0f)));
  smpPlaceEntity<CRopeEntity>(pwo, prp, ulFirstID + 1);
  return ulFirstID + 2;
}
