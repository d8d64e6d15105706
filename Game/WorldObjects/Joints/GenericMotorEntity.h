#pragma once
// The generic motor: a level's motorised joint between the bodies of two
// named parts of other entities. It builds one generic motor joint from its
// template at the place it stands and lets scripts drive the joint's five
// axes (X, Y and Z moves, heading and pitch turns) with a force, a speed
// and an optional target. Clients receive the ends, the anchors and the
// drive state and hold the same joint.
//
//   penMotor->SetForceX(500.0f);
//   penMotor->SetVelocityX(1.0f);
//   penMotor->SetPositionX(2.0f);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Physics/Joints/Kinds/GenericMotorJoint.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBody;
class CJointRenderable;

class CGenericMotorProperties : public SBaseProperties {
public:
  Handle<CEntityProperties> ep_hepSrc;
  IDENT ep_idSrcPart;
  Handle<CEntityProperties> ep_hepDst;
  IDENT ep_idDstPart;
  CGenericMotorJointTemplate *ep_pjtGenMotor = nullptr;  // owned: the joint's stops

  CGenericMotorProperties();
  CGenericMotorProperties(const CGenericMotorProperties &) = delete;
  CGenericMotorProperties &operator=(const CGenericMotorProperties &) = delete;
  ~CGenericMotorProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Stops that are not finite open up (±3e38).
  void mdPostRead(void) override;
  // The cube from -0.15 to 0.15.
  Box3f GetEditorBox(void) override;
};

class CGenericMotorEntity : public SBaseEntity {
public:
  CGenericMotorJoint *en_pjoJoint = nullptr;   // owned; none before set-up
  Handle<CJointRenderable> en_preJoint;        // owned marker
  // Replicated: the two ends, the joint's absolute placement and its
  // anchors on the bodies.
  Handle<CEntity> en_henSrc;
  IDENT en_idSrcPart;
  Handle<CEntity> en_henDst;
  IDENT en_idDstPart;
  QuatVect en_qvPlacement = QuatVect::Identity();
  QuatVect en_qvSrc = QuatVect::Identity();
  QuatVect en_qvDst = QuatVect::Identity();
  CGenericMotorJointTemplate *en_pjtGenMotor = nullptr;  // owned duplicate of the properties'
  CGenericMotorJointValues en_jovNetValues;  // replicated drive state
  BOOL en_bOrdering = FALSE;                 // inside OrderForIteration; not declared

  CGenericMotorEntity() = default;
  CGenericMotorEntity(const CGenericMotorEntity &) = delete;
  CGenericMotorEntity &operator=(const CGenericMotorEntity &) = delete;
  ~CGenericMotorEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved values that are not finite take safe ones.
  void mdPostRead(void) override;
  // A copy starts with its own template (the reflection duplicated it) and
  // no ends.
  void mdPostCopy(void) override;

  // Builds the joint and the marker; the joint stays unattached.
  void OnCreate(CEntityProperties *pep) override;
  // Takes the ends from the properties, then attaches.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  // The two ends first, then the motor.
  void OrderForIteration(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  // 5 × (1.01 - clamp(d, 1, 200) / 200) by the distance d to the closest
  // living player.
  FLOAT GetNetworkPriority(void) const override;
  // The larger of the body owners' relevant distances; 0 without a joint.
  FLOAT GetRelevantDistance(void) const override;
  // The joint's drive state and anchors into the replicated members.
  void PrepareNetSync(void) override;
  // Client: re-attaches when the ends changed, then takes the drive state
  // and the anchors; values that are not finite are left out this time.
  void ApplyReceivedState(INDEX iArgument) override;

  // Joins the joint to the ends' part bodies at en_qvPlacement (the
  // destination alone holds its body to the world); detached without
  // either.
  void AttachJoint(void);
  // The part bodies of the two ends (the destination none when it is the
  // source's).
  void GetEndBodies(CBody *&pboSrc, CBody *&pboDst);

  // Script-callable; nothing without a joint. All but the clearing ones
  // and GetLinearVelocity wake the joint's bodies. Angles in degrees.
  void SetForceX(FLOAT fForce);
  void SetForceY(FLOAT fForce);
  void SetForceZ(FLOAT fForce);
  void SetVelocityX(FLOAT fVelocity);
  void SetVelocityY(FLOAT fVelocity);
  void SetVelocityZ(FLOAT fVelocity);
  void SetPositionX(FLOAT fPosition);
  void SetPositionY(FLOAT fPosition);
  void SetPositionZ(FLOAT fPosition);
  void SetNoDesiredPosX(void);
  void SetNoDesiredPosY(void);
  void SetNoDesiredPosZ(void);
  void SetTorqueH(FLOAT fTorque);
  void SetTorqueP(FLOAT fTorque);
  void SetAngVelocityH(FLOAT fAngVel);
  void SetAngVelocityP(FLOAT fAngVel);
  void SetPositionH(FLOAT fAngle);
  void SetPositionP(FLOAT fAngle);
  void SetNoDesiredPosH(void);
  void SetNoDesiredPosP(void);
  // The destination's velocity less the source's, in the joint's frame on
  // the destination; the zero vector without a joint.
  Vector3f GetLinearVelocity(void);

private:
  void DeleteParts(void);
};

// The joint's drive state (X, Y, Z, heading, pitch), and the state applied
// to the joint; applying wakes the bodies only when a value changed.
void gmoGetJointValues(const CGenericMotorJoint &jo, CGenericMotorJointValues &jov);
void gmoSetJointValues(CGenericMotorJoint &jo, const CGenericMotorJointValues &jov);
// Stops of the template that are not finite open up, reported under the
// class's name.
void gmoRepairTemplateStops(CGenericMotorJointTemplate &jt, const char *strClass);
