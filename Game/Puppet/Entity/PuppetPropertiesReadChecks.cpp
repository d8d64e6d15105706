// The placed puppet's record: freeing what it owns and the checks after a read.
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"

// The reflection made these (reading, copying), so it frees them.
CPuppetProperties::~CPuppetProperties() {
  // Both members are raw pointers that nothing releases by itself; the type passed along tells the
  // reflection what kind of object it is deleting.
  mdDeleteObject(mdTypeOf<CAIMomentHandler>(), ep_hmhMomentHandler);
  mdDeleteObject(mdTypeOf<CCharacterMounts>(), ep_hcpInstanceMounts);
}

// Both ends of an enumeration's range are accepted: a sensitivity of 10 (TS_DEAF) stays, while 11
// or -1 becomes TS_STANDARD.
void CPuppetProperties::mdPostRead(void) {
  static const char strOwner[] = "CPuppetProperties::mdPostRead()";
  rvcFixEnum(ep_tsDefaultThreatSensitivity, TS_INVALID, TS_DEAF, TS_STANDARD, strOwner,
             "ep_tsDefaultThreatSensitivity");
  rvcFixEnum(ep_bcBarrierCollision, BC_BLOCKED_BY_BARRIER, BC_BLOCKED_BY_CUSTOM_BARRIER, BC_BLOCKED_BY_BARRIER,
             strOwner, "ep_bcBarrierCollision");
  // These defaults repeat the member initialisers in the header, so the two places must change
  // together, or a repaired record would differ from a fresh one.
  const struct {
    FLOAT *pf;
    FLOAT fDefault;
    const char *strName;
  } aFloats[] = {
    {&ep_fStretch, 1.0f, "ep_fStretch"},
    {&ep_fAllowedMovingRange, -1.0f, "ep_fAllowedMovingRange"},
    {&ep_fPatrolSpeedMultiplier, 0.35f, "ep_fPatrolSpeedMultiplier"},
    {&ep_fPatrolRotateSpeedMultiplier, 1.0f, "ep_fPatrolRotateSpeedMultiplier"},
    {&ep_fPatrolThrustAddingAngle, 180.0f, "ep_fPatrolThrustAddingAngle"},
    {&ep_fFOVInstanceOverride, -1.0f, "ep_fFOVInstanceOverride"},
    {&ep_fInstanceSenseRange, -1.0f, "ep_fInstanceSenseRange"},
    {&ep_fFlockingRange, -1.0f, "ep_fFlockingRange"},
    {&ep_fFlockingCacheTime, -1.0f, "ep_fFlockingCacheTime"},
    {&ep_fGiveUpTime, 30.0f, "ep_fGiveUpTime"},
    {&ep_fReflexMin, 0.0f, "ep_fReflexMin"},
    {&ep_fReflexMax, 0.0f, "ep_fReflexMax"},
  };
  // Only NaN and the infinities are replaced. A finite value is not checked for range, so the -1.0
  // that several members start with passes unchanged.
  for (const auto &f : aFloats) rvcFixFloat(*f.pf, f.fDefault, strOwner, f.strName);
  // The base class check runs last, when the members above already hold usable values.
  SBaseProperties::mdPostRead();
}
