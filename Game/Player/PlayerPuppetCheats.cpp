// The player puppet's cheats. Each is a client's request to the server; the
// server filters it by its own cheat level and keeps every amount within
// what the puppet can hold.

#include "Game/Player/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Brain/PlayerRemoteCalls.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "ScriptLua/GenericArgStack.h"
#include <algorithm>

namespace {

// The sum kept within the bounds, without overflowing.
INDEX ClampedSum(INDEX iValue, SLONG slDelta, INDEX iMin, INDEX iMax) {
  const SQUAD sq = (SQUAD)iValue + (SQUAD)slDelta;
  if (iMax < iMin) iMax = iMin;
  return (INDEX)std::clamp<SQUAD>(sq, iMin, iMax);
}

// Whether the cheat's body runs here: a client sends the call and runs
// nothing; the server runs a client's call only on that client's own
// player, and everywhere only under a cheat level of at least 1.
BOOL CheatRunsOn(CPlayerPuppetEntity *ppup, CGenericArgStack &as, const char *strFunction) {
  if (!gieRequestRunsHere(as, strFunction)) return FALSE;
  if (!plrReceivedCallIsOwn(dynamic_cast<const CPlayerBrainEntity *>(ppup->en_henBrain.Get()), strFunction)) return FALSE;
  return chtRunsHere();
}

// A call of the puppet's method with one integer argument.
BOOL CheatRunsOn(CPlayerPuppetEntity *ppup, const char *strFunction, INDEX iArgument) {
  CGenericArgStack as;
  gieBeginCall(as, ppup);
  as.PushINDEX(iArgument);
  return CheatRunsOn(ppup, as, strFunction);
}

}  // namespace

void CPlayerPuppetEntity::SetCheatFlags(ULONG ulFlags) {
  if (!CheatRunsOn(this, "SetCheatFlags", (INDEX)ulFlags)) return;
  const ULONG ulOld = en_ulCheatFlags;
  en_ulCheatFlags = FilterCheatFlags(ulFlags);
  if ((ulOld ^ en_ulCheatFlags) & CHF_FLY) ApplyFlyFlag();
  if ((ulOld ^ en_ulCheatFlags) & CHF_GHOST) ApplyGhostFlag();
}

void CPlayerPuppetEntity::GiveArmorCheat(SLONG slAmount) {
  if (!CheatRunsOn(this, "GiveArmorCheat", slAmount)) return;
  en_iArmor = ClampedSum(en_iArmor, slAmount, 0, en_iMaxArmor);
}

void CPlayerPuppetEntity::GiveHealthCheat(SLONG slAmount) {
  if (!CheatRunsOn(this, "GiveHealthCheat", slAmount)) return;
  en_slHealth.Set(ClampedSum(CPuppetEntity::GetHealth(), slAmount, 1, GetMaxHealth()));
}

void CPlayerPuppetEntity::GiveAllCheat(void) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  if (!CheatRunsOn(this, as, "GiveAllCheat")) return;
  en_slHealth.Set(std::max(CPuppetEntity::GetHealth(), GetMaxHealth()));
  en_iArmor = std::max(en_iArmor, en_iMaxArmor);
}

void CPlayerPuppetEntity::AddLivesCheat(INDEX ctLives) {
  if (!CheatRunsOn(this, "AddLivesCheat", ctLives)) return;
  en_ctLives = ClampedSum(en_ctLives, ctLives, 0, 0x7FFFFFFF);
}

void CPlayerPuppetEntity::SetLivesCheat(INDEX ctLives) {
  if (!CheatRunsOn(this, "SetLivesCheat", ctLives)) return;
  en_ctLives = std::max<INDEX>(ctLives, 0);
}

void CPlayerPuppetEntity::ApplyFlyFlag(void) {
  if (en_ulCheatFlags & CHF_GHOST) return;
  if (en_ulCheatFlags & CHF_FLY) {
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
  if (en_ulCheatFlags & CHF_GHOST) {
    pmch->SetCollisionType(IDENT(GHOST_COLLISION_TYPE));
    pbd->as_ulFlags |= ASF_NOGRAVITY;
    en_ulMovementFlags |= PMF_FLYING;
    en_ulCheatFlags &= ~(ULONG)CHF_FLY;
  } else {
    pmch->SetCollisionType(IDENT(PLAYER_COLLISION_TYPE));
    pbd->as_ulFlags &= ~(ULONG)ASF_NOGRAVITY;
    if (!(en_ulCheatFlags & CHF_FLY)) en_ulMovementFlags &= ~PMF_FLYING;
  }
}
