/*
 * Finds the rules entities of the current world and lets the local player vote through them. The
 * lookups form a chain from the world information to the game information to the voting
 * information; each step passes a null on, so a caller needs to check only the last result.
 * Re-enabling a vote type works apart from that chain, on the project's list of disabled types.
 * The voting functions are declared for reflection at the end.
 */
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/GameConstants.h"
#include "Macro/Entity/MacroEntity.h"
#include "Network/NetworkState.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Declare/Declare.h"

// The fallback of wldGetWorldInfo(). It is a plain pointer that does not notice the entity's
// deletion, so it has to be replaced or cleared through wldSetWorldInfo() before that.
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

CEntity *wldGetWorldInfoEntity(void) {
  CWorld *pwo = wldGetCurrentWorld();
  return pwo != nullptr ? pwo->wo_penWorldInfo : nullptr;
}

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

void wieDisableMacrosOf(const CDynamicContainer<CEntity> &cenEntities) {
  CDisableMacrosIterator it;
  for (INDEX i = 0; i < cenEntities.Count(); i++) it.Visit(cenEntities[i]);
}

void wieExecuteMacrosOf(const CDynamicContainer<CEntity> &cenEntities) {
  CExecuteMacrosIterator it;
  for (INDEX i = 0; i < cenEntities.Count(); i++) it.Visit(cenEntities[i]);
}

static INDEX LocalVoter(void) {
  // A client with index 2 votes as 2. Outside a client, or while the index is still negative, the
  // vote counts for PLAYER_INDEX_LOCAL.
  const INDEX iClient = netIsClient() ? netGetLocalClientIndex() : -1;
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

// Removes the first item of the ";"-separated list that equals the name
// (both trimmed, case ignored); the other items keep their text and order.
static BOOL RemoveFirstListItem(CString &strList, const CString &strName) {
  CString strTrimmedName(strName);
  strTrimmedName.Trim();
  CStaticStackArray<CString> astrItems;
  strSplit(strList.ConstData(), ";", astrItems);
  CString strKept;
  BOOL bRemoved = FALSE;
  for (INDEX i = 0; i < astrItems.Count(); i++) {
    CString strItem(astrItems[i]);
    strItem.Trim();
    if (!bRemoved && strItem == strTrimmedName) {
      bRemoved = TRUE;
      continue;
    }
    // The separator goes in only between kept items: removing "B" from "A; b ;C" gives "A;C", with
    // no empty item left behind.
    if (!strKept.IsEmpty()) strKept += ";";
    strKept += astrItems[i];
  }
  strList = strKept;
  return bRemoved;
}

void jorrVoteEnable(const CString &strVoteType) {
  if (strVoteType.IsEmpty()) return;
  // Every occurrence goes, one per pass.
  while (strIsInList(prj_strDisabledVoteTypes.ConstData(), strVoteType.ConstData(), ";")) {
    // The list check and the removal compare items separately. Should the check find a type that
    // the removal does not, the list would stay the same and the loop would never end.
    if (!RemoveFirstListItem(prj_strDisabledVoteTypes, strVoteType)) break;
  }
}

// Describes the one parameter of jorrVoteEnable() and has to change together with its signature.
static constexpr SDeclArgument _adaVoteType[] = {{"CString", "strVoteType"}};
static constexpr SDeclRecord _adrVoting[] = {
  MD_FUNCTION(0, jorrVoteYes, "void"),
  MD_FUNCTION(1, jorrVoteNo, "void"),
  MD_FUNCTION(2, jorrVoteEnable, "void", _adaVoteType),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldInfoEntity", _adrVoting);
