/*
 * Finds the world-info entity in force and reaches the game info and the voting info through it.
 * Each lookup passes a null on, so with one of them missing a vote does nothing and the question
 * whether one is running answers false. The two vote functions are also declared to the
 * reflection.
 */
#include "Game/WorldInfoEntity.h"
#include "Network/NetworkState.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Declare.h"

// Used when the current world gives no world-info entity. It is a plain pointer that owns nothing,
// so whoever set it must replace it before that entity is deleted.
static CWorldInfoEntity *wld_pwieCurrent = nullptr;

CWorldInfoEntity *wldGetWorldInfo(void) {
  // The current world's entity when it is a world-info entity; else the one
  // set from outside a world.
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo != nullptr && pwo->wo_penWorldInfo != nullptr) {
    CWorldInfoEntity *pwie = dynamic_cast<CWorldInfoEntity *>(pwo->wo_penWorldInfo);
    if (pwie != nullptr) return pwie;
  }
  return wld_pwieCurrent;
}
void wldSetWorldInfo(CWorldInfoEntity *pwie) { wld_pwieCurrent = pwie; }

CGameInfoEntity *wldGetGameInfo(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie != nullptr ? pwie->GetGameInfo() : nullptr;
}

CVotingInfoEntity *wldGetVotingInfo(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  return pgie != nullptr ? pgie->GetVotingInfo() : nullptr;
}

BOOL IsVoteInProgress(void) {
  CVotingInfoEntity *pvie = wldGetVotingInfo();
  return pvie != nullptr && pvie->IsVoteInProgress();
}

static INDEX LocalVoter(void) {
  const INDEX iClient = netGetLocalClientIndex();
  // A negative client index is not used as a voter; the vote then counts for PLAYER_INDEX_LOCAL.
  return iClient >= 0 ? iClient : PLAYER_INDEX_LOCAL;
}

void jorrVoteYes(void) {
  CVotingInfoEntity *pvie = wldGetVotingInfo();
  if (pvie != nullptr) pvie->VoteYes(LocalVoter());
}

void jorrVoteNo(void) {
  CVotingInfoEntity *pvie = wldGetVotingInfo();
  if (pvie != nullptr) pvie->VoteNo(LocalVoter());
}

static constexpr SDeclRecord _adrVoting[] = {
  MD_FUNCTION(0, jorrVoteYes, "void"),
  MD_FUNCTION(1, jorrVoteNo, "void"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldInfoEntity", _adrVoting);
