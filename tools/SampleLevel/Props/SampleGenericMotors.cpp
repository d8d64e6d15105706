/*
 * Puts a small box into the world and a motor at the same point that drives it. The box comes
 * first, because the motor takes it as its source; the joint is attached next, and only then are
 * the drive's forces, speeds and targets set.
 */
#include "tools/SampleLevel/Props/SampleGenericMotors.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "Game/WorldObjects/Joints/GenericMotorEntity.h"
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

const Vector3f smp_vMotorBox(0.0f, 1.8f, -10.0f);
constexpr FLOAT smp_fMotorBoxEdge = 0.4f;

}  // namespace

ULONG smpAddGenericMotors(CWorld *pwo, ULONG ulFirstID) {
  CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
  ppp->ep_strName = "MotorBox";
  ppp->ep_pmcModel =
    smpNewPrimitiveModel(pwo->GetFile(), "Box", CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f), 5.0f, SMT_YELLOW_METAL);
  ppp->ep_vStretch = Vector3f(0, 0, 0);
  // The model is a box of 1 m, so the stretch is the edge in metres.
  ppp->ep_fStretch = smp_fMotorBoxEdge;
  ppp->ep_estShadows = EST_DYNAMIC;
  ppp->ep_ulEntityID = ulFirstID;
  ppp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vMotorBox));
  CPropEntity *penBox = new (mdTypeOf<CPropEntity>()) CPropEntity;
  penBox->en_ulEntityID = ulFirstID;
  penBox->en_strName = ppp->ep_strName;
  pwo->wo_ulEntityID = ulFirstID;
  ppp->ep_penEntity = penBox;
  wldAddEntity(penBox);
  penBox->OnCreate(ppp);
  penBox->OnUpdateProperties(ppp);
  // The properties point at the box only while it is being set up; the link is cut before they are
  // deleted.
  ppp->ep_penEntity = nullptr;
  obDeleteObject(ppp);

  // The level keeps no properties: the motor takes its source directly.
  CGenericMotorProperties *pgmp = new (mdTypeOf<CGenericMotorProperties>()) CGenericMotorProperties;
  pgmp->ep_strName = "BoxMotor";
  pgmp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vMotorBox));
  CGenericMotorEntity *pen = new (mdTypeOf<CGenericMotorEntity>()) CGenericMotorEntity;
  pen->en_ulEntityID = ulFirstID + 1;
  pen->en_strName = pgmp->ep_strName;
  pwo->wo_ulEntityID = ulFirstID + 1;
  wldAddEntity(pen);
  pen->OnCreate(pgmp);
  pen->OnUpdateProperties(pgmp);
  obDeleteObject(pgmp);
  pen->en_henSrc = penBox;
  // Must match the part name given to the box's model above.
  pen->en_idSrcPart = IDENT("Box");
  // Needs the source and its part, so it follows both.
  pen->AttachJoint();
  // Held where it stands, turning steadily with a level pitch; the saved
  // joint keeps the drive.
  for (void (CGenericMotorEntity::*pfForce)(FLOAT) :
       {&CGenericMotorEntity::SetForceX, &CGenericMotorEntity::SetForceY, &CGenericMotorEntity::SetForceZ}) {
    (pen->*pfForce)(500.0f);
  }
  pen->SetVelocityX(1.0f);
  pen->SetVelocityY(1.0f);
  pen->SetVelocityZ(1.0f);
  // Zero means no offset, as the motor and the box share one position.
  pen->SetPositionX(0.0f);
  pen->SetPositionY(0.0f);
  pen->SetPositionZ(0.0f);
  pen->SetTorqueH(200.0f);
  pen->SetAngVelocityH(90.0f);
  // Torque with a target speed of zero works as a brake, so the pitch is held rather than left
  // free.
  pen->SetTorqueP(200.0f);
  pen->SetAngVelocityP(0.0f);
  return ulFirstID + 2;
}
