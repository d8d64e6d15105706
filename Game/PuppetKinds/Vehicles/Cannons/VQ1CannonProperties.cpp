/*
 * Repairs the two cannon records after a read and declares their members to the reflection system.
 * Each post-read step first replaces unusable numbers and then runs the puppet's own checks. The
 * values stay in the units they were entered in; turning angles into radians is left to the entity
 * that is created from the record.
 */
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonProperties.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1CannonRotatingProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1CannonRotatingProperties>();
}
CDataType *CVQ1CannonStaticProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1CannonStaticProperties>(); }

// The fallbacks repeat the initialisers in the class, so a repaired member equals that of a fresh
// record; change both together. No range is checked here: vq1CannonHealth turns a negative health
// into 0, and vq1CannonLobPitch copes with a far range that is not beyond the close one.
void CVQ1CannonRotatingProperties::mdPostRead(void) {
  static const char strOwner[] = "CVQ1CannonRotatingProperties::mdPostRead()";
  rvcFixFloat(ep_fHealth, 100.0f, strOwner, "ep_fHealth");
  rvcFixFloat(ep_fFiringRangeClose, 50.0f, strOwner, "ep_fFiringRangeClose");
  rvcFixFloat(ep_fFiringRangeFar, 150.0f, strOwner, "ep_fFiringRangeFar");
  rvcFixFloat(ep_fWaitAfterFire, 3.0f, strOwner, "ep_fWaitAfterFire");
  rvcFixFloat(ep_fMaxPitch, 20.0f, strOwner, "ep_fMaxPitch");
  rvcFixFloat(ep_fViewAngle, 2.5f, strOwner, "ep_fViewAngle");
  rvcFixFloat(ep_fScanAngle, 60.0f, strOwner, "ep_fScanAngle");
  rvcFixFloat(ep_fRotationSpeed, 20.0f, strOwner, "ep_fRotationSpeed");
  CPuppetProperties::mdPostRead();
}

// Same scheme as the rotating record, with the shooting period in place of the wait, scan angle
// and rotation speed.
void CVQ1CannonStaticProperties::mdPostRead(void) {
  static const char strOwner[] = "CVQ1CannonStaticProperties::mdPostRead()";
  rvcFixFloat(ep_fHealth, 100.0f, strOwner, "ep_fHealth");
  rvcFixFloat(ep_fFiringRangeClose, 50.0f, strOwner, "ep_fFiringRangeClose");
  rvcFixFloat(ep_fFiringRangeFar, 150.0f, strOwner, "ep_fFiringRangeFar");
  rvcFixFloat(ep_fShootingPeriod, 5.0f, strOwner, "ep_fShootingPeriod");
  rvcFixFloat(ep_fMaxPitch, 20.0f, strOwner, "ep_fMaxPitch");
  rvcFixFloat(ep_fViewAngle, 2.5f, strOwner, "ep_fViewAngle");
  CPuppetProperties::mdPostRead();
}

namespace {

#define CRP(Member, strType) MD_MEMBER(CVQ1CannonRotatingProperties, Member, strType)
// Alias numbers need not be consecutive: 5 is not used here. ep_bActive is declared although
// mdPostRead has no check for it, since a BOOL has no non-finite value.
constexpr SDeclMember _admCannonRotatingProperties[] = {
  CRP(ep_fHealth, "FLOAT").Alias("1").Display("Cannon Health"),
  CRP(ep_fFiringRangeClose, "FLOAT").Alias("2").Display("Cannon Firing Close Range"),
  CRP(ep_fFiringRangeFar, "FLOAT").Alias("3").Display("Cannon Firing Far Range"),
  CRP(ep_fWaitAfterFire, "FLOAT").Alias("4").Display("Cannon Wait After Fire"),
  CRP(ep_fMaxPitch, "FLOAT").Alias("6").Display("Cannon Max Pitch"),
  CRP(ep_fViewAngle, "FLOAT").Alias("7").Display("Cannon View Angle"),
  CRP(ep_fScanAngle, "FLOAT").Alias("8").Display("Cannon Scanning Angle"),
  CRP(ep_fRotationSpeed, "FLOAT").Alias("9").Display("Cannon Rotation Speed"),
  CRP(ep_bActive, "BOOL").Alias("10").Display("Cannon Active"),
};
#undef CRP

#define CSP(Member, strType) MD_MEMBER(CVQ1CannonStaticProperties, Member, strType)
// The numbers are separate from the rotating table's: 4 is the shooting period here but the wait
// after fire there, and 8 is the active flag here but the scan angle there.
constexpr SDeclMember _admCannonStaticProperties[] = {
  CSP(ep_fHealth, "FLOAT").Alias("1").Display("Cannon Health"),
  CSP(ep_fFiringRangeClose, "FLOAT").Alias("2").Display("Cannon Firing Close Range"),
  CSP(ep_fFiringRangeFar, "FLOAT").Alias("3").Display("Cannon Firing Far Range"),
  CSP(ep_fShootingPeriod, "FLOAT").Alias("4").Display("Cannon Shooting Period"),
  CSP(ep_fMaxPitch, "FLOAT").Alias("6").Display("Cannon Max Pitch"),
  CSP(ep_fViewAngle, "FLOAT").Alias("7").Display("Cannon View Angle"),
  CSP(ep_bActive, "BOOL").Alias("8").Display("Cannon Active"),
};
#undef CSP

// Both records name their base by string, so the inherited members are not repeated in the tables
// above.
constexpr SDeclRecord _adrCannonProperties[] = {
  mdStruct<CVQ1CannonRotatingProperties>("CVQ1CannonRotatingProperties").Base("CPuppetProperties")
    .Display("VQ1 cannon rotating").Members(_admCannonRotatingProperties),
  mdStruct<CVQ1CannonStaticProperties>("CVQ1CannonStaticProperties").Base("CPuppetProperties")
    .Display("VQ1 cannon static").Members(_admCannonStaticProperties),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonProperties", _adrCannonProperties);
