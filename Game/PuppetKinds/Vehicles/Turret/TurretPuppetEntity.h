#pragma once
// CTurretPuppetEntity: a gun that stays where it is placed and aims. Its
// mechanism carries the gun either on one two-axis wheel joint in a part
// "Gun" (steering turns it left and right, driving up and down) or on two
// hinges in parts "GunLR" and "GunUD". Each step the desired look, taken
// into the turret's own frame (or its seat's frame on a ride), becomes the
// joints' target angles. A turret may be mounted on a parent entity, whose
// mechanism then carries the turret's. CTurretCharacterEntity is the
// variant placed in levels.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/PuppetKinds/Vehicles/VehiclePuppetEntity.h"

class CBody;
class CTurretPuppetParams;

class CTurretPuppetEntity : public CVehiclePuppetEntity {
public:
  FLOAT tpe_fUpJointLimitEul = 0.0f;  // upper pitch stop of the gun joint (radians), read each step
  FLOAT tpe_fDnJointLimitEul = 0.0f;  // lower pitch stop
  Handle<CBaseEntity> tpe_henParent;  // the entity the turret is mounted on
  QuatVect tpe_qvRelToParent = QuatVect::Identity();  // the placement its properties give
  BOOL en_bLastRotating = FALSE;      // the gun was turning in the last step

  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then stops that are no numbers become zero.
  void mdPostRead(void) override;

  // ---- Life ----
  // A turret's shots are put down to no weapon of its own.
  void OnCreate(CEntityProperties *pep) override;
  // The placement of the properties through their parents' chain, and the
  // entity of the parent properties as the parent; then the core's.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The parent first, so a turret steps after what carries it.
  void OrderForIteration(void) override;
  // The core's boot, then the look of the placement: a new turret aims
  // where it was placed.
  void OnBoot(void) override;
  void ResetState(void) override;
  // The core's mechanism, mounted on the parent when there is one.
  BOOL SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) override;

  // ---- Parent ----
  // Script-callable: mounts the turret on the entity (none: forgets it).
  void SetParent(const Handle<CEntity> &henParent);
  // Hangs the turret's mechanism from the parent's root part; messages when
  // either side has nothing to attach. Nothing without a parent.
  void AttachToParent(void);

  // ---- What the kind answers ----
  IDENT GetOwnParamsClassName(void) const override { return IDENT("CTurretPuppetParams"); }
  const char *GetInvalidParamsMessage(void) const override { return "Erorr: Turret puppet has invalid parameters.\n"; }
  SVehicleTuning ReadTuning(const CPuppetParams &ppp) override;
  BOOL IsStationary(void) override { return TRUE; }
  BOOL ChecksThreatSounds(void) override { return FALSE; }
  // Minus the local z axis of the "Gun" (else "GunUD") body; the front
  // direction without either.
  Vector3f GetGunFrontDir(void) override;
  // Heading and pitch of the gun direction, no banking.
  Vector3f GetLookDirEul(void) override;
  // The body never turns: only the look, level.
  void SetHeading(FLOAT fHeading) override;

  // ---- Aiming ----
  void LerpWithParams(CPuppetParams &ppp) override;

private:
  // Re-entered through a loop of parents.
  BOOL tpe_bOrdering = FALSE;

  // The body of the named part, or null.
  CBody *GetPartBody(const IDENT &idPart) const;
  // The rotation the look is taken into: the seat's on a ride, else the
  // turret's own.
  Quaternion GetAimReference(void);
  // The gun on one wheel joint; FALSE when it has no such joint.
  BOOL AimOneJointGun(INDEX iGun, FLOAT fH, FLOAT fP, FLOAT fFactor, const CTurretPuppetParams &tpp,
                      BOOL &bRotating);
  // The gun on two hinges; FALSE when they are not hinges.
  BOOL AimTwoHingeGun(FLOAT fH, FLOAT fP, FLOAT fFactor, const CTurretPuppetParams &tpp, BOOL &bRotating);
};

class CTurretCharacterEntity : public CTurretPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL IsCharacter(void) override { return TRUE; }
};

class CTurretPuppetProperties : public CPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CTurretCharacterProperties : public CTurretPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
