// The hovercraft's parameter record: checks after a read and its
// reflection.
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetParams.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

// Repairs a hovercraft's tuning after it is read and describes it to the reflection system. Two
// tables drive this: one pairs the record's floats with fallback values for mdPostRead, the other
// gives the same eighteen floats the names to display. A float added to the class needs an entry
// in both, or it is either left out of the repair or unknown to reflection.
CDataType *CHovercraftPuppetParams::mdGetDataType(void) const { return mdTypeOf<CHovercraftPuppetParams>(); }

void CHovercraftPuppetParams::mdPostRead(void) {
  static const char strOwner[] = "CHovercraftPuppetParams::mdPostRead()";
  // A value that is no number takes the default of a new record.
  static constexpr struct {
    // A pointer to member names a field without naming an object, so one constant table serves all
    // records and this->* picks the field of the one being read.
    FLOAT CHovercraftPuppetParams::*pf;
    FLOAT fDefault;
    // Handed to the check with the owner's name. Nothing ties this text to pf, so a renamed member
    // needs both edited.
    const char *strMember;
  } aFloats[] = {
    {&CHovercraftPuppetParams::hpp_fAngAccelH, 500.0f, "hpp_fAngAccelH"},
    {&CHovercraftPuppetParams::hpp_fAngAccelB, 500.0f, "hpp_fAngAccelB"},
    {&CHovercraftPuppetParams::hpp_fMaxHVelocity, 150.0f, "hpp_fMaxHVelocity"},
    {&CHovercraftPuppetParams::hpp_fMaxBVelocity, 30.0f, "hpp_fMaxBVelocity"},
    {&CHovercraftPuppetParams::hpp_fMaxLeanBanking, 90.0f, "hpp_fMaxLeanBanking"},
    {&CHovercraftPuppetParams::hpp_fFrontAcceleration, 30.0f, "hpp_fFrontAcceleration"},
    {&CHovercraftPuppetParams::hpp_fFrontDecceleration, 20.0f, "hpp_fFrontDecceleration"},
    {&CHovercraftPuppetParams::hpp_fMaxVelForward, 20.0f, "hpp_fMaxVelForward"},
    {&CHovercraftPuppetParams::hpp_fMaxVelBackward, 10.0f, "hpp_fMaxVelBackward"},
    {&CHovercraftPuppetParams::hpp_fSideAcceleration, 30.0f, "hpp_fSideAcceleration"},
    {&CHovercraftPuppetParams::hpp_fSideDecceleration, 20.0f, "hpp_fSideDecceleration"},
    {&CHovercraftPuppetParams::hpp_fMaxVelSide, 10.0f, "hpp_fMaxVelSide"},
    {&CHovercraftPuppetParams::hpp_fMinJumpingPeriod, 0.5f, "hpp_fMinJumpingPeriod"},
    {&CHovercraftPuppetParams::hpp_fMaxValidSlopeForJump, 70.0f, "hpp_fMaxValidSlopeForJump"},
    {&CHovercraftPuppetParams::hpp_fMinJumpVelocity, 5.0f, "hpp_fMinJumpVelocity"},
    {&CHovercraftPuppetParams::hpp_fMaxJumpVelocity, 20.0f, "hpp_fMaxJumpVelocity"},
    {&CHovercraftPuppetParams::hpp_fSpringCoef, 30.0f, "hpp_fSpringCoef"},
    {&CHovercraftPuppetParams::hpp_fDampingCoef, 0.25f, "hpp_fDampingCoef"},
  };
  // The record's own floats are repaired before the base class runs its checks, so the base never
  // sees them unrepaired.
  for (const auto &f : aFloats) rvcFixFloat(this->*f.pf, f.fDefault, strOwner, f.strMember);
  CPuppetParams::mdPostRead();
}

namespace {

// Fixes the class and the type name "FLOAT", so it suits FLOAT members only. It is undefined after
// the table to keep the short name from leaking further.
#define HPF(Member, strDisplay) MD_MEMBER(CHovercraftPuppetParams, Member, "FLOAT").Display(strDisplay)
// The displayed text is separate from the member's name: hpp_fMaxVelSide shows as "Strafe
// velocity", so a label can change without touching the field.
constexpr SDeclMember _admHovercraftPuppetParams[] = {
  HPF(hpp_fAngAccelH, "Acceleration H"),
  HPF(hpp_fAngAccelB, "Acceleration B"),
  HPF(hpp_fMaxHVelocity, "Velocity H"),
  HPF(hpp_fMaxBVelocity, "Velocity B"),
  HPF(hpp_fMaxLeanBanking, "Max lean B"),
  HPF(hpp_fFrontAcceleration, "Forward acceleration"),
  HPF(hpp_fFrontDecceleration, "Forward deceleration"),
  HPF(hpp_fMaxVelForward, "Forward velocity"),
  HPF(hpp_fMaxVelBackward, "Backward velocity"),
  HPF(hpp_fSideAcceleration, "Strafe acceleration"),
  HPF(hpp_fSideDecceleration, "Strafe deceleration"),
  HPF(hpp_fMaxVelSide, "Strafe velocity"),
  HPF(hpp_fMinJumpingPeriod, "Min jumping period"),
  HPF(hpp_fMaxValidSlopeForJump, "Max jump slope"),
  HPF(hpp_fMinJumpVelocity, "Min jump velocity"),
  HPF(hpp_fMaxJumpVelocity, "Max jump velocity"),
  HPF(hpp_fSpringCoef, "Spring coefficient"),
  HPF(hpp_fDampingCoef, "Damping coefficient"),
};
#undef HPF
// The base is given as text and has to match the C++ base class, CPuppetParams.
constexpr SDeclRecord _adrHovercraftPuppetParams[] = {
  mdStruct<CHovercraftPuppetParams>("CHovercraftPuppetParams").Base("CPuppetParams").Display("Hovercraft parameters")
    .Members(_admHovercraftPuppetParams),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/HovercraftPuppetParams", _adrHovercraftPuppetParams);
