#pragma once
// The inverse-kinematics motion handler: imposes the placements that its
// owner's solver computed on the bones it drives.
//
//   CIKMotionHandler *pikmh = new (mdTypeOf<CIKMotionHandler>()) CIKMotionHandler;
//   CIKEnvelopeData &ike = pikmh->ikmh_aikeEnvelopeData.Push();
//   ike.ike_idEnvelope = IDENT("Forearm");   // the solver fills ike_qvEnvelope
//   pmi->AddMotionHandler(pikmh);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/Animation/MotionHandler.h"

class CDataType;
class CModelInstance;

// One driven envelope. The solver fills the placement to impose; the other
// members are the solver's own.
class CIKEnvelopeData {
public:
  IDENT ike_idEnvelope;
  QuatVect ike_qvEnvelope = QuatVect::Identity();  // rotation and position imposed
  Quaternion ike_qOld = Quaternion::Identity();
  FLOAT ike_fBoneLength = 0.0f;
  Vector3f ike_vMinLimit = Vector3f(0, 0, 0);
  Vector3f ike_vMaxLimit = Vector3f(0, 0, 0);
  BOOL ike_abIKControlledAxis[3] = {FALSE, FALSE, FALSE};
  Vector3f ike_vEffectorLocal = Vector3f(0, 0, 0);

  CDataType *mdGetDataType(void) const;
};

class CIKMotionHandler : public CMotionHandler {
public:
  CStaticStackArray<CIKEnvelopeData> ikmh_aikeEnvelopeData;
  IDENT ikmh_idWorldEnvelope;            // the world placement's envelope
  CModelInstance *ikmh_pmi = nullptr;    // the driven instance; not owned

  CIKMotionHandler() { ikmh_aikeEnvelopeData.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
  // Sets the position and rotation results of every target that a record
  // names (a later record of the same name wins) and marks both changed.
  // Needs both channels for every target: otherwise changes nothing.
  BOOL AdjustQuery(CEvaluationQuery &eq) override;
};
