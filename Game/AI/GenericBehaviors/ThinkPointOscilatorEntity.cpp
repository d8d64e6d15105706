/*
 * Keeps a brain thinking by means of two thinks that schedule each other. ExecuteBehavior works
 * out when the next think point is due and schedules CallThinkPoint, which schedules
 * ExecuteBehavior again and then calls the brain's ThinkPoint. The due time counts from the
 * brain's last action, and the period comes from a forced delay, the idle range or, with a foe and
 * a current area, the area's own settings. If the loop stops for want of a brain, puppet or
 * behaviour, Restart or RestartAfterAreaChange sets it going again.
 */
#include "Game/AI/GenericBehaviors/ThinkPointOscilatorEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <algorithm>
#include <cmath>

namespace {

// Periods beyond this many seconds are held there: the due time must stay
// a time.
constexpr DOUBLE OSC_MAX_PERIOD_SECONDS = 1e6;

// The period without a foe: a random idle period, or the behaviour's own.
FLOAT IdlePeriod(const CCharacterBehavior &cb) {
  // These bounds hold only without global parameters. A random value of 0.5 then gives 5 + 15 *
  // 0.5 = 12.5 seconds.
  FLOAT fMin = 5.0f, fMax = 20.0f;
  if (const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams()) {
    fMin = pggp->ggp_fMinIdlePeriod;
    fMax = pggp->ggp_fMaxIdlePeriod;
  }
  FLOAT fPeriod = fMin + (fMax - fMin) * mthRndF();
  // An override of 0 counts and makes the think point due at once; only a negative one leaves the
  // random period in force.
  if (cb.cb_fNHFThinkPointOverride >= 0.0f) fPeriod = cb.cb_fNHFThinkPointOverride;
  return fPeriod;
}

// Seconds as time units, to the nearest unit.
Time PeriodAsTime(FLOAT fSeconds) {
  // A period that is no finite number counts as 0.
  const DOUBLE dSeconds = std::isfinite(fSeconds) ? (DOUBLE)fSeconds : 0.0;
  // Clamping before the conversion keeps llround's result within the integer's range even for a
  // huge period.
  const DOUBLE dClamped = std::clamp(dSeconds, -OSC_MAX_PERIOD_SECONDS, OSC_MAX_PERIOD_SECONDS);
  return Time{(SQUAD)std::llround(dClamped * (DOUBLE)TIM_ONESECOND)};
}

}  // namespace

FLOAT aiThinkFrequencyMultiplier(void) {
  const CGameInfoEntity *pgi = wldGetGameInfo();
  const FLOAT fMultiplier = pgi != nullptr ? pgi->en_dpDifficulty.dif_fThinkFrequencyMultiplier : 1.0f;
  // ExecuteBehavior divides by this value, so zero, negative, infinite and NaN multipliers all
  // become 1.
  return fMultiplier > 0.0f && std::isfinite(fMultiplier) ? fMultiplier : 1.0f;
}

CDataType *CThinkPointOscilatorProperties::mdGetDataType(void) const {
  return mdTypeOf<CThinkPointOscilatorProperties>();
}
CDataType *CThinkPointOscilatorEntity::mdGetDataType(void) const { return mdTypeOf<CThinkPointOscilatorEntity>(); }

void CThinkPointOscilatorEntity::OnCreate(CEntityProperties *pep) {
  CBehaviorEntity::OnCreate(pep);
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CThinkPointOscilatorEntity::ExecuteBehavior>);
}

void CThinkPointOscilatorEntity::Restart(void) {
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CThinkPointOscilatorEntity::ExecuteBehavior>);
}

// The period is worked out when the step runs, so it uses the area the brain is in by then.
void CThinkPointOscilatorEntity::RestartAfterAreaChange(void) {
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CThinkPointOscilatorEntity::ExecuteBehavior>);
}

void CThinkPointOscilatorEntity::ExecuteBehavior(void) {
  CBrainEntity *pbr = GetBrain();
  CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
  CPuppetEntity *pen = pbr != nullptr ? pbr->GetPuppet() : nullptr;
  const CCharacterBehavior *pcb = pen != nullptr ? pen->en_pcbCharacterBehavior.Get() : nullptr;
  // Without any of them the loop waits for a restart.
  if (pfm == nullptr || pcb == nullptr) return;
  // A forced delay is used once.
  if (pbr->en_fNextThinkPointDelay > 0.0f) {
    ScheduleThink(pbr->en_fNextThinkPointDelay, &mdMethodThunk<&CThinkPointOscilatorEntity::CallThinkPoint>);
    pbr->en_fNextThinkPointDelay = -1.0f;
    return;
  }
  FLOAT fPeriod = IdlePeriod(*pcb);
  CCustomBehaviorArea *pcba = pbr->en_asd.asd_pcbaCurrentArea;
  // Without a foe or an area the idle period stands as it is. An area without a graph keeps the
  // idle period as its base, but still randomizes and scales it.
  if (pfm->en_henFoe.Get() != nullptr && pcba != nullptr) {
    if (pcba->cba_pgrActionFrequencyOverAreaRatio != nullptr) {
      fPeriod = pcba->cba_pgrActionFrequencyOverAreaRatio->Evaluate(pbr->en_asd.asd_fAreaRatio);
    }
    fPeriod *= 1.0f + mthRndF() * pcba->cba_fActionPeriodRandomizeMultiplier;
    // A higher multiplier means more frequent thinking: a period of 4 with a random value of 0.5
    // and a randomize multiplier of 0.5 becomes 5, and a frequency multiplier of 2 makes that 2.5.
    fPeriod /= aiThinkFrequencyMultiplier();
  }
  const Time tmDue = pbr->en_tmLastActionTime + PeriodAsTime(fPeriod);
  // With the last action at 100 s and a period of 8 s, the delay at 105 s is 3 s. At 110 s the due
  // time has passed, and the smallest step is used instead of a negative delay.
  const FLOAT fDelay = std::max(timToSeconds(tmDue - prjGetCurrentTime()), BRAIN_NEXT_STEP_DELAY);
  ScheduleThink(fDelay, &mdMethodThunk<&CThinkPointOscilatorEntity::CallThinkPoint>);
}

void CThinkPointOscilatorEntity::CallThinkPoint(void) {
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) return;
  // The next round is scheduled before ThinkPoint runs, so the loop goes on however that call
  // returns, and this object is not touched after it. A forced delay set during the call is picked
  // up by that next round.
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CThinkPointOscilatorEntity::ExecuteBehavior>);
  pbr->ThinkPoint();
}

namespace {
constexpr SDeclTypeLink _adtlOscilatorMethods[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclRecord _adrOscilator[] = {
  MD_METHOD(0, CThinkPointOscilatorEntity, ExecuteBehavior, "void"),
  MD_METHOD(1, CThinkPointOscilatorEntity, CallThinkPoint, "void"),
  mdStruct<CThinkPointOscilatorProperties>("CThinkPointOscilatorProperties").Base("CBehaviorProperties"),
  mdStruct<CThinkPointOscilatorEntity>("CThinkPointOscilatorEntity").Base("CBehaviorEntity")
    .Display("Think point oscilator").Methods(_adtlOscilatorMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/ThinkPointOscilatorEntity", _adrOscilator);
