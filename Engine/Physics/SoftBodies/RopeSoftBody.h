#pragma once
// CRopeSoftBody: a chain of nodes that the rope renderable draws. Node
// positions are relative to the aspect's position.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Physics/SoftBodies/SoftBody.h"

// ERopeFixPoints: which ends of a rope are fixed.
enum ERopeFixPoints : INDEX {
  RFP_NONE = 0,
  RFP_North = 1,  // the first node
  RFP_South = 2,  // the last node
};

class CRopeSoftBody : public CSoftBody {
public:
  CStaticStackArray<Vector3f> rsb_avNodesCurrent;
  FLOAT rsb_fRopeThickness = 0.1f;
  INDEX rsb_eFixPoints = RFP_NONE;    // ERopeFixPoints bits
  FLOAT rsb_fRopeLength = 0.0f;

  CDataType *mdGetDataType(void) const override;
};
