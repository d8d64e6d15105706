// The aircraft's life and the answers of its queries, and the reflection of
// the aircraft classes.
#include "Game/PuppetKinds/Vehicles/Aircraft/AircraftPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Aircraft/AircraftPuppetParams.h"
#include "Game/AI/Behaviors/BehaviorEnums.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Reflection/Declare/Declare.h"

// Holds what surrounds the flight control: repair after a read, creation, reset, the tuning handed
// to the vehicle base, and the reflection records. The two velocities that the control step writes
// are the state kept here: they are declared as members, repaired by mdPostRead and zeroed by
// ResetState. The overrides that extend a base step also call the base class's version.
CDataType *CAircraftPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CAircraftPuppetEntity>(); }
CDataType *CAircraftCharacterEntity::mdGetDataType(void) const { return mdTypeOf<CAircraftCharacterEntity>(); }
CDataType *CAircraftPuppetProperties::mdGetDataType(void) const { return mdTypeOf<CAircraftPuppetProperties>(); }
CDataType *CAircraftCharacterProperties::mdGetDataType(void) const {
  return mdTypeOf<CAircraftCharacterProperties>();
}

// Goes over each component by pointer, so one bad number doesn't cost the other two. A bad
// en_vVelocityLast would otherwise pass through LeanAngle into the joint's targets.
void CAircraftPuppetEntity::mdPostRead(void) {
  static const char strOwner[] = "CAircraftPuppetEntity::mdPostRead()";
  for (FLOAT *pf : {&en_vVelocityLast.x, &en_vVelocityLast.y, &en_vVelocityLast.z}) {
    rvcFixFloat(*pf, 0.0f, strOwner, "en_vVelocityLast");
  }
  for (FLOAT *pf : {&en_vLastDesiredVelocity.x, &en_vLastDesiredVelocity.y, &en_vLastDesiredVelocity.z}) {
    rvcFixFloat(*pf, 0.0f, strOwner, "en_vLastDesiredVelocity");
  }
  CVehiclePuppetEntity::mdPostRead();
}

// The shooter is looked up after the base class has run. A handle that leads to no shooter is
// passed over.
void CAircraftPuppetEntity::OnCreate(CEntityProperties *pep) {
  CVehiclePuppetEntity::OnCreate(pep);
  if (CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(en_henShooter.Get())) {
    pshe->en_idDamageInflictorWeapon = IDENT();
  }
}

// With both at zero, a body at rest starts without a lean, and GetMovingSpeedFactor answers 0
// until the next control step.
void CAircraftPuppetEntity::ResetState(void) {
  CVehiclePuppetEntity::ResetState();
  en_vVelocityLast = Vector3f(0, 0, 0);
  en_vLastDesiredVelocity = Vector3f(0, 0, 0);
}

SVehicleTuning CAircraftPuppetEntity::ReadTuning(const CPuppetParams &ppp) {
  const CAircraftPuppetParams &app = static_cast<const CAircraftPuppetParams &>(ppp);
  SVehicleTuning vt;
  vt.vt_fMaxSpeed = app.app_fMaxFrontVel;
  vt.vt_fAcceleration = app.app_fFrontAcceleration;
  vt.vt_fDeceleration = app.app_fFrontDeceleration;
  vt.vt_vMaxVelocities = Vector3f(app.app_fMaxRightVel, app.app_fMaxUpVel, app.app_fMaxFrontVel) * GetSpeedMultiplier();
  vt.vt_bSlowsDownWhenTurning = app.app_bSlowDownWhenTurning;
  return vt;
}

INDEX CAircraftPuppetEntity::GetMedium(void) { return DC_AIR; }

// With a front kept in the plane, a lean must not count as looking up or down: (1.2, -0.17, 0.1)
// becomes (1.2, 0, 0). Without parameters the full rotation is returned.
Vector3f CAircraftPuppetEntity::GetFrontEul(void) {
  if (en_pbo == nullptr) return CVehiclePuppetEntity::GetFrontEul();
  Vector3f vHPB = mthQuaternionToAngles(en_pbo->GetAbsolutePlacement().q);
  const CAircraftPuppetParams *papp = static_cast<const CAircraftPuppetParams *>(GetVehicleParams());
  if (papp != nullptr && papp->app_bFrontDirInXZPlane) vHPB.y = vHPB.z = 0.0f;
  return vHPB;
}

namespace {

// The same two members that mdPostRead repairs; one added here that holds floats needs its check
// there too.
constexpr SDeclMember _admAircraftPuppet[] = {
  MD_MEMBER(CAircraftPuppetEntity, en_vVelocityLast, "Vector3f"),
  MD_MEMBER(CAircraftPuppetEntity, en_vLastDesiredVelocity, "Vector3f"),
};
// Base classes are given by name as text, so renaming a class means changing its string here as
// well. The two property classes declare no members of their own.
constexpr SDeclRecord _adrAircraftPuppet[] = {
  mdStruct<CAircraftPuppetEntity>("CAircraftPuppetEntity").Base("CVehiclePuppetEntity").Members(_admAircraftPuppet),
  mdStruct<CAircraftCharacterEntity>("CAircraftCharacterEntity").Base("CAircraftPuppetEntity")
    .Display("Aircraft character"),
  mdStruct<CAircraftPuppetProperties>("CAircraftPuppetProperties").Base("CPuppetProperties"),
  mdStruct<CAircraftCharacterProperties>("CAircraftCharacterProperties").Base("CAircraftPuppetProperties")
    .Display("Aircraft character"),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/AircraftPuppet", _adrAircraftPuppet);
