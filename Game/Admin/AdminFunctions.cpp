/*
 * Carries out the administration and vote commands, mostly by handing them on to the client,
 * voting and simulation functions. Forms that take a player's name turn it into a slot through
 * SlotOfPlayer and then go the same way as the forms that take a client number. Disabled vote
 * types are kept as words in a string separated by semicolons, which jorrVoteDisable extends.
 */
#include "Game/Admin/AdminFunctions.h"
#include "Game/Admin/ServerAdmin.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/Voting/VotingInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Network/NetworkState.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Log/Log.h"

// The slot of the named player; -1 (with the warning) when nobody has it.
static INDEX SlotOfPlayer(const CString &strName) {
  const INDEX iSlot = FindPlayerIndexByName(strName);
  // The warning is given here, so the callers only have to test for a negative slot and stop.
  if (iSlot < 0) conWarning("There is no player with that name.\n");
  return iSlot;
}

void jorrKickPlayer(const CString &strName) {
  const INDEX iSlot = SlotOfPlayer(strName);
  if (iSlot >= 0) KickClient(iSlot);
}
void jorrBanPlayer(const CString &strName) {
  const INDEX iSlot = SlotOfPlayer(strName);
  if (iSlot >= 0) BanClient(iSlot);
}
void jorrBanClient(INDEX iClient) { BanClient(iClient); }
void jorrUnBanPlayer(const CString &strName) {
  const INDEX iSlot = SlotOfPlayer(strName);
  if (iSlot >= 0) UnBanClient(iSlot);
}
void jorrUnBanClient(INDEX iClient) { UnBanClient(iClient); }
void jorrTimeBanPlayer(const CString &strName, INDEX ctMinutes) {
  const INDEX iSlot = SlotOfPlayer(strName);
  if (iSlot >= 0) TimeBanClient(iSlot, ctMinutes);
}
void jorrTimeBanClient(INDEX iClient, INDEX ctMinutes) { TimeBanClient(iClient, ctMinutes); }

void jorrListPlayers(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  // Both the world information and the game information are needed; without either, not even the
  // heading is printed.
  if (wldGetWorldInfo() == nullptr || pgie == nullptr) return;
  conInfo("Players currently in the game:\n");
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerBrainEntity *pbr = pgie->GetPlayerBrain(iSlot);
    // Empty slots are left out but the numbers are not closed up: with players in slots 0 and 2
    // the lines start with 0 and 2.
    if (pbr == nullptr) continue;
    // A player without a puppet, or with one of another class, gives null here and is still
    // listed, under the translated word for unknown.
    CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(pbr->en_henPuppet.Get());
    const CString strName =
      ppup != nullptr ? ppup->en_strCurrentPlayerName : CString(strTranslate("RORUJorrGlobals.Unknown=Unknown"));
    conInfo("%1:  %2\n", iSlot, strName);
  }
}

void jorrChangeMap(const CString &strWorld) { ChangeMap(strWorld); }
// A restart is a change to the world file that is already running.
void jorrRestartMap(void) { ChangeMap(prjGetWorldFileName()); }

void jorrPauseGame(void) {
  if (simIsPaused()) {
    simUnpause();
  } else {
    simPause();
  }
}

void jorrVoteChangeMap(const CString &strWorld) {
  // Without a voting entity the request is dropped silently, as in the other votes started here.
  if (CVotingInfoEntity *pvie = wldGetVotingInfo()) pvie->StartVoteChangeMap(strWorld, GetVoteStarterSlot());
}
void jorrVoteNextMap(void) {
  if (CVotingInfoEntity *pvie = wldGetVotingInfo()) pvie->StartVote(VT_NEXT_MAP, GetVoteStarterSlot(), -1);
}
void jorrVoteMapRestart(void) {
  if (CVotingInfoEntity *pvie = wldGetVotingInfo()) pvie->StartVote(VT_MAP_RESTART, GetVoteStarterSlot(), -1);
}
void jorrVoteKickPlayer(const CString &strName) {
  const INDEX iSlot = SlotOfPlayer(strName);
  if (iSlot >= 0) VoteKickClient(iSlot);
}
void jorrVoteKickClient(INDEX iClient) { VoteKickClient(iClient); }
void jorrVoteTimeBanPlayer(const CString &strName) {
  const INDEX iSlot = SlotOfPlayer(strName);
  if (iSlot >= 0) VoteTimeBanClient(iSlot);
}
void jorrVoteTimeBanClient(INDEX iClient) { VoteTimeBanClient(iClient); }

void jorrVotePass(void) {
  CVotingInfoEntity *pvie = wldGetVotingInfo();
  // On a machine that is not the server the call does nothing.
  if (gieIsServer() && pvie != nullptr) pvie->VotePass();
}
void jorrVoteFail(void) {
  CVotingInfoEntity *pvie = wldGetVotingInfo();
  if (gieIsServer() && pvie != nullptr) pvie->VoteFail();
}

void jorrVoteDisable(const CString &strVoteType) {
  // The test is on whole words between semicolons, so each word is held once.
  if (strVoteType.IsEmpty() || strIsInList(prj_strDisabledVoteTypes.ConstData(), strVoteType.ConstData(), ";")) return;
  // The separator goes only between words: an empty list plus A gives A, and adding B then gives
  // A;B.
  if (!prj_strDisabledVoteTypes.IsEmpty()) prj_strDisabledVoteTypes += ";";
  prj_strDisabledVoteTypes += strVoteType;
}

BOOL jorrVoteIsEnabled(const CString &strVoteType) {
  CVotingInfoEntity *pvie = wldGetVotingInfo();
  // The voting entity's list takes precedence, and the project's own list is used only when there
  // is no such entity. A word added by jorrVoteDisable therefore counts here, while an entity
  // exists, only if that entity's list has it too.
  const CString &strList = pvie != nullptr ? pvie->en_strDisabledVoteTypes : prj_strDisabledVoteTypes;
  return !strIsInList(strList.ConstData(), strVoteType.ConstData(), ";");
}

void jorrVoteShowDisabled(void) {
  conInfo("Disabled vote types:\n");
  CStaticStackArray<CString> astrTypes;
  // This lists the project's own setting, not the voting entity's list.
  strSplit(prj_strDisabledVoteTypes.ConstData(), ";", astrTypes);
  for (INDEX i = 0; i < astrTypes.Count(); i++) {
    // Empty pieces, as from two semicolons in a row, are not printed.
    if (!astrTypes[i].IsEmpty()) conInfo("  %1\n", astrTypes[i]);
  }
}

Handle<CPlayerPuppetEntity> jorrGetClosestPlayer(const Vector3f &vPoint, FLOAT fMaxDistance) {
  // A negative limit becomes 3e38, close to the largest FLOAT, so that no real distance exceeds
  // it; a limit of 0 is passed on as 0.
  return GetClosestPlayerPuppet(vPoint, fMaxDistance < 0.0f ? 3e38f : fMaxDistance);
}

FLOAT jorrGetDistanceToClosestPlayer(const Vector3f &vPoint) { return GetDistanceToClosestPlayer(vPoint); }

Handle<CGameInfoEntity> jorrGetGameInfoEntity(void) {
  if (wldGetWorldInfo() == nullptr) return Handle<CGameInfoEntity>();
  return wldGetGameInfo();
}

Handle<CPuppetEntity> GetUser(void) {
  // The warning comes with each call, before the world is looked at.
  conWarning(
    "Using 'GetUser' which is obsolete and will be removed soon. You should use CUsedScriptEvent payload instead!");
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // An empty handle is returned when there is no world information.
  return pwie != nullptr ? pwie->en_henLastUser : Handle<CPuppetEntity>();
}

void Quit(void) {
  // Without a project instance there is nothing to ask, and the call has no effect.
  if (CProjectInstance *ppi = prjGetProjectInstance()) ppi->RequestQuit();
}
