#include "tools/SampleLevel/Props/SampleBouncers.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/WorldObjects/Bouncers/BouncerEntity.h"
#include "Game/WorldObjects/Joints/ExternalJointEntity.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"

namespace {

// Right of the pad, clear of its throw: a box held at its centre high up
// and another hanging from its bottom by a ball joint, a metre out and to
// the side so that it swings from the start.
constexpr FLOAT smp_fHangEdge = 0.4f;
const Vector3f smp_vHookBox(15.5f, 2.6f, 12.0f);
const Vector3f smp_vHookPoint(15.5f, 2.4f, 12.0f);
const Vector3f smp_vHangingBox(16.1f, 1.6f, 12.0f);

CPropEntity *AddHangBox(CWorld *pwo, CModelConfiguration *pmc, const char *strName, const Vector3f &vAt,
                        BOOL bAwake, ULONG ulID) {
  CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
  ppp->ep_strName = strName;
  ppp->ep_pmcModel = pmc;
  ppp->ep_vStretch = Vector3f(0, 0, 0);
  ppp->ep_fStretch = smp_fHangEdge;
  ppp->ep_estShadows = EST_DYNAMIC;
  ppp->ep_bActiveOnStart = bAwake;
  ppp->ep_ulEntityID = ulID;
  ppp->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
  CPropEntity *pen = new (mdTypeOf<CPropEntity>()) CPropEntity;
  pen->en_ulEntityID = ulID;
  pen->en_strName = strName;
  pwo->wo_ulEntityID = ulID;
  ppp->ep_penEntity = pen;
  wldAddEntity(pen);
  pen->OnCreate(ppp);
  pen->OnUpdateProperties(ppp);
  ppp->ep_penEntity = nullptr;
  obDeleteObject(ppp);
  return pen;
}

// A ball joint (no template) at the point between the boxes' bodies; the
// same box on both ends holds it to the world. The level keeps no
// properties: the joint takes its ends directly.
void AddBallJoint(CWorld *pwo, const char *strName, const Vector3f &vAt, CPropEntity *penSrc, CPropEntity *penDst,
                  ULONG ulID) {
  CExternalJointProperties *pejp = new (mdTypeOf<CExternalJointProperties>()) CExternalJointProperties;
  pejp->ep_strName = strName;
  pejp->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
  CExternalJointEntity *pen = smpPlaceEntity<CExternalJointEntity>(pwo, pejp, ulID);
  pen->Link(penSrc, penDst, IDENT("Box"), IDENT("Box"), IDENT(), IDENT());
}

}  // namespace

ULONG smpAddBouncers(CWorld *pwo, ULONG ulFirstID) {
  // Flat on the floor, clear of the walker's patrol and the crates; its
  // defaults throw at 15 m/s, 45 degrees up towards -z.
  CBouncerProperties *pbp = new (mdTypeOf<CBouncerProperties>()) CBouncerProperties;
  pbp->ep_strName = "JumpPad";
  pbp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(12.0f, 0.05f, 12.0f)));
  smpPlaceEntity<CBouncerEntity>(pwo, pbp, ulFirstID);

  CModelConfiguration *pmc =
    smpNewPrimitiveModel(pwo->GetFile(), "Box", CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f), 5.0f, SMT_METAL);
  CPropEntity *penHook = AddHangBox(pwo, pmc, "HookBox", smp_vHookBox, FALSE, ulFirstID + 1);
  CPropEntity *penHanging = AddHangBox(pwo, pmc, "HangingBox", smp_vHangingBox, TRUE, ulFirstID + 2);
  AddBallJoint(pwo, "HookBoxPin", smp_vHookBox, penHook, penHook, ulFirstID + 3);
  AddBallJoint(pwo, "HangingBoxJoint", smp_vHookPoint, penHook, penHanging, ulFirstID + 4);
  return ulFirstID + 5;
}
