// One leg of a V: a fixed angle to the start-to-foe line for a while, then
// straight at the foe.
#include "Game/AI/Movers/Approach/ApproachPaths.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Project/Running/ProjectGame.h"
#include <cmath>

CDataType *CMCStaticRandomVDistance::mdGetDataType(void) const { return mdTypeOf<CMCStaticRandomVDistance>(); }

// The base class repairs its own fields first; this kind then repairs its directions, angles and
// durations, so MoveStep can use them without testing them again.
void CMCStaticRandomVDistance::mdPostRead(void) {
  static const char strOwner[] = "CMCStaticRandomVDistance::mdPostRead()";
  SMoveCharacter::mdPostRead();
  aiApproachFixDirections(mc_amdAllovedMovingDirections, strOwner);
  rvcFixFloat(mc_fMinAngle, 10.0f, strOwner, "mc_fMinAngle");
  rvcFixFloat(mc_fMaxAngle, 60.0f, strOwner, "mc_fMaxAngle");
  aiApproachFixZero({{&mc_fMinDuration, "mc_fMinDuration"}, {&mc_fMaxDuration, "mc_fMaxDuration"}}, strOwner);
}

CharacterMoverResult CMCStaticRandomVDistance::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;

  const Vector3f vS = mc_vStarted;
  const Vector3f vB = pbr->en_mcd.mcd_vBrain;
  const Vector3f vF = GetFoePosition();
  // One roll, mc_fRnd, sets the length of the leg here and its angle and side below, so the three
  // are tied together. Durations of 1 and 3 with a roll of 0.5 give a leg of 2 seconds.
  const FLOAT fDuration = mc_fMinDuration + (mc_fMaxDuration - mc_fMinDuration) * mc_fRnd;
  // Straight at the foe is the default, so a duration of zero skips the leg altogether.
  Vector3f vTarget = vF;
  if (timToSeconds(prjGetCurrentTime() - mc_tmStarted) < fDuration) {
    // The signs of the two angles are dropped, as the allowed directions choose the side: -20 and
    // 60 with a roll of 0.5 give 40 degrees.
    const FLOAT fMin = std::fabs(mc_fMinAngle), fMax = std::fabs(mc_fMaxAngle);
    const FLOAT fAngle = (fMin + (fMax - fMin) * mc_fRnd) * aiApproachSide(mc_amdAllovedMovingDirections, mc_fRnd) *
                         APPROACH_DEG_TO_RAD;
    // The leg keeps the direction it had at the start, relative to the
    // start-to-foe line.
    vTarget = vB + aiApproachTurn(aiNormalizeCapped(vF - vS), fAngle) * pen->GetMaxSpeed();
  }
  AdjustAltitude(vTarget);
  return MoveToPoint(vTarget, FALSE, TRUE);
}
