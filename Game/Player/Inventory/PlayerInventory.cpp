/*
 * Sets up, queries and bounds what a player carries. Weapon ownership is a bit mask, ammunition a
 * count per kind, and a power-up only a start time whose end is worked out on demand from the
 * game's durations. HasWeapon and GetAmmo check their index themselves, and the selection and
 * fraction queries read through them. KeepValid forces stored values back into the ranges the rest
 * relies on.
 */
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

void CPlayerInventory::ResetWeapons(void) {
  pi_ulWeapons.Set(PI_DEFAULT_WEAPONS);
  pi_ulDoubleWeapons.Set(PI_DEFAULT_DOUBLE_WEAPONS);
}

void CPlayerInventory::Reset(void) {
  ResetWeapons();
  for (CSyncedSLONG &sl : pi_aslAmmoQuantity) sl.Set(-1);
  ResetPowerUps();
  if (prjIsSinglePlayer() && !netIsPlayingDemo()) {
    if (CProjectInstance *ppi = prjGetProjectInstance()) ppi->pi_nmhOrvantaMessages.Reset();
  }
  GiveStartingWeaponMessages();
  // Without a game info the lives keep their former value, as nothing else here sets them.
  CGameInfoEntity *pgi = wldGetGameInfo();
  if (pgi != nullptr) pi_ctLives = pgi->en_gamGameParams.sgp_doDifficulty.do_iRespawnCredits;
}

void CPlayerInventory::GiveStartingWeaponMessages(void) {
  if (pi_penOwner == nullptr) return;
  for (INDEX iWeapon = 0; iWeapon < WEAPON_COUNT; iWeapon++) {
    // Tests the default mask, not the weapons held: 0x5 lets indices 0 and 2 through.
    if ((PI_DEFAULT_WEAPONS & (1UL << iWeapon)) == 0) continue;
    pi_penOwner->ReceiveOrvantaMessage(pi_penOwner->GetWeaponOrvantaMessage((WeaponIndex)iWeapon), 4);
  }
}

BOOL CPlayerInventory::HasWeapon(INDEX iWeapon) const {
  // Shifting by a negative amount or past the mask's width is undefined.
  if (iWeapon < 0 || iWeapon >= 32) return FALSE;
  return ((ULONG)pi_ulWeapons.Get() & (1UL << iWeapon)) != 0;
}

SLONG CPlayerInventory::GetAmmo(INDEX iAmmo) const {
  if (iAmmo < 0 || iAmmo >= PI_AMMO_COUNT) return -1;
  return pi_aslAmmoQuantity[iAmmo].Get();
}

FLOAT CPlayerInventory::GetWeaponAmmoFraction(INDEX iWeapon) const {
  const INDEX iAmmo = GetWeaponAmmoIndex(iWeapon);
  if (iAmmo == AI_NONE) return -1.0f;
  const INDEX iMost = GetMaxAmmo(iAmmo);
  if (iMost <= 0) return 0.0f;
  // A never received count of -1 clamps to 0, so a result of -1 is left to mean a weapon without
  // ammunition.
  return std::clamp((FLOAT)GetAmmo(iAmmo) / (FLOAT)iMost, 0.0f, 1.0f);
}

BOOL CPlayerInventory::CanSelectWeapon(INDEX iWeapon) const {
  if (iWeapon == WI_NONE || !HasWeapon(iWeapon)) return FALSE;
  const INDEX iAmmo = GetWeaponAmmoIndex(iWeapon);
  if (iAmmo == AI_NONE) return TRUE;
  // Ammunition never received counts as -1, which fails for any shot cost of 0 or more.
  return GetAmmo(iAmmo) >= wpnGetAmmoPerShot(iWeapon);
}

void CPlayerInventory::AddWeapon(INDEX iWeapon) {
  if (iWeapon < 0 || iWeapon >= WEAPON_COUNT) return;
  // The colt's own bit stays set and the double colt's bit joins it; a third colt changes nothing.
  if (iWeapon == WI_COLT && HasWeapon(WI_COLT)) iWeapon = WI_DOUBLE_COLT;
  pi_ulWeapons.OrBits((SLONG)(1UL << iWeapon));
}

BOOL CPlayerInventory::HasOrvantaMessage(const CResource *pnmdMessage, INDEX iCategory) const {
  if (!prjIsSinglePlayer()) {
    CProjectInstance *ppi = prjGetProjectInstance();
    if (!CODEGUARD_CHECK(ppi == nullptr)) return ppi->pi_nmhOrvantaMessages.HasMessage(pnmdMessage, iCategory);
  }
  return pi_nmh.HasMessage(pnmdMessage, iCategory);
}

FLOAT plrGetPowerUpDuration(INDEX iPowerUp) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr || iPowerUp < 0 || iPowerUp >= PI_POWERUP_COUNT) return 0.0f;
  const CPowerUpDurations &pud = prjIsDeathmatch() ? pggp->ggp_pudPowerUpDurationsDM : pggp->ggp_pudPowerUpDurations;
  // The order of this list ties a power-up index to its duration, so it must follow the numbering
  // of the power-ups.
  const FLOAT afDurations[PI_POWERUP_COUNT] = {pud.pud_fBrovikStrength, pud.pud_fBrovikSpeed, pud.pud_fBrovikJump,
                                               pud.pud_fBrovikDamage,   pud.pud_fBrovikScore, pud.pud_fInvulnerability,
                                               pud.pud_fInvisibility};
  return afDurations[iPowerUp];
}

BOOL CPlayerInventory::IsPowerUpActive(INDEX iPowerUp) const {
  if (iPowerUp < 0 || iPowerUp >= PI_POWERUP_COUNT) return FALSE;
  // Kept far inside the time's range, so the end never wraps round.
  const DOUBLE dDuration = std::clamp((DOUBLE)plrGetPowerUpDuration(iPowerUp), -1e9, 1e9);
  const Time tmNow = prjGetCurrentTime();
  const Time tmStart = pi_atmPowerUp[iPowerUp];
  const Time tmEnd = tmStart + Time{(SQUAD)(dDuration * (DOUBLE)TIM_ONESECOND)};
  // With a duration of 0 or less the end is no later than the start, so no moment passes both
  // tests.
  return tmStart < tmNow && tmNow < tmEnd;
}

void CPlayerInventory::ResetPowerUps(void) {
  // Starting 1000 seconds before time zero, a power-up counts as ended for any duration up to 1000
  // seconds.
  for (Time &tm : pi_atmPowerUp) tm = Time{-1000 * TIM_ONESECOND};
}

void CPlayerInventory::KeepValid(void) {
  pi_ulWeapons.Set((SLONG)((ULONG)pi_ulWeapons.Get() & PI_VALID_WEAPONS));
  for (CSyncedSLONG &sl : pi_aslAmmoQuantity) sl.Set(std::clamp(sl.Get(), (SLONG)-1, (SLONG)PI_MOST_AMMO));
  pi_ctLives = std::max(pi_ctLives, (INDEX)0);
  pi_nmh.KeepValid();
}
