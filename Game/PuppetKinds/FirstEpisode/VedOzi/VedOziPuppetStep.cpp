// The Ved-Ozi's step: the rise from hiding, the end of a regeneration
// impulse, the regeneration tick every 0.05 s, and the damage gate.
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziBrainEntity.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <limits>

namespace {
// Health bands of the regeneration and what each gains per tick (before the
// damage factor).
constexpr SLONG VEDOZI_IMPULSE_BELOW = 5000;
constexpr SLONG VEDOZI_REGENERATES_BELOW = 15000;
constexpr DOUBLE VEDOZI_IMPULSE_PER_TICK = 10000.0 * 0.05 * 0.25;
// Regeneration waits this long after a space-ship beam hit.
constexpr FLOAT VEDOZI_BEAM_PAUSE = 0.5f;
// In DS_ENEMY no hit is taken below this health.
constexpr SLONG VEDOZI_ENEMY_MIN_HEALTH = 1000;

DOUBLE Seconds(const Time &tm) { return (DOUBLE)tm.value / 4294967296.0; }

// The health plus the increase, as a whole number of points that fits.
SLONG AddedHealth(SLONG slHealth, DOUBLE dIncrease) {
  const DOUBLE d = std::floor((DOUBLE)slHealth + dIncrease);
  if (!std::isfinite(d)) return slHealth;
  if (d >= (DOUBLE)std::numeric_limits<SLONG>::max()) return std::numeric_limits<SLONG>::max();
  if (d <= (DOUBLE)std::numeric_limits<SLONG>::min()) return std::numeric_limits<SLONG>::min();
  return (SLONG)d;
}
}  // namespace

INDEX CVQ1VedOziPuppetEntity::CountDueTicks(const Time &tmNow, FLOAT fStep) const {
  const DOUBLE dSince = Seconds(tmNow - en_tmLastTick);
  const DOUBLE dTicks = std::floor(dSince / VEDOZI_TICK) - std::floor((dSince - fStep) / VEDOZI_TICK);
  // Broken times count nothing; a step is never longer than a few ticks.
  if (!(dTicks > 0.0)) return 0;
  return dTicks < 1000.0 ? (INDEX)dTicks : 1000;
}

void CVQ1VedOziPuppetEntity::StepHidden(void) {
  if (en_dsDevilState == DS_NOT_EXISTING) return;
  CModelRenderable *pmr = GetModelRenderable();
  pmr->Show();
  if (en_idCurrentMechanism != IDENT("Default")) ReSetMechanism();
  if (en_dsDevilState != DS_SCHEDULED_TO_RAISE) return;
  if (!netIsClient()) {
    en_dsDevilState = DS_DESTROYING_CITY;
    RegisterWithWorldInfo();
  }
  if (CModelInstance *pmi = pmr->GetModelInstance()) {
    pmi->NewClonedState(0.0f);
    pmi->AddAnim(IDENT("Getup"), 0, 1.0f, 1.0f, 3);
  }
}

void CVQ1VedOziPuppetEntity::OnStep(void) {
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr != nullptr && pmr->IsHidden()) {
    StepHidden();
    return;
  }
  if (en_pmch != nullptr) {
    for (INDEX i = 0; i < en_pmch->mch_aptMechanismParts.Count(); i++) {
      if (CBody *pbo = en_pmch->mch_aptMechanismParts[i].mp_pboBody) pbo->WakeUp();
    }
  }
  const Time tmNow = prjGetCurrentTime();
  const FLOAT fStep = prjGetTimeStep();
  if (!netIsClient() && en_dsDevilState == DS_REGENERATION_IMPULSE && tmNow >= en_tmRegenerationEnds &&
      tmNow - simSecondsToTime(fStep) < en_tmRegenerationEnds) {
    en_dsDevilState = en_dsDevilStateBeforeRegeneration;
  }
  // Every tick that fell in the step regenerates.
  const INDEX ctTicks = CountDueTicks(tmNow, fStep);
  for (INDEX i = 0; i < ctTicks && IsAlive(); i++) {
    en_tmLastTick = en_tmLastTick + simSecondsToTime(VEDOZI_TICK);
    if (en_dsDevilState == DS_REGENERATION_IMPULSE) {
      en_slHealth.Set(AddedHealth(GetHealth(), GetDamageFactor() * VEDOZI_IMPULSE_PER_TICK));
    } else {
      ApplyTickRegeneration();
    }
  }
  CLeggedPuppetEntity::OnStep();
}

void CVQ1VedOziPuppetEntity::ApplyTickRegeneration(void) {
  if (netIsClient()) return;
  if (cht_bEnableCheats >= 2 && cht_bKillBoss) {
    cht_bKillBoss = FALSE;
    // The maximal health plus one, in 64 bits, kept below the amount the
    // puppet core reads as an outright kill (which a boss refuses).
    const SQUAD sqKill = std::min<SQUAD>((SQUAD)GetMaxHealth() + 1, (SQUAD)DMG_KILL_AMOUNT - 1);
    CDamage dmg;
    dmg.dmg_eType = DMT_BULLET;
    dmg.dmg_slAmount = (SLONG)sqKill;
    dmg.dmg_vHitPosition = CEntity::GetPlacement().v;
    dmg.dmg_vDirection = Vector3f(0, 1, 0);
    OnReceiveDamage(dmg);
    return;
  }
  const SLONG slHealth = GetHealth();
  if (en_dsDevilState == DS_REGENERATION_IMPULSE || slHealth <= 0 || slHealth >= VEDOZI_REGENERATES_BELOW) return;
  const Time tmNow = prjGetCurrentTime();
  if (tmNow < en_tmHitBySpaceShipBeam + simSecondsToTime(VEDOZI_BEAM_PAUSE)) return;
  const DOUBLE dFactor = GetDamageFactor();
  DOUBLE dIncrease = 0.0;
  if (slHealth < VEDOZI_IMPULSE_BELOW) {
    en_dsDevilStateBeforeRegeneration = en_dsDevilState;
    SetDevilState(DS_REGENERATION_IMPULSE);
    en_tmRegenerationEnds = tmNow + simSecondsToTime(VEDOZI_IMPULSE_SECONDS);
    if (CVQ1VedOziBrainEntity *pbr = GetVedOziBrain()) pbr->StartHealing();
  } else if (slHealth < 7500) {
    dIncrease = dFactor * 11.096250057220459;
  } else if (slHealth < 10000) {
    dIncrease = dFactor * 6.75;
  } else {
    dIncrease = dFactor * 2.25;
  }
  en_slHealth.Set(AddedHealth(slHealth, dIncrease));
}

void CVQ1VedOziPuppetEntity::OnReceiveDamage(CDamage &dmg) {
  if (en_dsDevilState != DS_ENEMY && en_dsDevilState != DS_SPIRE_FIGHT) return;
  if (!IsRegisteredBoss()) return;
  if (en_dsDevilState == DS_ENEMY && GetHealth() < VEDOZI_ENEMY_MIN_HEALTH) return;
  CLeggedPuppetEntity::OnReceiveDamage(dmg);
}

void CVQ1VedOziPuppetEntity::OnHitBySpaceShipBeam(void) {
  en_tmHitBySpaceShipBeam = prjGetCurrentTime();
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(en_henBrain.Get());
  if (pbr == nullptr || pbr->en_bsState == BS_BEING_WOUNDED) return;
  CPuppetEntity *ppup = pbr->GetPuppet();
  if (ppup == nullptr || !ppup->IsAlive()) return;
  pbr->SetState(BS_DEFAULT);
  ppup->DoGenericAnimation(IDENT("Wound"));
  ppup->en_ulPuppetExecutionAbilities &= ~(ULONG)PEAF_ENABLE_ROTATION;
  pbr->SetState(BS_BEING_WOUNDED);
  pbr->SetExecutionAbilities(pbr->en_ulExecutionAbilities & ~(ULONG)(EAF_AI_MOMENT_HANDLING | EAF_MOVER_ENABLED));
}
