// The larva at its charger: the pose it takes ("ToRecharging", then
// "Recharging" looping), the health it draws while a battery holds
// charge, and the way back ("FromRecharging", then "Idle").
#include "Game/PuppetKinds/FirstEpisode/RezorazLarva/RezorazLarvaPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/WorldObjects/FirstEpisode/LarvaChargerEntity.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr INDEX LARVA_BODY_CHANNEL = 1;
constexpr SQUAD LARVA_RECHARGE_PER_SECOND = 100;

// A new cloned state with the body channel emptied, then the animation on
// it; its length in seconds (0 without a model or for a length out of
// reason).
FLOAT LarvaPlayOnBody(CVQ1RezorazLarvaPuppetEntity *pen, const char *strAnimation, ULONG ulFlags, BOOL bNewState) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return 0.0f;
  const IDENT idAnimation(strAnimation);
  if (bNewState) {
    pmr->NewClonedAnimState(pen->en_fAnimLerpTime);
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, LARVA_BODY_CHANNEL);
  }
  pmr->AddAnimation(idAnimation, ulFlags, 1.0f, 1.0f, LARVA_BODY_CHANNEL);
  const FLOAT fLength = pmr->GetAnimLength(idAnimation);
  return std::isfinite(fLength) && fLength >= 0.0f && fLength <= 1e6f ? fLength : 0.0f;
}

}  // namespace

BOOL CVQ1RezorazLarvaPuppetEntity::ChargerHasCharge(void) {
  CVQ1RezorazLarvaChargerEntity *penCharger = en_henRecharger.Get();
  return penCharger != nullptr && penCharger->HasCharge();
}

void CVQ1RezorazLarvaPuppetEntity::StartRechargeTransition(void) {
  const FLOAT fLength = LarvaPlayOnBody(this, "ToRecharging", 2, TRUE);
  en_tmStartRechargePose = prjGetCurrentTime() + simSecondsToTime(fLength);
  en_tmMovementUpdate = LARVA_TIME_UNSET;
  en_bTransitioningToRechargePose = TRUE;
}

void CVQ1RezorazLarvaPuppetEntity::EnterRechargePose(void) {
  en_tmStartRechargePose = LARVA_TIME_UNSET;
  en_bTransitioningToRechargePose = FALSE;
  en_bRechargePose = TRUE;
  LarvaPlayOnBody(this, "Recharging", 1, FALSE);
  en_tmLastRechargeStart = prjGetCurrentTime();
}

void CVQ1RezorazLarvaPuppetEntity::UpdateRecharging(void) {
  if (!en_bRechargePose) return;
  const SLONG slMax = GetMaxHealth();
  if (!((DOUBLE)GetHealth() <= 0.95 * (DOUBLE)slMax && ChargerHasCharge())) {
    StopRecharging();
    return;
  }
  // Whole points only: the time of the remainder stays to be credited.
  const Time tmNow = prjGetCurrentTime();
  const SQUAD sqElapsed = (tmNow - en_tmLastRechargeStart).value;
  if (sqElapsed <= 0) return;
  const SQUAD sqPoints = (SQUAD)(((__int128)sqElapsed * LARVA_RECHARGE_PER_SECOND) >> 32);
  if (sqPoints <= 0) return;
  const SQUAD sqHealth = std::min((SQUAD)slMax, (SQUAD)GetHealth() + sqPoints);
  en_slHealth.Set((SLONG)sqHealth);
  en_tmLastRechargeStart += Time{(SQUAD)(((__int128)sqPoints << 32) / LARVA_RECHARGE_PER_SECOND)};
}

void CVQ1RezorazLarvaPuppetEntity::StopRecharging(void) {
  en_bRechargePose = FALSE;
  const FLOAT fLength = LarvaPlayOnBody(this, "FromRecharging", 2, TRUE);
  en_tmStopRechargePose = prjGetCurrentTime() + simSecondsToTime(fLength);
}

void CVQ1RezorazLarvaPuppetEntity::LeaveRechargePose(void) {
  en_tmStopRechargePose = LARVA_TIME_UNSET;
  LarvaPlayOnBody(this, "Idle", 1, FALSE);
  en_tmMovementUpdate = prjGetCurrentTime();
  en_bMovingTowardsCharger = FALSE;
}
