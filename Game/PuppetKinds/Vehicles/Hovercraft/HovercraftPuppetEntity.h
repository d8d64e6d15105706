#pragma once
// CHovercraftPuppetEntity: a vehicle floating on the jets of a
// CHovercraftJoint at the root of its mechanism. Each step its control law
// turns the desired motion into the jets' speeds and force limits and the
// joint's heading and banking targets, and lets it jump. A craft lying on
// its back grinds on its hull, throws its riders out when it turns over,
// and on a network client is flipped back when the server sees it upright.
// CHovercraftCharacterEntity is the variant placed in levels.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/PuppetKinds/Vehicles/VehiclePuppetEntity.h"

class CHovercraftJoint;
class CHovercraftPuppetParams;
struct Quaternion;

// The up axis of a rotation taken as a unit one; straight up for a
// rotation that is none (zero or no number).
Vector3f hovUpAxisOf(const Quaternion &q);

class CHovercraftPuppetEntity : public CVehiclePuppetEntity {
public:
  Vector3f en_vVelocityLast = Vector3f(0, 0, 0);  // main body's, after the last control step
  Time en_tmLastJump{0};
  FLOAT en_fLastError = 0.0f;

  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then values that are no numbers become zero.
  void mdPostRead(void) override;

  // ---- Life ----
  // A hovercraft's shots are put down to no weapon of its own.
  void OnCreate(CEntityProperties *pep) override;
  // Whether it lies on its back is settled before the puppet's step.
  void OnStep(void) override;
  // A client's copy lying otherwise than the server's is turned over first.
  void ApplyReceivedState(INDEX iArgument) override;
  void ResetState(void) override;
  // The core's mechanism, then the hull's friction off and the root joint
  // checked and given its constant targets; FALSE (with the kind's
  // message) without a hovercraft joint at the root.
  BOOL SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) override;

  // ---- What the kind answers ----
  IDENT GetOwnParamsClassName(void) const override { return IDENT("CHovercraftPuppetParams"); }
  const char *GetInvalidParamsMessage(void) const override {
    return "Hovercraft puppet %1 has invalid parameters.\n";
  }
  SVehicleTuning ReadTuning(const CPuppetParams &ppp) override;
  // Without valid parameters it has no speed.
  SVehicleTuning GetFallbackTuning(void) override;
  // Drive and steer only when it turns rather than strafes.
  BOOL RoutesToDriveSteer(void) override { return PrefersTurningWithoutStrafing(); }
  // No per-axis shaping of the tempo.
  Vector3f GetMaxLocalSpeeds(void) override { return CPuppetEntity::GetMaxLocalSpeeds(); }

  // ---- Control law ----
  // Nothing without a main body and a mechanism.
  void LerpToDesiredVelocityAndLook(void) override;
  void LerpWithParams(CPuppetParams &ppp) override;

private:
  // The hovercraft joint at the root, or null.
  CHovercraftJoint *GetHovercraftJoint(void) const;
  // The parameters when they are of the kind's class, without a message.
  const CHovercraftPuppetParams *PeekHovercraftParams(void);
  // Sets or clears PLF_UPSIDEDOWN from the placement's up axis; on the
  // machine with the say, the net flag follows and a craft that has just
  // turned over throws its riders out.
  void CheckUpsideDown(void);
  // A jump along the body's up axis when the input, the ground, the time
  // since the last one and the tilt allow it.
  void TryToJump(const CHovercraftPuppetParams &hpp, CHovercraftJoint &jo, const Vector3f &vUp,
                 const Vector3f &vVelocity);
};

class CHovercraftCharacterEntity : public CHovercraftPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL IsCharacter(void) override { return TRUE; }
};

class CHovercraftPuppetProperties : public CPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CHovercraftCharacterProperties : public CHovercraftPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
