// Power-up gifts, which every machine keeps alike, the damage power-up's
// view strength.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Items/Kinds/PowerUpItems.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include <algorithm>
#include <cmath>

// A power-up is stored as its start time, one per index, and no timer is kept: elapsed and
// remaining time are worked out from it. The arguments go on the stack before gieRunsFromAuthority
// decides whether the rest runs on this machine.
void CPlayerPuppetEntity::ReceivePowerUp(const Handle<CPowerUpItemEntity> &henItem, PowerUpIndex puiPowerUp,
                                         FLOAT fWastedTime) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  CPowerUpItemEntity *penItem = henItem.Get();
  as.PushHandle(penItem != nullptr ? CMetaHandle(penItem, penItem->mdGetDataType()) : CMetaHandle());
  as.PushTyped(mdTypeOf<PowerUpIndex>(), &puiPowerUp);
  as.PushFLOAT(fWastedTime);
  if (!gieRunsFromAuthority(as, "ReceivePowerUp")) return;
  // A peer may send any index and any time.
  if (puiPowerUp < 0 || puiPowerUp >= PI_POWERUP_COUNT || !std::isfinite(fWastedTime)) return;
  // NaN and infinity are turned away above, since clamp would let a NaN through; the bound then
  // limits the shift before it becomes an integer.
  const DOUBLE dWasted = std::clamp((DOUBLE)fWastedTime, -1e9, 1e9);
  const Time tmStart = prjGetCurrentTime() - Time{(SQUAD)(dWasted * (DOUBLE)TIM_ONESECOND)};
  Time &tmPowerUp = en_piPlayerInventory.pi_atmPowerUp[puiPowerUp];
  // Wasted time moves the start back: 5 wasted seconds at time 100 give 95. The later start wins,
  // so if 97 is stored already, a nearly spent item cannot shorten it.
  tmPowerUp = std::max(tmPowerUp, tmStart);
  if (puiPowerUp != PUI_BROVIK_JUMP) return;
  // A null item or one of another class leaves the earlier jump factors, though the start time is
  // set already.
  if (CBrovikJumpItemEntity *penJump = dynamic_cast<CBrovikJumpItemEntity *>(penItem)) {
    en_fJumpPowerupJumpMultiplier = penJump->en_fJumpMultiplier;
    en_fJumpPowerupAirControlPeriod = penJump->en_fAirControlPeriod;
    en_fJumpPowerupAirControlFactor = penJump->en_fAirControlFactor;
    en_fJumpPowerupVelocityMultiplier = penJump->en_fAirControlVelocityMultiplier;
  }
}

void CPlayerPuppetEntity::ReceivePowerUp(CEntity *penItem, PowerUpIndex pui, FLOAT fWastedTime) {
  ReceivePowerUp(Handle<CPowerUpItemEntity>(dynamic_cast<CPowerUpItemEntity *>(penItem)), pui, fWastedTime);
}

void CPlayerPuppetEntity::ResetPowerUps(void) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  if (!gieRunsFromAuthority(as, "ResetPowerUps")) return;
  en_piPlayerInventory.ResetPowerUps();
}

void CPlayerPuppetEntity::UpdateBrovikDamageEffectStrength(void) {
  en_fBrovikDamageEffectStrength = 0.0f;
  if (!en_piPlayerInventory.IsPowerUpActive(PUI_BROVIK_DAMAGE)) return;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const FLOAT fTransition = pggp != nullptr ? pggp->ggp_pupPowerUpParams.pup_fBrovikDamageEffectsTransitionDuration
                                            : CPowerUpParams().pup_fBrovikDamageEffectsTransitionDuration;
  const FLOAT fSince = timToSeconds(prjGetCurrentTime() - en_piPlayerInventory.pi_atmPowerUp[PUI_BROVIK_DAMAGE]);
  const FLOAT fLeft = plrGetPowerUpDuration(PUI_BROVIK_DAMAGE) - fSince;
  FLOAT fStrength = 1.0f;
  // With a transition of 2 and a duration of 30, strength is 0.25 at 0.5 seconds, 1 in the middle
  // and 0.5 at 29. The fade-in is tested first, so it wins when both overlap.
  if (fTransition > fSince) {
    fStrength = fSince / fTransition;
  } else if (fTransition > fLeft) {
    fStrength = fLeft / fTransition;
  }
  en_fBrovikDamageEffectStrength = std::clamp(fStrength, 0.0f, 1.0f);
}

