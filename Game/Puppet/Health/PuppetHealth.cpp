// A puppet's health and armour: what may change them, and healing over time.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <algorithm>

// Script events reach only the handlers waiting for them, and only where
// scripts run.
static void PostPuppetEvent(CPuppetEntity *pen, const char *strEvent) {
  // Without a current console the event is dropped silently, so callers need no check of their
  // own.
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(pen, IDENT(strEvent));
}

SLONG CPuppetEntity::GetArmorMax(void) { return en_slArmorMax; }
void CPuppetEntity::SetArmorMax(SLONG slArmorMax) { en_slArmorMax = slArmorMax; }

void CPuppetEntity::ReceiveHealth(SLONG slAmount, BOOL) {
  // A client leaves health untouched here. The change is made where the game does not run as a
  // client.
  if (netIsClient()) return;
  // The sum is then held between 0 and the maximum: 80 plus 50 with a maximum of 100 gives 130 and
  // is stored as 100, while 80 minus 90 is stored as 0.
  const SLONG slSum = dmgSaturatedAdd(en_slHealth.Get(), slAmount);
  en_slHealth.Set(std::min(en_slHealthMax.Get(), std::max((SLONG)0, slSum)));
}

// The base puppet keeps no inventory: gifts go to the player's.
BOOL CPuppetEntity::ReceiveWeapon(WeaponIndex) { return netIsClient(); }
// A client answers TRUE without giving anything; elsewhere the answer is FALSE.
BOOL CPuppetEntity::ReceiveAmmo(AmmoIndex, INDEX) { return netIsClient(); }
void CPuppetEntity::ReceivePowerUp(CEntity *, PowerUpIndex, FLOAT) {}

void CPuppetEntity::GetHealingParams(SLONG &slPerSecond, SLONG &slStart, SLONG &slEnd) {
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  // Without parameters only the rate is written, so the caller must give the two thresholds a
  // value beforehand, as StepHealing does.
  if (ppp == nullptr) {
    slPerSecond = -1;
    return;
  }
  const CPuppetHealthParams &php = ppp->pp_phpHealth;
  // Parameters without a maximum leave the thresholds as they are.
  const FLOAT fScale = php.php_slMaxHealth > 0 ? (FLOAT)en_slHealthMax.Get() / (FLOAT)php.php_slMaxHealth : 1.0f;
  slPerSecond = php.php_slHealingPerSec;
  // Thresholds follow the puppet's actual maximum: if the parameters say 100 and the puppet has
  // 200, the scale is 2 and a start of 30 becomes about 60.
  slStart = dmgScale(fScale, php.php_slHealingStart);
  slEnd = dmgScale(fScale, php.php_slHealingEnd);
}

void CPuppetEntity::StepHealing(void) {
  // Forbidding recharging ends a running healing at the next step, and no "HealingStopped" event
  // is posted on this way out.
  if (en_pnfNetFlags & PNF_DISALLOW_RECHAGING) {
    en_bHealing = FALSE;
    return;
  }
  SLONG slPerSecond = -1, slStart = 0, slEnd = 0;
  GetHealingParams(slPerSecond, slStart, slEnd);
  const Time tmNow = prjGetCurrentTime();
  if (!en_bHealing) {
    // Starting only notes the time. The first points can come in a later step, once time has
    // passed since then.
    if (slPerSecond >= 1 && en_slHealth.Get() < slStart) {
      en_bHealing = TRUE;
      en_tmLastHeal = tmNow;
      PostPuppetEvent(this, "HealingStarted");
    }
    return;
  }
  const DOUBLE dElapsed = dmgSeconds(Time{(SQUAD)((UQUAD)tmNow.value - (UQUAD)en_tmLastHeal.value)});
  const SHealingStep hs = dmgHealingStep(slPerSecond, dElapsed);
  // Less than one whole point leaves en_tmLastHeal alone, so the elapsed time keeps growing until
  // a point is due.
  if (hs.hs_slPoints < 1) return;
  const Handle<CEntity> henThis(this);
  CDamage dmg;
  // Healing travels the damage path as a negative amount, with the puppet as its own inflictor.
  dmg.dmg_slAmount = -hs.hs_slPoints;
  dmg.dmg_henInflictor = henThis;
  dmg.dmg_vDirection = Vector3f(0, 0, 0);
  dmg.dmg_vHitPosition = Vector3f(0, 0, 0);
  OnReceiveDamage(dmg);
  // The handle is read again after the damage call; if the puppet is gone by then, no member may
  // be touched.
  if (henThis.Get() == nullptr) return;
  // The time not yet turned into points is kept: with 0.05 seconds carried, the last healing is
  // dated 0.05 seconds before now and the next step counts them again.
  en_tmLastHeal = Time{(SQUAD)((UQUAD)tmNow.value - (UQUAD)dmgTicks(hs.hs_dCarried).value)};
  // Start and end are separate thresholds. With 30 and 60, a puppet at 29 begins to heal and goes
  // on past 30 until it reaches 60.
  if (en_slHealth.Get() >= slEnd) {
    en_bHealing = FALSE;
    PostPuppetEvent(this, "HealingStopped");
  }
}

void CPuppetEntity::StoreAlignment(EBrainAligment ba) { en_baAlignment = ba; }

void CPuppetEntity::SetHealth(INDEX iHealth) {
  // The maximum moves together with the health, which also shifts the ceiling of ReceiveHealth and
  // the scaled healing thresholds.
  en_slHealthMax.Set(iHealth);
  en_slHealth.Set(iHealth);
}

INDEX CPuppetEntity::GetNominalHealth(void) { return en_slHealthMax.Get(); }
BOOL CPuppetEntity::IsAlive(void) { return (en_pnfNetFlags & PNF_ALIVE) != 0; }

void CPuppetEntity::BeInvulnerable(BOOL bTurnOn) {
  if (bTurnOn) {
    en_pnfNetFlags |= PNF_INVULNERABILITY;
  } else {
    en_pnfNetFlags &= ~(ULONG)PNF_INVULNERABILITY;
  }
}

void CPuppetEntity::MarkAsMiniBoss(void) { en_pnfNetFlags |= PNF_MINI_BOSS; }

// The flag is stored in the negative: allowing clears the bit, forbidding sets it.
void CPuppetEntity::AllowRecharging(BOOL bAllow) {
  if (bAllow) {
    en_pnfNetFlags &= ~(ULONG)PNF_DISALLOW_RECHAGING;
  } else {
    en_pnfNetFlags |= PNF_DISALLOW_RECHAGING;
  }
}

BOOL CPuppetEntity::CanReceiveHealthItem(BOOL bFillsAboveHalf) {
  SLONG slLimit = bFillsAboveHalf ? 200 : 100;
  CGameInfoEntity *pgie = wldGetGameInfo();
  // On the two easier difficulties the limit rises by 100, so at 150 health an item with the lower
  // limit is accepted there (150 < 200) and refused otherwise. Without game info the plain limits
  // hold.
  if (pgie != nullptr && (pgie->GetDifficulty() == GD_CASUAL || pgie->GetDifficulty() == GD_EASY)) slLimit += 100;
  return en_slHealth.Get() < slLimit;
}
