// The player puppet's cheats. Each is a client's request to the server; the
// server filters it by its own cheat level and keeps every amount within
// what the puppet can hold.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Brain/PlayerRemoteCalls.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/GenericArgStack.h"
#include <algorithm>

namespace {

// Whether the cheat's body runs here. A client sends the call and runs
// nothing; the server runs a received call only on the sending client's
// own player; and everywhere the body needs a cheat level of at least
// normal on a machine that is not a client.
BOOL CheatRunsHere(CPlayerPuppetEntity *ppup, CGenericArgStack &as, const char *strFunction) {
  if (!ppup->ClientCallRunsHere(as, strFunction, FALSE)) return FALSE;
  return chtRunsHere();
}

// A cheat with one integer argument.
BOOL CheatRunsHere(CPlayerPuppetEntity *ppup, const char *strFunction, INDEX iArgument) {
  CGenericArgStack as;
  gieBeginCall(as, ppup);
  as.PushINDEX(iArgument);
  return CheatRunsHere(ppup, as, strFunction);
}

}  // namespace

void CPlayerPuppetEntity::SetCheatFlags(PlayerCheatFlags ulCheatFlags) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushTyped(mdTypeOf<PlayerCheatFlags>(), &ulCheatFlags);
  if (!CheatRunsHere(this, as, "SetCheatFlags")) return;
  const ULONG ulOld = en_ulCheatFlags;
  en_ulCheatFlags = FilterCheatFlags(ulCheatFlags);
  if ((ulOld ^ en_ulCheatFlags) & PCF_FLY) ApplyFlyFlag();
  if ((ulOld ^ en_ulCheatFlags) & PCF_GHOST) ApplyGhostFlag();
}

void CPlayerPuppetEntity::GiveArmorCheat(SLONG slGiveArmor) {
  if (!CheatRunsHere(this, "GiveArmorCheat", slGiveArmor)) return;
  const SLONG slArmor = std::max((SLONG)0, dmgSaturatedAdd(GetArmor(), slGiveArmor));
  SetArmor(std::min((SLONG)GetHealthLimit(), slArmor));
}

void CPlayerPuppetEntity::GiveHealthCheat(SLONG slGiveHealth) {
  if (!CheatRunsHere(this, "GiveHealthCheat", slGiveHealth)) return;
  if (slGiveHealth > 0) {
    ReceiveHealth(slGiveHealth, TRUE);
  } else if (slGiveHealth < 0) {
    CDamage dmg;
    // Saturated: the most negative amount gives the damage that kills.
    dmg.dmg_slAmount = dmgSaturatedSub(0, slGiveHealth);
    ReceiveDamage(dmg);
  }
}

void CPlayerPuppetEntity::GiveAllCheat(void) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  if (!CheatRunsHere(this, as, "GiveAllCheat")) return;
  CPlayerInventory &pi = en_piPlayerInventory;
  pi.pi_ulWeapons.Set((SLONG)chtGetFullWeaponSet());
  for (INDEX iWeapon = 0; iWeapon < WEAPON_COUNT; iWeapon++) {
    if (!pi.HasWeapon(iWeapon)) continue;
    const INDEX iAmmo = GetWeaponAmmoIndex(iWeapon);
    if (iAmmo == AI_NONE) continue;
    ReceiveAmmo((AmmoIndex)iAmmo, GetMaxAmmo(iAmmo));
  }
  // Ammunition of weapons not owned may be above a lowered maximum too.
  for (INDEX iAmmo = 0; iAmmo < PI_AMMO_COUNT; iAmmo++) {
    CSyncedSLONG &slAmmo = pi.pi_aslAmmoQuantity[iAmmo];
    slAmmo.Set(std::min(slAmmo.Get(), (SLONG)GetMaxAmmo(iAmmo)));
  }
  if (en_flsFlashlight == FLS_UNAVAILABLE) en_flsFlashlight = FLS_OFF;
}

void CPlayerPuppetEntity::AddLivesCheat(INDEX ctLivesToAdd) {
  if (!CheatRunsHere(this, "AddLivesCheat", ctLivesToAdd)) return;
  en_piPlayerInventory.pi_ctLives = std::max((INDEX)0, dmgSaturatedAdd(en_piPlayerInventory.pi_ctLives, ctLivesToAdd));
}

void CPlayerPuppetEntity::SetLivesCheat(INDEX ctNewNumberOfLives) {
  if (!CheatRunsHere(this, "SetLivesCheat", ctNewNumberOfLives)) return;
  en_piPlayerInventory.pi_ctLives = std::max((INDEX)0, ctNewNumberOfLives);
}

void CPlayerPuppetEntity::ApplyFlyFlag(void) {
  if (en_ulCheatFlags & PCF_GHOST) return;
  if (en_ulCheatFlags & PCF_FLY) {
    en_ulMovementFlags |= PMF_FLYING;
  } else {
    en_ulMovementFlags &= ~PMF_FLYING;
  }
}

void CPlayerPuppetEntity::ApplyGhostFlag(void) {
  CMechanism *pmch = GetMechanism();
  CBody *pbd = pmch != nullptr ? pmch->GetRootAspect() : nullptr;
  if (pbd == nullptr) return;
  pmch->SetLinearVelocity(Vector3f(0, 0, 0));
  if (en_ulCheatFlags & PCF_GHOST) {
    pmch->SetCollisionType(IDENT(GHOST_COLLISION_TYPE));
    pbd->as_ulFlags |= ASF_NOGRAVITY;
    en_ulMovementFlags |= PMF_FLYING;
    en_ulCheatFlags &= ~(ULONG)PCF_FLY;
  } else {
    pmch->SetCollisionType(IDENT(PLAYER_COLLISION_TYPE));
    pbd->as_ulFlags &= ~(ULONG)ASF_NOGRAVITY;
    if (!(en_ulCheatFlags & PCF_FLY)) en_ulMovementFlags &= ~PMF_FLYING;
  }
}
