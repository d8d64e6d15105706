// The rolling ball's parameter record: checks after a read and its
// reflection.
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetParams.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

// Repairs a rolling ball's tuning after it is read and describes it to the reflection system.
// mdPostRead walks a table of the record's seven floats with their fallback values, then lets the
// base class check its part. A second table lists those floats again, together with the damage
// threshold and the velocity switch, under the names to display.
CDataType *CRollingBallPuppetParams::mdGetDataType(void) const { return mdTypeOf<CRollingBallPuppetParams>(); }

// The threshold and the switch are missing from the table because its pointers reach FLOAT members
// only. The fallback values repeat the class's initialisers and must change with them.
void CRollingBallPuppetParams::mdPostRead(void) {
  static const char strOwner[] = "CRollingBallPuppetParams::mdPostRead()";
  // A value that is no number takes the default of a new record.
  static constexpr struct {
    FLOAT CRollingBallPuppetParams::*pf;
    FLOAT fDefault;
    const char *strMember;
  } aFloats[] = {
    {&CRollingBallPuppetParams::rbpp_fMaxLinearVelocity, 30.0f, "rbpp_fMaxLinearVelocity"},
    {&CRollingBallPuppetParams::rbpp_fLinearAccel, 10.0f, "rbpp_fLinearAccel"},
    {&CRollingBallPuppetParams::rbpp_fMinJumpVelocity, 10.0f, "rbpp_fMinJumpVelocity"},
    {&CRollingBallPuppetParams::rbpp_fMaxJumpVelocity, 25.0f, "rbpp_fMaxJumpVelocity"},
    {&CRollingBallPuppetParams::rbpp_fMaxValidSlopeForJump, 60.0f, "rbpp_fMaxValidSlopeForJump"},
    {&CRollingBallPuppetParams::rbpp_fSeatRotationVelocity, 360.0f, "rbpp_fSeatRotationVelocity"},
    {&CRollingBallPuppetParams::rbpp_fNonBrakingPeriodAfterImpulse, 1.0f, "rbpp_fNonBrakingPeriodAfterImpulse"},
  };
  // this->*f.pf is the field itself in the record being read, so the check can replace its value
  // in place.
  for (const auto &f : aFloats) rvcFixFloat(this->*f.pf, f.fDefault, strOwner, f.strMember);
  CPuppetParams::mdPostRead();
}

namespace {

// For FLOAT members only; the SLONG and the BOOL in the table below spell out their type with
// MD_MEMBER.
#define RBF(Member, strDisplay) MD_MEMBER(CRollingBallPuppetParams, Member, "FLOAT").Display(strDisplay)
constexpr SDeclMember _admRollingBallPuppetParams[] = {
  RBF(rbpp_fMaxLinearVelocity, "Max linear velocity"),
  RBF(rbpp_fLinearAccel, "Linear acceleration"),
  RBF(rbpp_fMinJumpVelocity, "Min jump velocity"),
  RBF(rbpp_fMaxJumpVelocity, "Max jump velocity"),
  RBF(rbpp_fMaxValidSlopeForJump, "Max valid slope for jump"),
  RBF(rbpp_fSeatRotationVelocity, "Seat rotation velocity"),
  MD_MEMBER(CRollingBallPuppetParams, rbpp_slAccumulatedImpulseNonBraking, "SLONG")
    .Display("Accumulated damage for non braking"),
  RBF(rbpp_fNonBrakingPeriodAfterImpulse, "Non braking period after force impulse"),
  MD_MEMBER(CRollingBallPuppetParams, rbpp_bDiscardVelocityUponImpulse, "BOOL").Display("Discard velocity upon impulse"),
};
#undef RBF
// The member table has to be defined above this record, which refers to it.
constexpr SDeclRecord _adrRollingBallPuppetParams[] = {
  mdStruct<CRollingBallPuppetParams>("CRollingBallPuppetParams").Base("CPuppetParams").Display("Rolling ball parameters")
    .Members(_admRollingBallPuppetParams),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/RollingBallPuppetParams", _adrRollingBallPuppetParams);
