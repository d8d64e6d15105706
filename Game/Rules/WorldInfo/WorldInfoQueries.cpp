// What level scripts and game code ask the world information about players
// and other entities: the closest player, players in range, entities of a
// class, characters by kind and alignment, and a player who left.

#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Network/GameEnv/GameEnvInterface.h"

namespace {

// The entity's position, the origin when the handle does not resolve.
Vector3f PositionOrOrigin(const Handle<CEntity> &hen) {
  CEntity *pen = hen.Get();
  return pen != nullptr ? pen->GetPlacement().v : Vector3f(0, 0, 0);
}

// Any negative range means no limit: -1 becomes 3e38, near the largest FLOAT, while 25 stays 25.
// Zero is not special and stays 0, which no distance lies below.
FLOAT RangeOrUnlimited(FLOAT fRange) { return fRange < 0.0f ? 3e38f : fRange; }

// The alignment a script names, -1 for any other text (no filter).
INDEX AlignmentOfName(const CString &strAligment) {
  // CString compares ignoring ASCII case.
  if (strAligment == "Good") return BA_GOOD;
  if (strAligment == "Evil") return BA_EVIL;
  if (strAligment == "Neutral") return BA_NEUTRAL;
  return -1;
}

}  // namespace

// Warns on each call, then asks the game info for the only player's puppet. Without game info the
// handle is empty, so callers must resolve and test it.
Handle<CPlayerPuppetEntity> CWorldInfoEntity::GetPlayer(void) {
  conWarning("Macro function CWorldInfoEntity::GetPlayer() should be called only for debugging purposes.\n");
  CGameInfoEntity *pgie = en_henGameInfoEntity.Get();
  if (pgie == nullptr) {
    conInfo("WorldInfo::GetPlayer() called but there is no valid game info entity.\n");
    return Handle<CPlayerPuppetEntity>();
  }
  return pgie->GetOnlyPlayerPuppet();
}

// A handle that doesn't resolve is no error: the distance is then measured from the world's
// origin. A negative range searches without limit.
Handle<CPlayerPuppetEntity> CWorldInfoEntity::GetClosestPlayer(const Handle<CEntity> &henEntity, FLOAT fRange) {
  return GetClosestPlayerPuppet(PositionOrOrigin(henEntity), RangeOrUnlimited(fRange));
}

// Walks the player slots and skips those without a puppet. The range itself is excluded: with a
// range of 10, a player at 9.9 is found and one at exactly 10 is not. An unresolved entity
// measures from the origin, and without game info the result is empty.
CStaticStackArray<Handle<CEntity>> CWorldInfoEntity::GetAllPlayersInRange(const Handle<CEntity> &henEntity,
                                                                          FLOAT fRange) {
  CStaticStackArray<Handle<CEntity>> ahenPlayers;
  ahenPlayers.SetAllocationStep(16);
  CGameInfoEntity *pgie = en_henGameInfoEntity.Get();
  if (pgie == nullptr) return ahenPlayers;
  const Vector3f vFrom = PositionOrOrigin(henEntity);
  const FLOAT fMax = RangeOrUnlimited(fRange);
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerPuppetEntity *ppup = pgie->GetPlayerPuppet(iSlot);
    if (ppup != nullptr && Length(ppup->GetPlacement().v - vFrom) < fMax) ahenPlayers.Push(Handle<CEntity>(ppup));
  }
  return ahenPlayers;
}

// The iterator gathers the matches during the pass, and they are turned into handles afterwards.
// Without a current world there is nothing to iterate and the result is empty.
CStaticStackArray<Handle<CEntity>> CWorldInfoEntity::GetAllEntitiesOfClass(const IDENT &idClass) {
  CStaticStackArray<Handle<CEntity>> ahenFound;
  if (wldGetCurrentWorld() == nullptr) return ahenFound;
  CGetAllEntitiesOfClass it;
  it.gae_idClassName = idClass;
  wldIterateEntities(it);
  for (INDEX i = 0; i < it.gae_cenResult.Count(); i++) ahenFound.Push(Handle<CEntity>(it.gae_cenResult[i]));
  return ahenFound;
}

// Applies up to three filters to the existing puppets, each of which can be absent: an empty
// class, an alignment text that isn't one of the three names, or an origin that doesn't resolve.
// In that last case distance is ignored, whereas GetAllPlayersInRange measures from the world's
// origin.
CStaticStackArray<Handle<CEntity>> CWorldInfoEntity::GetCharacters(const CString &strCharacterClass,
                                                                   const CString &strAligment,
                                                                   const Handle<CEntity> &henOrigin, FLOAT fDistance) {
  CStaticStackArray<Handle<CEntity>> ahenCharacters;
  if (wldGetCurrentWorld() == nullptr) return ahenCharacters;
  const BOOL bKindFilter = !strCharacterClass.IsEmpty();
  const IDENT idKind = bKindFilter ? IDENT(strCharacterClass.ConstData()) : IDENT();
  const INDEX iAlignment = AlignmentOfName(strAligment);
  CEntity *penOrigin = henOrigin.Get();
  const Vector3f vOrigin = penOrigin != nullptr ? penOrigin->GetPlacement().v : Vector3f(0, 0, 0);
  for (INDEX i = 0; i < en_cenPuppetsInExisting.Count(); i++) {
    CPuppetEntity *pen = en_cenPuppetsInExisting[i];
    if (pen == nullptr) continue;
    if (bKindFilter && !(pen->en_idPuppet == idKind)) continue;
    if (iAlignment >= 0 && pen->en_baAlignment != iAlignment) continue;
    // Here the limit is included, so a puppet at exactly fDistance stays. A negative distance
    // isn't unlimited as in the player queries: it rejects every puppet. Written as a negated
    // comparison, it also drops a distance that is not a number.
    if (penOrigin != nullptr && !(Length(pen->GetPlacement().v - vOrigin) <= fDistance)) continue;
    ahenCharacters.Push(Handle<CEntity>(pen));
  }
  return ahenCharacters;
}

Handle<CEntity> CWorldInfoEntity::GetLastSpawned(void) {
  conWarning("'GetLastSpawned' function is deprecated. You should use script event payload instead!\n");
  // Spawners keep no record of what they spawned yet: none to answer.
  return Handle<CEntity>();
}

Handle<CEntity> CWorldInfoEntity::GetAutoTestBot(void) {
  // The bot is an entity of the game's own bot class.
  return Handle<CEntity>(dynamic_cast<CEntity *>(prjGetAutoTestBot()));
}

BOOL CWorldInfoEntity::IsSinglePlayer(void) { return prjIsSinglePlayer(); }

// Removes a player and tells the others. The name comes from the platform session where there is
// one, otherwise from the puppet; in the second case a player without a puppet is not removed.
void CWorldInfoEntity::TerminateClient(INDEX iClient) {
  CGameInfoEntity *pgie = en_henGameInfoEntity.Get();
  if (CODEGUARD_CHECK(pgie == nullptr)) return;
  CString strName;
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei != nullptr && pgei->UsesPlatformSessions()) {
    pgei->GetPlayerName(strName, iClient);
  } else {
    CPlayerPuppetEntity *ppup = pgie->GetPlayerPuppet(iClient);
    if (CODEGUARD_CHECK(ppup == nullptr)) return;
    strName = ppup->en_strCurrentPlayerName;
  }
  // The name has to be read before this, since the puppet it may come from belongs to the player
  // being removed.
  pgie->PlayerRemove(iClient);
  // A session that gives no name still loses its player, only without the message.
  if (!strName.IsEmpty()) {
    pgie->BroadcastLogMessage("RORUGameNotification.PlayerLeft=%1 has left the game.", strName, "", iClient,
                              BLM_NOT_TO_PLAYER);
  }
}

void CWorldInfoEntity::SetLastSpawner(const Handle<CEntity> &henSpawner) { en_henLastSpawnerThatSpawned = henSpawner; }

// Copies the list entry by entry without testing it, while GetCharacters skips null entries.
// Callers must resolve each handle and test the result.
void CWorldInfoEntity::GetExistingPuppets(CStaticStackArray<Handle<CEntity>> &ahenPuppets) {
  ahenPuppets.Reserve(en_cenPuppetsInExisting.Count());
  for (INDEX i = 0; i < en_cenPuppetsInExisting.Count(); i++) ahenPuppets.Push(Handle<CEntity>(en_cenPuppetsInExisting[i]));
}
