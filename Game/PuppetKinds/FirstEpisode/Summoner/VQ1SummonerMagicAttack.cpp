/*
 * Works out the timing and the throw of the summoner's magic attack without moving anything
 * itself. The launch point goes into vq1PlanSummoning, which draws a creature and a target and has
 * vq1GetBallisticVelocity find the speed that joins the two points. The results go back through
 * the caller's structure, and no state is kept here.
 */
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerMagicAttack.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Base/Text/Ident.h"
#include <algorithm>
#include <cmath>
#include <numbers>

BOOL vq1PlayMagicAttackSound(CModelConfiguration *pmc, CSoundSource *pssAttack) {
  return sndPlaySchemeSound(pmc, IDENT::FromString("Fire"), pssAttack);
}

// A 3 s animation gives 1.1 s; one shorter than the lead gives a negative number.
FLOAT vq1GetNextAttackDelay(FLOAT fMagicAttackLength) { return fMagicAttackLength - VQ1SUMMONER_ATTACK_LEAD; }

Vector3f vq1GetLaunchPoint(const QuatVect &qvSummoner, FLOAT fModelScale) {
  return qvSummoner.TransformPoint(VQ1SUMMONER_LAUNCH_POINT * fModelScale);
}

// A uniform index below the count.
static INDEX RandomIndex(INDEX ct) { return std::min((INDEX)(mthRndF() * (FLOAT)ct), ct - 1); }

BOOL vq1PlanSummoning(SVQ1Summoning &sum, const CStaticStackArray<Handle<CEntityProperties>> &ahepTemplates,
                      const CStaticStackArray<SVQ1SummonSpawnPoint> &asspPoints, const Vector3f &vLaunch,
                      FLOAT fGravity) {
  // Tested before any draw, because RandomIndex of an empty list would give -1.
  if (ahepTemplates.Count() == 0 || asspPoints.Count() == 0) return FALSE;
  sum.sum_hepCreature = ahepTemplates[RandomIndex(ahepTemplates.Count())];
  const SVQ1SummonSpawnPoint &ssp = asspPoints[RandomIndex(asspPoints.Count())];
  // Uniform in distance, not in area, so targets crowd towards the centre: half of them fall
  // within half the radius.
  const FLOAT fDistance = mthRndF() * ssp.ssp_fRadius;
  const FLOAT fAngle = mthRndF() * 2.0f * std::numbers::pi_v<FLOAT>;
  sum.sum_vTarget = ssp.ssp_vPosition + Vector3f(std::cos(fAngle) * fDistance, 0.05f, std::sin(fAngle) * fDistance);
  sum.sum_vLaunch = vLaunch;
  sum.sum_fElevation = 25.0f + mthRndF() * 10.0f;
  vq1GetBallisticVelocity(sum.sum_vVelocity, vLaunch, sum.sum_vTarget, sum.sum_fElevation, fGravity);
  return TRUE;
}

BOOL vq1GetBallisticVelocity(Vector3f &vVelocity, const Vector3f &vLaunch, const Vector3f &vTarget,
                             FLOAT fElevationDegrees, FLOAT fGravity) {
  vVelocity = Vector3f(0, 0, 0);
  const Vector3f vDelta = vTarget - vLaunch;
  const Vector3f vFlat(vDelta.x, 0.0f, vDelta.z);
  const FLOAT fDistance = Length(vFlat);
  const FLOAT fElevation = fElevationDegrees * std::numbers::pi_v<FLOAT> / 180.0f;
  const FLOAT fCos = std::cos(fElevation), fSin = std::sin(fElevation);
  // Rising by d·tan(e) on the straight line, the path falls g·d²/(2v²cos²e)
  // below it: the drop must equal that rise minus the height to climb.
  const FLOAT fDrop = fDistance * fSin / fCos - vDelta.y;
  // Written as negated comparisons so that NaN fails as well.
  if (!(fDistance > 1e-4f) || !(fDrop > 0.0f) || !(fGravity > 0.0f) || !(fCos > 1e-4f)) return FALSE;
  // With gravity 10, a level target 10 away and 45 degrees, the drop is 10 and the speed 10.
  const FLOAT fSpeed = std::sqrt(fGravity * fDistance * fDistance / (2.0f * fCos * fCos * fDrop));
  if (!std::isfinite(fSpeed)) return FALSE;
  vVelocity = (vFlat / fDistance) * (fSpeed * fCos) + Vector3f(0.0f, fSpeed * fSin, 0.0f);
  return TRUE;
}
