// The first-episode strafe: towards the foe turned by an angle that dies
// away with time and as the foe comes within a share of the start distance.
#include "Game/AI/Movers/Approach/ApproachPaths.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include <algorithm>
#include <cmath>

CDataType *CMCVQ1DampAngleStrife::mdGetDataType(void) const { return mdTypeOf<CMCVQ1DampAngleStrife>(); }

void CMCVQ1DampAngleStrife::mdPostRead(void) {
  static const char strOwner[] = "CMCVQ1DampAngleStrife::mdPostRead()";
  SMoveCharacter::mdPostRead();
  aiApproachFixZero({{&mc_fMinAngle, "mc_fMinAngle"},
                     {&mc_fMaxAngle, "mc_fMaxAngle"},
                     {&mc_fTimeDamp, "mc_fTimeDamp"},
                     {&mc_fDampFactor, "mc_fDampFactor"},
                     {&mc_fInitialDistance, "mc_fInitialDistance"}},
                    strOwner);
}

CharacterMoverResult CMCVQ1DampAngleStrife::FirstTimeExecuted(void) {
  SMoveCharacter::FirstTimeExecuted();
  mc_fInitialDistance = Length(GetFoePosition() - mc_vStarted);
  return CMR_OK;
}

CharacterMoverResult CMCVQ1DampAngleStrife::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;
  FLOAT afRnd[3];
  aiApproachTableRandoms(mc_fRnd, afRnd);

  // 1 at the start distance, 0 once the foe is within the damp factor's
  // share of it.
  FLOAT fDistanceDamp = 1.0f;
  if (mc_fDampFactor > 0.0f) {
    const FLOAT fSpan = (1.0f - mc_fDampFactor) * mc_fInitialDistance;
    const FLOAT fLeft = std::min(mc_fInitialDistance,
                                 std::max(0.0f, pbr->en_asd.asd_fFoeDistance - mc_fInitialDistance * mc_fDampFactor));
    // No span to damp over: the angle is gone.
    fDistanceDamp = fSpan > 0.0f ? fLeft / fSpan : 0.0f;
  }
  FLOAT fTimeDamp = 1.0f;
  if (mc_fTimeDamp > 0.0f) {
    fTimeDamp = 1.0f - std::min(timToSeconds(prjGetCurrentTime() - mc_tmStarted) / mc_fTimeDamp, 1.0f);
  }
  const FLOAT fSign = aiApproachAngleSign(mc_fMinAngle, mc_fMaxAngle, afRnd[0]);
  const FLOAT fMin = std::fabs(mc_fMinAngle), fMax = std::fabs(mc_fMaxAngle);
  const FLOAT fAngle = (fMin + (fMax - fMin) * afRnd[1]) * fSign * APPROACH_DEG_TO_RAD * fTimeDamp * fDistanceDamp;

  QuatVect qvPuppet;
  pen->GetPlacement(qvPuppet);
  Vector3f vTarget = qvPuppet.v + aiApproachTurnInFrame(qvPuppet.q, GetFoePosition() - qvPuppet.v, fAngle);
  AdjustAltitude(vTarget);
  return MoveToPoint(vTarget, FALSE, TRUE);
}
