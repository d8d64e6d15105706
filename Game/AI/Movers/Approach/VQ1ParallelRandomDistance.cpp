// The first-episode parallel run: keeps a random side distance from the
// start-to-foe line, running parallel to it, and rushes in once the foe is
// that near.
#include "Game/AI/Movers/Approach/ApproachPaths.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>
#include <cmath>

CDataType *CMCVQ1ParallelRandomDistance::mdGetDataType(void) const {
  return mdTypeOf<CMCVQ1ParallelRandomDistance>();
}

void CMCVQ1ParallelRandomDistance::mdPostRead(void) {
  static const char strOwner[] = "CMCVQ1ParallelRandomDistance::mdPostRead()";
  SMoveCharacter::mdPostRead();
  aiApproachFixZero({{&mc_fMinDistance, "mc_fMinDistance"},
                     {&mc_fMaxDistance, "mc_fMaxDistance"},
                     {&mc_fMinAngle, "mc_fMinAngle"},
                     {&mc_fMaxAngle, "mc_fMaxAngle"},
                     {&mc_fInitialDistance, "mc_fInitialDistance"}},
                    strOwner);
}

CharacterMoverResult CMCVQ1ParallelRandomDistance::FirstTimeExecuted(void) {
  SMoveCharacter::FirstTimeExecuted();
  mc_fInitialDistance = Length(GetFoePosition() - mc_vStarted);
  return CMR_OK;
}

CharacterMoverResult CMCVQ1ParallelRandomDistance::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;

  QuatVect qvPuppet;
  pen->GetPlacement(qvPuppet);
  const Vector3f vP = qvPuppet.v;
  const Vector3f vS = mc_vStarted;
  const Vector3f vF = GetFoePosition();
  const Vector3f vLine = vS - vF;
  // The floor keeps the division below away from zero when the character started right on the foe.
  const FLOAT fLine = std::max(Length(vLine), 0.1f);
  // Projects the puppet onto the line to get its side distance. With the foe at the origin, a
  // start at x 10 and the puppet at x 6, z 3, the factor is 60 / 100, the nearest point is x 6 and
  // fOffLine is 3.
  const Vector3f vOnLine = vF + vLine * (Dot(vP - vF, vLine) / (fLine * fLine));
  const FLOAT fOffLine = Length(vP - vOnLine);

  FLOAT afRnd[3];
  aiApproachTableRandoms(mc_fRnd, afRnd);
  const FLOAT fDesired = mc_fMinDistance + (mc_fMaxDistance - mc_fMinDistance) * afRnd[0];
  const FLOAT fSign = aiApproachAngleSign(mc_fMinAngle, mc_fMaxAngle, afRnd[1]);
  // The signed settings have already chosen the side, so just their sizes bound the angle.
  const FLOAT fMin = std::fabs(mc_fMinAngle), fMax = std::fabs(mc_fMaxAngle);
  const FLOAT fAngle = (fMin + afRnd[2] * (fMax - fMin)) * fSign * APPROACH_DEG_TO_RAD;

  // Speed and turn rate come from a legged puppet's parameters. Without them the mover asks to be
  // replaced, and the brain's MovingStep drops it.
  CLeggedPuppetEntity *penLegged = dynamic_cast<CLeggedPuppetEntity *>(pen);
  const CLPEnvironmentParams *pep = penLegged != nullptr ? penLegged->GetEnvironmentParams() : nullptr;
  if (CODEGUARD_CHECK(pep == nullptr)) return CMR_REPLACE_ME;
  const FLOAT fPuppetRnd = aiApproachPuppetRnd(pen);
  const FLOAT fSpeed = pep->pep_fSpeedMin + (pep->pep_fSpeedMax - pep->pep_fSpeedMin) * fPuppetRnd;
  // Speed and turn rate share one roll. A speed of 8 with a rate of 240 makes the allowance below
  // 8 * 180 / 240 = 6.
  const FLOAT fRotation =
    pep->pep_fMovingRotationMin + (pep->pep_fMovingRotationMax - pep->pep_fMovingRotationMin) * fPuppetRnd;
  // The distance run while turning half a circle; a puppet that cannot turn
  // gets the least allowance.
  const FLOAT fAllowance = fRotation > 0.0f ? std::max(2.0f, fSpeed * 180.0f / fRotation) : 2.0f;

  // Running straight in is the default, and it stands once the foe is nearer than the desired side
  // distance.
  Vector3f vDelta = vF - vP;
  if (Length(vP - vF) >= fDesired) {
    // The turn weakens away from the line: 30 degrees at a side distance of 5 become 6. The floor
    // of 1 keeps a puppet on the line from turning by more than fAngle.
    const FLOAT fTurn = fAngle / std::max(fOffLine, 1.0f);
    // With a desired distance of 5 and an allowance of 6, the puppet turns outwards below 5, runs
    // parallel from 5 to 11 and turns back beyond 11. Without that band it would swing between the
    // two turns.
    if (fDesired > fOffLine) {
      vDelta = aiApproachTurnInFrame(qvPuppet.q, vDelta, fTurn);  // too near the line
    } else if (fOffLine > fDesired + fAllowance) {
      vDelta = aiApproachTurnInFrame(qvPuppet.q, vDelta, -fTurn);  // too far from it
    } else {
      vDelta = vF - vS;
    }
  }
  Vector3f vTarget = vP + vDelta;
  AdjustAltitude(vTarget);
  return MoveToPoint(vTarget, FALSE, TRUE);
}
