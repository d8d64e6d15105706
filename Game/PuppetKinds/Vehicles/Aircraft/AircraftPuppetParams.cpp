// The aircraft's parameter records: checks after a read and their
// reflection.
#include "Game/PuppetKinds/Vehicles/Aircraft/AircraftPuppetParams.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

// Repairs the aircraft's parameter record after a read and declares it for reflection.
// CAircraftPuppetParams::mdPostRead is the entry: it has the nested player controls repaired
// first, then its own floats, and lastly calls the base record's checks. The tables further down
// name the same members for reflection, so the repair table and the reflection table have to be
// kept in step.
CDataType *CAircraftPlayerControls::mdGetDataType(void) const { return mdTypeOf<CAircraftPlayerControls>(); }
CDataType *CAircraftPuppetParams::mdGetDataType(void) const { return mdTypeOf<CAircraftPuppetParams>(); }

// Called by the record that holds the controls, which passes its own name as strOwner. Each action
// is checked against the range AA_NONE to AA_LAST with AA_NONE as the replacement; LerpWithParams
// tests for no such action, so that control then does nothing.
void CAircraftPlayerControls::FixAfterRead(const char *strOwner) {
  const struct {
    AircraftAction *paa;
    const char *strMember;
  } aActions[] = {
    {&apc_aaMoveLR, "apc_aaMoveLR"}, {&apc_aaMoveFB, "apc_aaMoveFB"}, {&apc_aaMoveUD, "apc_aaMoveUD"},
    {&apc_aaLookLR, "apc_aaLookLR"}, {&apc_aaLookFB, "apc_aaLookFB"},
  };
  for (const auto &a : aActions) rvcFixEnum(*a.paa, AA_NONE, AA_LAST, AA_NONE, strOwner, a.strMember);
}

// The floats are listed as pointers to members, so one constant table serves every record and is
// applied to this one in the loop. Each float declared with APF below has a row here; a new one
// needs both, or it is either not declared or not checked. The switches are not in the table.
void CAircraftPuppetParams::mdPostRead(void) {
  static const char strOwner[] = "CAircraftPuppetParams::mdPostRead()";
  app_apcPlayerControls.FixAfterRead(strOwner);
  // A value that is no number takes the default of a new record.
  static constexpr struct {
    FLOAT CAircraftPuppetParams::*pf;
    FLOAT fDefault;
    const char *strMember;
  } aFloats[] = {
    {&CAircraftPuppetParams::app_fMaxLeanP, 20.0f, "app_fMaxLeanP"},
    {&CAircraftPuppetParams::app_fMaxLeanB, 60.0f, "app_fMaxLeanB"},
    {&CAircraftPuppetParams::app_fMaxFrontVel, 30.0f, "app_fMaxFrontVel"},
    {&CAircraftPuppetParams::app_fFrontAcceleration, 30.0f, "app_fFrontAcceleration"},
    {&CAircraftPuppetParams::app_fFrontDeceleration, 30.0f, "app_fFrontDeceleration"},
    {&CAircraftPuppetParams::app_fMaxUpVel, 15.0f, "app_fMaxUpVel"},
    {&CAircraftPuppetParams::app_fUpAcceleration, 30.0f, "app_fUpAcceleration"},
    {&CAircraftPuppetParams::app_fUpDeceleration, 30.0f, "app_fUpDeceleration"},
    {&CAircraftPuppetParams::app_fMaxRightVel, 15.0f, "app_fMaxRightVel"},
    {&CAircraftPuppetParams::app_fRightAcceleration, 30.0f, "app_fRightAcceleration"},
    {&CAircraftPuppetParams::app_fRightDeceleration, 30.0f, "app_fRightDeceleration"},
    {&CAircraftPuppetParams::app_fAngAccelH, 500.0f, "app_fAngAccelH"},
    {&CAircraftPuppetParams::app_fAngAccelP, 500.0f, "app_fAngAccelP"},
    {&CAircraftPuppetParams::app_fAngAccelB, 1000.0f, "app_fAngAccelB"},
    {&CAircraftPuppetParams::app_fAngVelH, 60.0f, "app_fAngVelH"},
    {&CAircraftPuppetParams::app_fAngVelP, 30.0f, "app_fAngVelP"},
    {&CAircraftPuppetParams::app_fAngVelB, 80.0f, "app_fAngVelB"},
    {&CAircraftPuppetParams::app_fAirResistanceForLeaningP, 2.0f, "app_fAirResistanceForLeaningP"},
    {&CAircraftPuppetParams::app_fAirResistanceForLeaningB, 0.5f, "app_fAirResistanceForLeaningB"},
  };
  // These values reach the joint as speeds, forces and angles, where one that is no number would
  // spread through the products in SetForceLimits and LeanAngle.
  for (const auto &f : aFloats) rvcFixFloat(this->*f.pf, f.fDefault, strOwner, f.strMember);
  CPuppetParams::mdPostRead();
}

namespace {

// Each entry pairs the value with its name as text and a display text. What an action does depends
// on the control it is bound to, as LerpWithParams decides: AA_STRAFE_ACTION, for one, counts as
// AA_MOVE_LR on apc_aaMoveLR and has no effect on the others.
constexpr SDeclEnumEntry _adeeAircraftAction[] = {
  {AA_NONE, "AA_NONE", "None"},
  {AA_ROT_H, "AA_ROT_H", "Rotate H"},
  {AA_ROT_P, "AA_ROT_P", "Rotate P"},
  {AA_ROT_B, "AA_ROT_B", "Rotate B"},
  {AA_MOVE_FB, "AA_MOVE_FB", "Move forward/back"},
  {AA_MOVE_LR, "AA_MOVE_LR", "Move left/right"},
  {AA_MOVE_UD, "AA_MOVE_UD", "Move up/down"},
  {AA_STRAFE_ACTION, "AA_STRAFE_ACTION", "Strafe"},
};
// The type is given as text and has to match the name under which the enum is declared in
// _adrAircraftPuppetParams.
#define APC(Member, strDisplay) MD_MEMBER(CAircraftPlayerControls, Member, "AircraftAction").Display(strDisplay)
constexpr SDeclMember _admAircraftPlayerControls[] = {
  APC(apc_aaMoveLR, "Move left/right"),
  APC(apc_aaMoveFB, "Move forward/back"),
  APC(apc_aaMoveUD, "Move up/down"),
  APC(apc_aaLookLR, "Look left/right"),
  APC(apc_aaLookFB, "Look forward/back"),
};
#undef APC
// Shorthand for the float rows, with APB for the switches; both are undefined again after the
// table.
#define APF(Member, strDisplay) MD_MEMBER(CAircraftPuppetParams, Member, "FLOAT").Display(strDisplay)
#define APB(Member, strDisplay) MD_MEMBER(CAircraftPuppetParams, Member, "BOOL").Display(strDisplay)
// Angles are in degrees throughout: the control code converts angular speeds and accelerations to
// radians, and LeanAngle takes the maximum leans as degrees. The front, up and right accelerations
// are per unit of mass and become forces only in SetForceLimits. An alias has to stay as long as
// files with the old name are to be read.
constexpr SDeclMember _admAircraftPuppetParams[] = {
  MD_MEMBER(CAircraftPuppetParams, app_apcPlayerControls, "CAircraftPlayerControls").Display("Player controls"),
  APB(app_bFrontDirInXZPlane, "Front dir in XZ plane"),
  APB(app_bSlowDownWhenTurning, "Slow down when turning"),
  // Files of earlier versions store the two leaning switches by these names.
  APB(app_bLeanPWhenMoving, "Lean P when moving").Alias("app_bLeanPWhenMovingFB"),
  APF(app_fMaxLeanP, "Max lean P"),
  APB(app_bLeanBWhenMoving, "Lean B when moving").Alias("app_bLeanBWhenMovingFBRotatingH"),
  APF(app_fMaxLeanB, "Max lean B"),
  APF(app_fMaxFrontVel, "Max front velocity"),
  APF(app_fFrontAcceleration, "Front acceleration"),
  APF(app_fFrontDeceleration, "Front deceleration"),
  APF(app_fMaxUpVel, "Max up velocity"),
  APF(app_fUpAcceleration, "Up acceleration"),
  APF(app_fUpDeceleration, "Up deceleration"),
  APF(app_fMaxRightVel, "Max right velocity"),
  APF(app_fRightAcceleration, "Right acceleration"),
  APF(app_fRightDeceleration, "Right deceleration"),
  APF(app_fAngAccelH, "Angular acceleration H"),
  APF(app_fAngAccelP, "Angular acceleration P"),
  APF(app_fAngAccelB, "Angular acceleration B"),
  APF(app_fAngVelH, "Angular velocity H [deg/s]"),
  APF(app_fAngVelP, "Angular velocity P [deg/s]"),
  APF(app_fAngVelB, "Angular velocity B [deg/s]"),
  APF(app_fAirResistanceForLeaningP, "Air resistance for leaning P"),
  APF(app_fAirResistanceForLeaningB, "Air resistance for leaning B"),
};
#undef APF
#undef APB
// Declares the enum and the controls record along with the parameters, since the member tables
// refer to both by name. CAircraftPlayerControls has no base here and is repaired through the
// record that holds it.
constexpr SDeclRecord _adrAircraftPuppetParams[] = {
  mdEnum<AircraftAction>("AircraftAction", _adeeAircraftAction),
  mdStruct<CAircraftPlayerControls>("CAircraftPlayerControls").Members(_admAircraftPlayerControls),
  mdStruct<CAircraftPuppetParams>("CAircraftPuppetParams").Base("CPuppetParams").Display("Aircraft parameters")
    .Members(_admAircraftPuppetParams),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/AircraftPuppetParams", _adrAircraftPuppetParams);
