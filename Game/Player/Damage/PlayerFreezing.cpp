// Cold areas freeze the player over time; a frozen player loses health at
// the parameters' rate, and warm (healing) areas and leaving thaw it.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/LevelLogic/Logic/Damagers/EnvironmentDamagerEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include <algorithm>
#include <cmath>

namespace {

BOOL BoxContains(const Box3f &box, const Vector3f &v) {
  return v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1 && v.z >= box.z0 && v.z <= box.z1;
}

enum EColdness { CD_WARM, CD_FREEZING };

// Freezing inside an area that does not heal; warm outside every area, and
// inside a healing one even where it overlaps a freezing one (a warm hut in
// the snow).
EColdness ColdnessAt(const Vector3f &vPoint) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return CD_WARM;
  EColdness cd = CD_WARM;
  for (INDEX i = 0; i < pwie->en_cenEnvironmentDamagers.Count(); i++) {
    CEnvironmentDamagerEntity *pen = pwie->en_cenEnvironmentDamagers[i];
    if (pen == nullptr) continue;
    QuatVect qvArea;
    pen->GetPlacement(qvArea);
    const Vector3f vLocal = qvArea.q.Conjugate().Rotate(vPoint - qvArea.v);
    if (!BoxContains(pen->en_boxEnvironment, vLocal)) continue;
    if (pen->en_bHealing) return CD_WARM;
    cd = CD_FREEZING;
  }
  return cd;
}

}  // namespace

void CPlayerPuppetEntity::StepFreezing(void) {
  const CPlayerPuppetParams *ppp = plrGetPlayerParams(en_pppPuppetParams);
  if (ppp == nullptr) return;
  Box3f boxBody;
  GetBoundingBox(boxBody);
  QuatVect qvPlayer;
  GetPlacement(qvPlayer);
  const Vector3f vPoint = qvPlayer.TransformPoint(boxBody.Center());

  const FLOAT fStep = prjGetTimeStep();
  if (ColdnessAt(vPoint) == CD_WARM) {
    if (ppp->ppp_fUnfrezeTime != 0.0f) en_fFreezingRatio -= fStep / ppp->ppp_fUnfrezeTime;
  } else if (en_fFreezingRatio < 1.0f && ppp->ppp_fFreezeTime != 0.0f) {
    en_fFreezingRatio += fStep / ppp->ppp_fFreezeTime;
  }
  const Time tmNow = prjGetCurrentTime();
  if (en_fFreezingRatio > 1.0f) en_tmFreezingDamageApply = tmNow;
  // Broken times must not leave the ratio undefined.
  en_fFreezingRatio = std::isnan(en_fFreezingRatio) ? 0.0f : std::clamp(en_fFreezingRatio, 0.0f, 1.0f);
  if (en_fFreezingRatio != 1.0f) return;

  const FLOAT fPerSecond = ppp->ppp_fFreezingDamagePerSec;
  FLOAT fPeriod = fPerSecond != 0.0f ? 1.0f / fPerSecond : 1.0f;
  // A rate read from a file that gives no usable period counts as one a second.
  if (!std::isfinite(fPeriod) || fPeriod <= 0.0f) fPeriod = 1.0f;
  const Time tmPeriod{(SQUAD)((double)fPeriod * (double)TIM_ONESECOND)};
  // Every period that passed gives its point, a long step several; never
  // more than the step's share of the rate, so a stale start does not land
  // a burst.
  const double dShare = std::isfinite(fStep) && fStep > 0.0f ? std::ceil((double)fStep / (double)fPeriod) : 0.0;
  const INDEX ctMost = (INDEX)std::min(dShare, 1000.0) + 1;
  for (INDEX i = 0; i < ctMost && tmNow - en_tmFreezingDamageApply > tmPeriod; i++) {
    en_tmFreezingDamageApply = en_tmFreezingDamageApply + tmPeriod;
    CDamage dmg;
    dmg.dmg_slAmount = 1;
    dmg.dmg_eType = DMT_COLD;
    OnReceiveDamage(dmg);
  }
}
