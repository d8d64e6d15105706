/*
 * Turns the time left on one of the owning player's power-ups into the text and bar that the
 * shared simple element draws.
 */
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"

void CPowerUpHudElement::Step(void) {
  CSimpleHudElement::Step();
  CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  if (ppup == nullptr) {
    he_bIsVisible = FALSE;
    return;
  }
  if (puhe_puiPowerUp < 0 || puhe_puiPowerUp >= PI_POWERUP_COUNT || !ppup->IsPowerUpActive(puhe_puiPowerUp)) {
    he_bIsVisible = IsRenderedNow(FALSE);
    return;
  }
  const DOUBLE dDuration = plrGetPowerUpDuration(puhe_puiPowerUp);
  const Time tmStart = ppup->en_piPlayerInventory.pi_atmPowerUp[puhe_puiPowerUp];
  const DOUBLE dRemaining = dDuration - (DOUBLE)timToSeconds(prjGetCurrentTime() - tmStart);
  // With 40 s of duration and 12.5 s elapsed, the text is made from 28.5 while the bar gets 27.5
  // of 40.
  hshe_strText = hudIntegerText(dRemaining + 1.0);
  hshe_fBarValue1 = (FLOAT)dRemaining;
  hshe_fBarValue1Max = (FLOAT)dDuration;
  he_bIsVisible = IsRenderedNow(TRUE);
}
