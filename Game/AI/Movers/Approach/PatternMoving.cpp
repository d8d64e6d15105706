// The weave: the angle to the foe follows curves over the phase of a period
// and is scaled by a curve over how far in the character is.
#include "Game/AI/Movers/Approach/ApproachPaths.h"
#include "Game/AI/Movers/MoverParams.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Curves/Graph.h"
#include <algorithm>
#include <cmath>

namespace {

FLOAT CurveAt(CGraph *pgr, FLOAT fX) { return aiFiniteOrZero(pgr->Evaluate(fX)); }

}  // namespace

CDataType *CMCPatternMoving::mdGetDataType(void) const { return mdTypeOf<CMCPatternMoving>(); }

CMCPatternMoving::~CMCPatternMoving() {
  for (CGraph **ppgr : {&pm_pgrHAngleMin, &pm_pgrHAngleMax, &pm_pgrPatternMultiplier}) {
    grDeleteGraph(*ppgr);
    *ppgr = nullptr;
  }
}

void CMCPatternMoving::mdPostRead(void) {
  static const char strOwner[] = "CMCPatternMoving::mdPostRead()";
  SMoveCharacter::mdPostRead();
  aiApproachFixZero({{&pm_fPatternPeriodMin, "pm_fPatternPeriodMin"}, {&pm_fPatternPeriodMax, "pm_fPatternPeriodMax"}},
                    strOwner);
}

CharacterMoverResult CMCPatternMoving::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;

  const Vector3f vS = mc_vStarted;
  const Vector3f vB = pbr->en_mcd.mcd_vBrain;
  const Vector3f vF = GetFoePosition();
  const FLOAT fPuppetRnd = aiApproachPuppetRnd(pen);

  const FLOAT fPeriod = pm_fPatternPeriodMin + (pm_fPatternPeriodMax - pm_fPatternPeriodMin) * fPuppetRnd;
  FLOAT fPhase = 0.0f;
  // A period of no length has no phase to run through.
  if (fPeriod > 0.0f) {
    const DOUBLE dSeconds = timToSeconds(prjGetCurrentTime() - mc_tmStarted);
    fPhase = (FLOAT)(std::fmod(dSeconds, (DOUBLE)fPeriod) / fPeriod);
    if (fPhase < 0.0f) fPhase += 1.0f;
    if (!(fPhase < 1.0f)) fPhase = 0.0f;
  }

  FLOAT fDegrees = 0.0f;
  if (pm_pgrHAngleMin != nullptr && pm_pgrHAngleMax != nullptr) {
    const FLOAT fMin = CurveAt(pm_pgrHAngleMin, fPhase);
    fDegrees = fMin + (CurveAt(pm_pgrHAngleMax, fPhase) - fMin) * fPuppetRnd;
  } else if (pm_pgrHAngleMin != nullptr) {
    fDegrees = CurveAt(pm_pgrHAngleMin, fPhase);
  } else if (pm_pgrHAngleMax != nullptr) {
    fDegrees = CurveAt(pm_pgrHAngleMax, fPhase);
  }
  if (pm_pgrPatternMultiplier != nullptr) {
    FLOAT fRatio = aiFiniteOrZero(pbr->en_asd.asd_fAreaRatio);
    if (pbr->en_mrMoverReason == MR_TACTIC) {
      // A tactic has no area: the share of the start distance still to go.
      const Vector3f vToFoe = vF - vB;
      const FLOAT fLeft = std::sqrt(vToFoe.x * vToFoe.x + vToFoe.z * vToFoe.z);
      fRatio = aiApproachClamp01(fLeft * std::min(1.0f / Length(vS - vF), 3e38f));
    }
    fDegrees *= CurveAt(pm_pgrPatternMultiplier, fRatio);
  }

  const Vector3f vDir = aiNormalizeCapped(Vector3f(vF.x - vB.x, 0.0f, vF.z - vB.z));
  // This kind turns the other way round.
  const Vector3f vTurned = aiApproachTurn(vDir, -fDegrees * APPROACH_DEG_TO_RAD);
  const FLOAT fStep = std::max(pen->GetMaxSpeed(), 0.1f) * std::max(pbr->en_mcd.mcd_fMovePeriod, 0.1f);
  Vector3f vTarget = vB + vTurned * fStep;
  AdjustAltitude(vTarget);
  return MoveToPoint(vTarget, FALSE, TRUE);
}
