// The first-episode take-off and landing: straight up for a time on the
// "Air" mechanism, straight down on the "Ground" mechanism until the floor
// is touched.
#include "Game/AI/Movers/Air/AirMovers.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Project/Running/ProjectGame.h"

namespace {

// The share of its top speed the puppet climbs or sinks at. A puppet with
// no top speed goes at full tempo rather than dividing by it.
FLOAT VQ1VerticalTempo(CPuppetEntity *pen, FLOAT fVelocityOverride) {
  if (!(fVelocityOverride > 0.0f)) return 1.0f;
  const FLOAT fMaxSpeed = pen->GetMaxSpeed();
  return fMaxSpeed > 0.0f ? fVelocityOverride / fMaxSpeed : 1.0f;
}

void VQ1TakeMechanism(CPuppetEntity *pen, const char *strMechanism) {
  pen->SetCurrentMechanism(IDENT(strMechanism), pen->GetCollisionCategoryName(), 0);
}

// Last: a new state may replace the mover, this one with it.
void VQ1BackToDefaultState(CBrainEntity *pbr) { pbr->SetAIState(IDENT("Default")); }

}  // namespace

CDataType *CMCVQ1GroundToAir::mdGetDataType(void) const { return mdTypeOf<CMCVQ1GroundToAir>(); }
CDataType *CMCVQ1AirToGround::mdGetDataType(void) const { return mdTypeOf<CMCVQ1AirToGround>(); }

void CMCVQ1GroundToAir::mdPostRead(void) {
  static const char strOwner[] = "CMCVQ1GroundToAir::mdPostRead()";
  rvcFixFloat(mc_fVelocityOverride, -1.0f, strOwner, "mc_fVelocityOverride");
  rvcFixFloat(mc_fDuration, 1.0f, strOwner, "mc_fDuration");
  SMoveCharacter::mdPostRead();
}

void CMCVQ1AirToGround::mdPostRead(void) {
  static const char strOwner[] = "CMCVQ1AirToGround::mdPostRead()";
  rvcFixFloat(mc_fVelocityOverride, -1.0f, strOwner, "mc_fVelocityOverride");
  SMoveCharacter::mdPostRead();
}

FLOAT CMCVQ1GroundToAir::GetMovingPeriodOverride(FLOAT) { return VQ1_AIR_MOVER_PERIOD; }
FLOAT CMCVQ1AirToGround::GetMovingPeriodOverride(FLOAT) { return VQ1_AIR_MOVER_PERIOD; }

CharacterMoverResult CMCVQ1GroundToAir::FirstTimeExecuted(void) {
  SMoveCharacter::FirstTimeExecuted();
  if (CPuppetEntity *pen = GetPuppet()) {
    pen->en_maMoveAbilities |= MA_FLY;
    VQ1TakeMechanism(pen, "Air");
  }
  return CMR_OK;
}

CharacterMoverResult CMCVQ1GroundToAir::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;
  if (timToSeconds(prjGetCurrentTime() - mc_tmStarted) >= mc_fDuration) {
    pen->StopMoving();
    VQ1BackToDefaultState(pbr);
    return CMR_OK;
  }
  pen->SetDesiredTempo(Vector3f(0, VQ1VerticalTempo(pen, mc_fVelocityOverride), 0));
  return CMR_OK;
}

CharacterMoverResult CMCVQ1AirToGround::FirstTimeExecuted(void) {
  SMoveCharacter::FirstTimeExecuted();
  if (CPuppetEntity *pen = GetPuppet()) VQ1TakeMechanism(pen, "Ground");
  return CMR_OK;
}

CharacterMoverResult CMCVQ1AirToGround::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;
  if (pen->en_bLastTouchedFloor) {
    pen->StopMoving();
    pen->en_maMoveAbilities &= ~(ULONG)MA_FLY;
    VQ1BackToDefaultState(pbr);
    return CMR_OK;
  }
  pen->SetDesiredTempo(Vector3f(0, -VQ1VerticalTempo(pen, mc_fVelocityOverride), 0));
  return CMR_OK;
}
