#pragma once
// An inventory read from outside bytes (a saved game, a peer's update),
// then every query and receiving operation with indices and amounts from
// the same bytes, for the fuzz entry point and the test that runs it.
// Whatever arrives, the weapons stay within the weapons there are, each
// ammunition within -1..999 and the lives at 0 or more.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Player/Fuzz/PlayerProfileDataFuzzing.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"

inline BOOL plrFuzzInventoryIsSound(const CPlayerInventory &pi) {
  if (((ULONG)pi.pi_ulWeapons.Get() & ~(ULONG)PI_VALID_WEAPONS) != 0 || pi.pi_ctLives < 0) return FALSE;
  for (const CSyncedSLONG &sl : pi.pi_aslAmmoQuantity) {
    if (sl.Get() < -1 || sl.Get() > PI_MOST_AMMO) return FALSE;
  }
  return TRUE;
}

inline void plrFuzzInventory(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CPlayerPuppetEntity *ppup = plrFuzzNewPlayer(0);
  CPlayerFuzzBytes pfb(pubData, ctBytes);

  CPlayerInventory &pi = ppup->en_piPlayerInventory;
  pi.pi_ulWeapons.Set(pfb.Index());
  pi.pi_ulDoubleWeapons.Set(pfb.Index());
  for (CSyncedSLONG &sl : pi.pi_aslAmmoQuantity) sl.Set(pfb.Index());
  pi.pi_ctLives = pfb.Index();
  for (Time &tm : pi.pi_atmPowerUp) tm = Time{(SQUAD)(((UQUAD)(ULONG)pfb.Index() << 32) | (ULONG)pfb.Index())};
  ppup->OnNetUpdateReceived();
  FUZZ_CHECK(plrFuzzInventoryIsSound(pi));

  while (pfb.Remaining()) {
    const INDEX iOperation = pfb.Byte() % 12;
    const INDEX i = pfb.Index();
    const INDEX iAmount = pfb.Index();
    switch (iOperation) {
      case 0: (void)pi.HasWeapon(i); break;
      case 1: (void)pi.GetAmmo(i); break;
      case 2: (void)pi.CanSelectWeapon(i); break;
      case 3: (void)pi.IsPowerUpActive(i); break;
      case 4: ppup->ReceiveHealth(iAmount, i & 1); break;
      case 5: ppup->ReceiveArmor(iAmount, i & 1); break;
      case 6: ppup->ReceiveWeapon((WeaponIndex)i); break;
      case 7: ppup->ReceiveAmmo((AmmoIndex)i, iAmount); break;
      case 8: ppup->ReceivePowerUp(Handle<CPowerUpItemEntity>(), (PowerUpIndex)i, (FLOAT)iAmount / 16.0f); break;
      case 9: ppup->ResetPowerUps(); break;
      case 10: pi.AddWeapon(i); break;
      default: ppup->UpdateBrovikDamageEffectStrength(); break;
    }
    FUZZ_CHECK(plrFuzzInventoryIsSound(pi));
    FUZZ_CHECK(ppup->en_slHealth.Get() >= 0 && ppup->en_slHealth.Get() <= 300);
    FUZZ_CHECK(ppup->en_fBrovikDamageEffectStrength >= 0.0f && ppup->en_fBrovikDamageEffectStrength <= 1.0f);
  }
  plrFuzzDeletePlayer(ppup);
}
