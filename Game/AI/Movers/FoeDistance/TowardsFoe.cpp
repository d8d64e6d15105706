/*
 * Runs the puppet at the foe's position, adjusted for altitude, after the shared prologue has
 * passed.
 */
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/BehaviorEnums.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

CDataType *CMCTowardsFoe::mdGetDataType(void) const { return mdTypeOf<CMCTowardsFoe>(); }

CharacterMoverResult CMCTowardsFoe::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;
  Vector3f vTarget = GetFoePosition();
  AdjustAltitude(vTarget);
  // A walker that cannot swim waits on the shore.
  CPuppetEntity *penFoe = GetFoePuppet();
  if (penFoe != nullptr) {
    const INDEX dcFoe = penFoe->GetMedium();
    // The media must differ, so a puppet already in the water goes on even without MA_SWIM.
    if (dcFoe == DC_WATER && dcFoe != pen->GetMedium() && !(pen->en_maMoveAbilities & MA_SWIM)) {
      pen->StopMoving();
      return CMR_OK;
    }
  }
  // MoveToPoint's result is handed on, so the caller learns when the straight way fails.
  return MoveToPoint(vTarget, FALSE, pbr->en_mcd.mcd_bFoeSeenOnLastTest);
}
