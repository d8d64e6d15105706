// The curved approach: it leaves at an angle to the foe and straightens out
// as the mover's auto-off time and distance run out.
#include "Game/AI/Movers/Approach/ApproachPaths.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Project/Running/ProjectGame.h"

CDataType *CMCMellon::mdGetDataType(void) const { return mdTypeOf<CMCMellon>(); }

void CMCMellon::mdPostRead(void) {
  static const char strOwner[] = "CMCMellon::mdPostRead()";
  SMoveCharacter::mdPostRead();
  aiApproachFixDirections(mc_amdAllovedMovingDirections, strOwner);
  rvcFixFloat(mc_fMinAngle, 10.0f, strOwner, "mc_fMinAngle");
  rvcFixFloat(mc_fMaxAngle, 60.0f, strOwner, "mc_fMaxAngle");
}

CharacterMoverResult CMCMellon::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;

  const Vector3f vS = mc_vStarted;
  const Vector3f vB = pbr->en_mcd.mcd_vBrain;
  const Vector3f vF = GetFoePosition();
  const Vector3f vAxis = aiNormalizeCapped(vF - vS);
  const FLOAT fAxis = Length(vF - vS);
  const Vector3f vToFoe = aiNormalizeCapped(vF - vB);

  // The auto-off settings shape the curve as well as end the mover.
  FLOAT fDistanceFade = 1.0f;
  // A start on the foe has no way to fade over.
  if (mc_bFadeOutOnDistance && mc_fAutoOffDistance > 0.0f && fAxis > 0.0f) {
    fDistanceFade = 1.0f - aiApproachClamp01((Dot(vAxis, vB - vS) - mc_fAutoOffDistance) / fAxis);
  }
  FLOAT fTimeFade = 1.0f;
  if (mc_bFadeOutOnTimer && mc_fAutoOffTime > 0.0f) {
    fTimeFade = 1.0f - aiApproachClamp01(timToSeconds(prjGetCurrentTime() - mc_tmStarted) / mc_fAutoOffTime);
  }
  const FLOAT fDegrees = (mc_fMinAngle + (mc_fMaxAngle - mc_fMinAngle) * mc_fRnd) * fTimeFade * fDistanceFade;
  const FLOAT fAngle = fDegrees * aiApproachSide(mc_amdAllovedMovingDirections, mc_fRnd) * APPROACH_DEG_TO_RAD;

  // One second of running, not one period.
  Vector3f vTarget = vB + aiApproachTurn(vToFoe, fAngle) * pen->GetMaxSpeed();
  AdjustAltitude(vTarget);
  return MoveToPoint(vTarget, FALSE, TRUE);
}
