#pragma once
// CAircraftPuppetEntity: a flying vehicle whose mechanism hangs its main
// body on a CAircraftJoint. Each step its control law turns the desired
// motion into the joint's axes, target speeds and force limits, and leans
// the body into its acceleration like a helicopter. CAircraftCharacterEntity
// is the variant placed in levels.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/PuppetKinds/Vehicles/VehiclePuppetEntity.h"

class CAircraftJoint;
class CAircraftPuppetParams;

class CAircraftPuppetEntity : public CVehiclePuppetEntity {
public:
  Vector3f en_vVelocityLast = Vector3f(0, 0, 0);  // main body's, after the last control step
  // The last target speeds: x along the right axis, y up, z along the front.
  Vector3f en_vLastDesiredVelocity = Vector3f(0, 0, 0);

  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then velocities that are no numbers become zero.
  void mdPostRead(void) override;

  // ---- Life ----
  // An aircraft's shots are put down to no weapon of its own.
  void OnCreate(CEntityProperties *pep) override;
  void ResetState(void) override;
  // The core's mechanism, then the root joint checked and given its
  // constant targets; FALSE (with the kind's message) without an
  // aircraft joint at the root.
  BOOL SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) override;

  // ---- What the kind answers ----
  IDENT GetOwnParamsClassName(void) const override { return IDENT("CAircraftPuppetParams"); }
  const char *GetInvalidParamsMessage(void) const override { return "Aircraft puppet %1 has invalid parameters.\n"; }
  SVehicleTuning ReadTuning(const CPuppetParams &ppp) override;
  FLOAT GetMovingSpeedFactor(void) override { return Length(en_vLastDesiredVelocity); }
  INDEX GetMedium(void) override;
  // The main body's heading, pitch and banking; level with a front kept in
  // the horizontal plane.
  Vector3f GetFrontEul(void) override;
  BOOL MovesIn3D(void) override { return TRUE; }

  // ---- Control law ----
  // Nothing without a main body and a mechanism.
  void LerpToDesiredVelocityAndLook(void) override;
  void LerpWithParams(CPuppetParams &ppp) override;

private:
  // The aircraft joint at the root, or null.
  CAircraftJoint *GetAircraftJoint(void) const;
  // The six force limits from the current acceleration and deceleration.
  void SetForceLimits(CAircraftJoint &jo, const CAircraftPuppetParams &app);
  // The lean about an axis (front or right) from the body's acceleration
  // along it, in radians.
  FLOAT LeanAngle(const Vector3f &vAxis, const Vector3f &vVelocity, FLOAT fDt, FLOAT fAirResistance,
                  FLOAT fMaxLean) const;
};

class CAircraftCharacterEntity : public CAircraftPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL IsCharacter(void) override { return TRUE; }
};

class CAircraftPuppetProperties : public CPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CAircraftCharacterProperties : public CAircraftPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
