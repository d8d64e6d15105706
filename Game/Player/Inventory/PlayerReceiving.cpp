// What the player receives from items, scripts and the server: health,
// armour, weapons and ammunition, each within its limit, and the
// assistant's messages of weapons and of evil puppets.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Weapons/WeaponOrder.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Rules/DifficultyFlag.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/NetworkState.h"
#include <algorithm>

void CPlayerPuppetEntity::ReceiveHealth(SLONG slAmount, BOOL bFillsAboveHalf) {
  if (netIsClient()) return;
  // The limit is 100, or 200 when the item fills above half, with 100 more for tourist or easy. At
  // health 60 and limit 100, an amount of 90 gives 100; at health 150 the same pick-up leaves 150.
  const SLONG slLimit = (gamIsTouristOrEasy() ? 100 : 0) + (bFillsAboveHalf ? 200 : 100);
  const SLONG slHealth = en_slHealth.Get();
  const SLONG slNew = std::min(slLimit, std::max((SLONG)0, dmgSaturatedAdd(slHealth, slAmount)));
  // A pick-up never takes away health the player has above the limit.
  if (slAmount <= 0 || slNew >= slHealth) en_slHealth.Set(slNew);
}

namespace {
// Shared by ReceiveArmor and CanReceiveArmor, so that the test and the gift agree on the limit.
// The difficulty is looked at here only when the item does not fill above half; otherwise the
// player's GetHealthLimit decides.
SLONG ArmorLimit(CPlayerPuppetEntity *ppup, BOOL bFillsAboveHalf) {
  return bFillsAboveHalf ? (SLONG)ppup->GetHealthLimit() : gamIsTouristOrEasy() ? 200 : 100;
}
}  // namespace

void CPlayerPuppetEntity::ReceiveArmor(SLONG slArmor, BOOL bFillsAboveHalf) {
  if (netIsClient()) return;
  const SLONG slLimit = ArmorLimit(this, bFillsAboveHalf);
  en_slArmor.Set(std::min(slLimit, std::max((SLONG)0, dmgSaturatedAdd(en_slArmor.Get(), slArmor))));
}

BOOL CPlayerPuppetEntity::CanReceiveArmor(BOOL bFillsAboveHalf) {
  return en_slArmor.Get() < ArmorLimit(this, bFillsAboveHalf);
}

BOOL CPlayerPuppetEntity::ReceiveWeapon(WeaponIndex wiWeapon) {
  // A client reports success without changing anything; FALSE is kept for an index outside the
  // weapons.
  if (netIsClient()) return TRUE;
  if (wiWeapon < 0 || wiWeapon >= WEAPON_COUNT) return FALSE;
  CPlayerInventory &pi = en_piPlayerInventory;
  // Read before AddWeapon sets the bit; afterwards the weapon would look owned and ACW_ONLY_IF_NEW
  // would not select it. A second colt counts as owned here too.
  const BOOL bOwned = pi.HasWeapon(wiWeapon);
  pi.AddWeapon(wiWeapon);
  ReceiveOrvantaMessage(GetWeaponOrvantaMessage(wiWeapon), 1);
  BOOL bSelect = FALSE;
  switch (en_acwAutoChangeWeapon) {
    case ACW_ON: bSelect = TRUE; break;
    case ACW_ONLY_IF_NEW: bSelect = !bOwned; break;
    case ACW_ONLY_IF_STRONGER: {
      const INDEX wiHeld = GetWeaponInRightHand();
      // An empty right hand gives way to whatever weapon arrives, without a strength comparison.
      bSelect = wiHeld == WI_NONE || plrIsWeaponStronger(wiWeapon, wiHeld);
      break;
    }
    default: break;
  }
  if (bSelect) SelectWeaponIndex(wiWeapon, TRUE, FALSE);
  return TRUE;
}

BOOL CPlayerPuppetEntity::ReceiveAmmo(AmmoIndex aiAmmo, INDEX ctAmount) {
  if (netIsClient()) return TRUE;
  if (aiAmmo < 0 || aiAmmo >= PI_AMMO_COUNT) return FALSE;
  CSyncedSLONG &slAmmo = en_piPlayerInventory.pi_aslAmmoQuantity[aiAmmo];
  // Never received is stored as -1, so counting starts from 0: a first 10 adds up to 10, not 9.
  // Even an amount of 0 turns -1 into 0, and a negative amount stops at 0.
  const SLONG slCount = std::max(slAmmo.Get(), (SLONG)0);
  const SLONG slMax = GetMaxAmmo(aiAmmo);
  slAmmo.Set(std::min(slMax, std::max((SLONG)0, dmgSaturatedAdd(slCount, ctAmount))));
  return TRUE;
}

// Callers must look at iMode first: when it is -1 the two limits are left unwritten. With
// recharging on, both limits get the same value.
void CPlayerPuppetEntity::GetHealthRecharging(INDEX &iMode, SLONG &slLimit1, SLONG &slLimit2) {
  iMode = -1;
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr || !pgie->en_dpDifficulty.dif_bPlayerHealthRecharging) return;
  iMode = 1;
  slLimit1 = slLimit2 = gamIsTouristOrEasy() ? 200 : 100;
}

BOOL CPlayerPuppetEntity::HasBrovikStrength(void) {
  return en_piPlayerInventory.IsPowerUpActive(PUI_BROVIK_STRENGTH);
}

void CPlayerPuppetEntity::OnPuppetReported(CPuppetEntity *penPuppet) {
  if (penPuppet == nullptr) return;
  if (penPuppet->en_baAlignment != BA_EVIL && penPuppet->en_baAlignment != BA_HATE_ALL) return;
  CPuppetParams *ppp = penPuppet->en_pppPuppetParams.Get();
  if (ppp != nullptr) ReceiveOrvantaMessage(ppp->pp_pnmdOrvantaMessage.Get(), 1);
}

CResource *CPlayerPuppetEntity::GetWeaponOrvantaMessage(WeaponIndex wiWeapon) {
  (void)wiWeapon;
  return nullptr;
}
