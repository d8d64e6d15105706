/*
 * Keeps a character circling its foe by aiming each step a little further round an orbit. The
 * orbit's radius lies between two ranges, taken from the tactic settings or from the brain's
 * current area. The side is kept in mc_bCircleRight: the first execution sets it up, and both a
 * timer in MoveStep and wall hits flip it. FirstTimeExecuted must run before MoveStep, because it
 * starts that timer and draws its first random wait.
 */
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Game/AI/Movers/MoverParams.h"
#include "Game/AI/Movers/MoverDebug.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <cmath>

CDataType *CMCCircleAroundFoe::mdGetDataType(void) const { return mdTypeOf<CMCCircleAroundFoe>(); }

// A tactic has no area to measure, so its mover supplies the two ranges itself. For other reasons
// they come from the brain's selection data, and without a brain both are zero.
void aiMoverAreaRange(SMoveCharacter *pmc, FLOAT fTacticInner, FLOAT fTacticOuter, FLOAT &fInner, FLOAT &fOuter) {
  CBrainEntity *pbr = pmc->GetBrain();
  if (pbr != nullptr && pbr->en_mrMoverReason == MR_TACTIC) {
    fInner = fTacticInner;
    fOuter = fTacticOuter;
    return;
  }
  fInner = pbr != nullptr ? aiFiniteOrZero(pbr->en_asd.asd_fInnerAreaDistance) : 0.0f;
  fOuter = pbr != nullptr ? aiFiniteOrZero(pbr->en_asd.asd_fAreaDistance) : 0.0f;
}

void CMCCircleAroundFoe::mdPostRead(void) {
  static const char strOwner[] = "CMCCircleAroundFoe::mdPostRead()";
  SMoveCharacter::mdPostRead();
  rvcFixFloat(mc_fInnerRange, 0.0f, strOwner, "mc_fInnerRange");
  rvcFixFloat(mc_fOuterRange, 0.0f, strOwner, "mc_fOuterRange");
  rvcFixFloat(en_fChangeDirectionTimeMin, 0.0f, strOwner, "en_fChangeDirectionTimeMin");
  rvcFixFloat(en_fChangeDirectionTimeMax, 0.0f, strOwner, "en_fChangeDirectionTimeMax");
  rvcFixFloat(mc_fCirclingRnd, 0.0f, strOwner, "mc_fCirclingRnd");
  rvcFixEnum(en_icdInitialDirection, ICD_RANDOM, ICD_LAST, ICD_RANDOM, strOwner, "en_icdInitialDirection");
}

CharacterMoverResult CMCCircleAroundFoe::FirstTimeExecuted(void) {
  SMoveCharacter::FirstTimeExecuted();
  switch (en_icdInitialDirection) {
    case ICD_RANDOM: mc_bCircleRight = mthRndF() > 0.5f; break;
    case ICD_LEFT: mc_bCircleRight = FALSE; break;
    case ICD_RIGHT: mc_bCircleRight = TRUE; break;
    // ICD_NOT_ALTERED ends up here and keeps the side the mover already had.
    default: break;
  }
  mc_tmLastDirectionChange = prjGetCurrentTime();
  mc_fCirclingRnd = mthRndF();
  return CMR_OK;
}

BOOL CMCCircleAroundFoe::OnWallHit(void) {
  const Time tmNow = prjGetCurrentTime();
  // Hits less than a second apart count as one, and each hit restarts that second. After a quiet
  // spell, hits at 5.0, 5.6 and 6.2 flip the side once, so scraping along a wall does not make the
  // character jitter.
  if (timToSeconds(tmNow - mc_tmLastWallHitTime) > 1.0f) mc_bCircleRight = !mc_bCircleRight;
  mc_tmLastWallHitTime = tmNow;
  return FALSE;
}

CharacterMoverResult CMCCircleAroundFoe::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;
  // Both times must be above zero for timed flips. With 2 and 6, a roll of 0.25 waits 3 seconds
  // before the flip and a new roll.
  if (en_fChangeDirectionTimeMin > 0.0f && en_fChangeDirectionTimeMax > 0.0f) {
    const FLOAT fWait =
      en_fChangeDirectionTimeMin + (en_fChangeDirectionTimeMax - en_fChangeDirectionTimeMin) * mc_fCirclingRnd;
    const Time tmNow = prjGetCurrentTime();
    if (timToSeconds(tmNow - mc_tmLastDirectionChange) > fWait) {
      mc_fCirclingRnd = mthRndF();
      mc_tmLastDirectionChange = tmNow;
      mc_bCircleRight = !mc_bCircleRight;
    }
  }
  const FLOAT fSide = mc_bCircleRight ? 1.0f : -1.0f;
  const FLOAT fCore = aiCircleAroundFoeCoreRatio();
  // The core is centred in the range. A core ratio of 0.5 gives 0.25 to 0.75, so with ranges of 10
  // and 20 and an en_fRnd of 0.5 the radius is 15.
  const FLOAT fLo = 0.5f - fCore / 2.0f, fHi = 0.5f + fCore / 2.0f;
  const FLOAT fRatio = fLo + (fHi - fLo) * pen->en_fRnd;
  FLOAT fInner = 0.0f, fOuter = 0.0f;
  aiMoverAreaRange(this, mc_fInnerRange, mc_fOuterRange, fInner, fOuter);
  const FLOAT fRadius = fInner + (fOuter - fInner) * fRatio;
  const FLOAT fStep = aiFiniteOrZero(pen->GetMaxSpeed() * pbr->en_mcd.mcd_fMovePeriod);
  // An orbit of no radius has no angle to turn by.
  const FLOAT fAngle = fRadius > 0.0f ? aiFiniteOrZero(-(fStep / fRadius) * fSide) : 0.0f;
  const Vector3f vBrain = pbr->en_mcd.mcd_vBrain;
  const Vector3f vFoe = GetFoePosition();
  {
    static const char *const astrNames[] = {"inner core", "outer core", "desired range"};
    const FLOAT afRadii[] = {fInner + (fOuter - fInner) * fLo, fInner + (fOuter - fInner) * fHi, fRadius};
    aiShowMoverRanges(this, vFoe, astrNames, afRadii, 3);
  }
  // The foe-to-character direction, stretched to the radius and turned by step over radius: a step
  // of 3 on a radius of 15 is 0.2 radians.
  const Vector3f v = -aiNormalizeCapped(vFoe - vBrain) * fRadius;
  const FLOAT fCos = std::cos(fAngle), fSin = std::sin(fAngle);
  const Vector3f vRotated(v.x * fCos - v.z * fSin, v.y, v.x * fSin + v.z * fCos);
  const Vector3f vOrbit = vFoe + vRotated;
  const Vector3f vDir = aiNormalizeCapped(vOrbit - vBrain);
  // Goes at most one step towards the orbit point, so a character far off the orbit closes in
  // gradually.
  Vector3f vTarget(vBrain.x + vDir.x * fStep, vFoe.y, vBrain.z + vDir.z * fStep);
  AdjustAltitude(vTarget);
  return MoveToPoint(vTarget, FALSE, TRUE);
}
