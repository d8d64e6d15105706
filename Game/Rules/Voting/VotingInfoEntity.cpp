/*
 * Runs the votes of a network game from request to execution. StartVote opens a vote and registers
 * the starter's yes; VoteYes and VoteNo reach RegisterVote, which updates the totals and asks
 * CloseVoting whether the result is decided. A decided vote waits out prj_fVoteEndDelay, after
 * which OnStep on the server calls VotePass or VoteFail. A vote that runs out of time is dropped.
 * Each of these ends goes through ResetVote, and until then en_vtVoteTypeInProgress blocks a new
 * vote.
 */
#include "Game/Rules/Voting/VotingInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Admin/ServerAdmin.h"
#include "Game/Project/GameConstants.h"
#include "Network/NetworkState.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Types/DataType.h"

FLOAT prj_fVoteDuration = 60.0f;
FLOAT prj_fVotePercentageToPass = 0.5f;
FLOAT prj_fVoteEndDelay = 3.0f;
INDEX prj_ctTimeBanMinutes = 60;

const char *vteGetVoteTypeWord(INDEX iType) {
  switch (iType) {
    case VT_NEXT_MAP: return "nextmap";
    case VT_CHANGE_MAP: return "changemap";
    case VT_MAP_RESTART: return "restart";
    case VT_KICK_PLAYER: return "kick";
    case VT_TIMEBAN_PLAYER: return "timeban";
    default: return nullptr;
  }
}

BOOL vteIsDisabledIn(const CString &strList, INDEX iType) {
  const char *strWord = vteGetVoteTypeWord(iType);
  // A type without a word, VT_NONE included, is refused before the list is searched. With the list
  // "kick;timeban" both player votes are disabled and the map votes stay enabled.
  if (strWord == nullptr) return TRUE;
  if (strIsInList(strList.ConstData(), "all", ";")) return TRUE;
  return strIsInList(strList.ConstData(), strWord, ";");
}

BOOL IsVoteTypeDisabled(INDEX iType) {
  if (CVotingInfoEntity *pvie = wldGetVotingInfo()) return !pvie->IsVoteTypeEnabled(iType);
  return vteIsDisabledIn(prj_strDisabledVoteTypes, iType);
}

static Time SecondsFromNow(FLOAT fSeconds) {
  // The product is formed in double and cast last, so fractions of a second are kept: 0.5 gives
  // half of TIM_ONESECOND.
  return timGetRealTime() + Time{(SQUAD)((double)fSeconds * (double)TIM_ONESECOND)};
}

void CVotingInfoEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // The entity judges vote types by this copy, which is replicated, so clients see the server's
  // list and not their own setting.
  if (gieIsServer()) en_strDisabledVoteTypes = prj_strDisabledVoteTypes;
  if (!IsStepping()) StartStepping(0);
}

void CVotingInfoEntity::OnCreatedFromServer(void) {
  if (CGameInfoEntity *pgie = wldGetGameInfo()) pgie->en_henVotingInfoEntity = this;
}

BOOL CVotingInfoEntity::PrepareForWorldChange(void) { return TRUE; }

void CVotingInfoEntity::PostWorldChange(void) {
  SBaseEntity::PostWorldChange();
  if (!IsStepping()) StartStepping(0);
}

ENetBehavior CVotingInfoEntity::GetNetBehavior(void) const { return NEB_DYNAMIC; }
// Close to the largest FLOAT, so distance does not keep the entity from a client.
FLOAT CVotingInfoEntity::GetRelevantDistance(void) const { return 3e38f; }

void CVotingInfoEntity::OnStep(void) {
  if (!gieIsServer()) return;
  // Refreshed before the test for a running vote, so the value is current even when there is none.
  en_ctMinutes = prj_ctTimeBanMinutes;
  if (!IsVoteInProgress()) return;
  const Time tmNow = timGetRealTime();
  // An early decision sets en_tmVotingClose to 0, so this test then passes at once and
  // en_tmVoteEnd alone holds back the execution. The result is computed afresh at that moment: if
  // players joined during the delay and the yes share is no longer above the threshold, the vote
  // fails.
  if (tmNow >= en_tmVotingClose) {
    if (en_bVotingOpened) {
      conInfo("Vote time expired.\n");
      CloseVoting(TRUE);
    } else if (tmNow > en_tmVoteEnd) {
      if (HasPassed()) {
        VotePass();
      } else {
        VoteFail();
      }
    }
  }
}

INDEX CVotingInfoEntity::CountOccupiedSlots(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  return pgie != nullptr ? pgie->GetPlayerCount() : 0;
}

// The share of the occupied slots, strictly above the threshold.
static BOOL ShareAbove(INDEX ctVotes, INDEX ctSlots) {
  if (ctSlots <= 0) return FALSE;
  // The divisor is the number of players, not of votes cast, so abstaining helps neither side. At
  // 0.5 with 8 players, 4 votes give exactly 0.5 and decide nothing, while 5 give 0.625 and do.
  return (FLOAT)ctVotes / (FLOAT)ctSlots > prj_fVotePercentageToPass;
}

BOOL CVotingInfoEntity::HasPassed(void) {
  if (wldGetGameInfo() == nullptr) return FALSE;
  return ShareAbove(en_ctVotesYes, CountOccupiedSlots());
}

BOOL CVotingInfoEntity::HasFailed(void) {
  if (wldGetGameInfo() == nullptr) return FALSE;
  return ShareAbove(en_ctVotesNo, CountOccupiedSlots());
}

INDEX CVotingInfoEntity::RequestSlot(INDEX iSlot) {
  INDEX iSender = -1;
  if (!gieTakeReceivedCall(&iSender)) return iSlot;
  // A client speaks only for itself.
  return iSender >= 0 && iSender < PLAYER_INDEX_LOCAL ? iSender : -1;
}

static void BeginRequest(CGenericArgStack &as, CVotingInfoEntity *pvie) {
  as.PushHandle(CMetaHandle(pvie, pvie->mdGetDataType()));
}

void CVotingInfoEntity::StartVoteChangeMap(const CString &strMap, INDEX iStarter) {
  CGenericArgStack as;
  BeginRequest(as, this);
  as.PushCString(strMap);
  as.PushINDEX(iStarter);
  if (!gieRequestRunsHere(as, "StartVoteChangeMap")) return;
  iStarter = RequestSlot(iStarter);
  if (!gieIsServer() || iStarter < 0) return;
  if (IsVoteInProgress()) {
    conInfo("Couldn't start new vote since vote is already in progress.\n");
    return;
  }
  // Set only after the check above, so a refused request cannot change the map of a running vote,
  // and before StartVote, whose first yes may already decide it.
  en_strChangeMap = strMap;
  StartVote(VT_CHANGE_MAP, iStarter, -1);
}

void CVotingInfoEntity::StartVote(INDEX iType, INDEX iStarter, INDEX iTarget) {
  CGenericArgStack as;
  BeginRequest(as, this);
  as.PushINDEX(iType);
  as.PushINDEX(iStarter);
  as.PushINDEX(iTarget);
  if (!gieRequestRunsHere(as, "StartVote")) return;
  iStarter = RequestSlot(iStarter);
  if (!gieIsServer() || iStarter < 0) return;
  if (IsVoteInProgress()) {
    conInfo("Couldn't start new vote since vote is already in progress.\n");
    return;
  }
  if (!IsVoteTypeEnabled(iType)) return;
  // The unsigned comparison also rejects negative slots, since -1 becomes a very large number.
  // Other vote types ignore the target, and a map change passes -1.
  if ((iType == VT_KICK_PLAYER || iType == VT_TIMEBAN_PLAYER) && (ULONG)iTarget > (ULONG)PLAYER_INDEX_LOCAL) {
    conInfo("Invalid client index.\n");
    return;
  }
  en_iPlayerIndex = iTarget;
  en_vtVoteTypeInProgress = (EVotingType)iType;
  en_tmVotingClose = SecondsFromNow(prj_fVoteDuration);
  en_ctVotesYes = 0;
  en_ctVotesNo = 0;
  for (INDEX &iVote : en_aiVotes) iVote = -1;
  en_strVoteStarterName = GetPlayerNameByIndex(iStarter);
  en_bVotingOpened = TRUE;
  // Comes last because RegisterVote ignores votes while voting is closed and may close it again at
  // once: with one player, 1 of 1 is already above 0.5.
  RegisterVote(iStarter, 1);
}

void CVotingInfoEntity::VoteYes(INDEX iPlayer) {
  CGenericArgStack as;
  BeginRequest(as, this);
  as.PushINDEX(iPlayer);
  gieRequestRunsHere(as, "VoteYes");
  // A client counts on its own copy until the server's state arrives.
  iPlayer = RequestSlot(iPlayer);
  if (iPlayer >= 0) RegisterVote(iPlayer, 1);
}

void CVotingInfoEntity::VoteNo(INDEX iPlayer) {
  CGenericArgStack as;
  BeginRequest(as, this);
  as.PushINDEX(iPlayer);
  gieRequestRunsHere(as, "VoteNo");
  iPlayer = RequestSlot(iPlayer);
  if (iPlayer >= 0) RegisterVote(iPlayer, 0);
}

void CVotingInfoEntity::RegisterVote(INDEX iPlayer, INDEX iVote) {
  // iPlayer indexes en_aiVotes directly, so PLAYER_INDEX_LOCAL has to stay below VOTE_SLOTS.
  if ((ULONG)iPlayer > (ULONG)PLAYER_INDEX_LOCAL || !en_bVotingOpened) return;
  INDEX &iOld = en_aiVotes[iPlayer];
  if (iVote == 1) {
    // The old vote is taken back before the new one counts. A change from yes to no turns 3 to 1
    // into 2 to 2, and repeating the same vote leaves the totals alone.
    if (iOld != 1) {
      if (iOld == 0) en_ctVotesNo--;
      en_ctVotesYes++;
    }
  } else if (iVote == 0) {
    if (iOld == 1) en_ctVotesYes--;
    if (iOld != 0) en_ctVotesNo++;
  }
  iOld = iVote;
  conInfo("Current vote state: %1 Yes, %2 No.\n", en_ctVotesYes, en_ctVotesNo);
  CloseVoting(FALSE);
}

void CVotingInfoEntity::CloseVoting(BOOL bExpired) {
  if (!bExpired && !HasPassed() && !HasFailed()) return;
  en_tmVotingClose = Time{0};
  en_bVotingOpened = FALSE;
  if (bExpired) {
    // Nobody decided: the vote is dropped without running anything.
    ResetVote();
    return;
  }
  en_tmVoteEnd = SecondsFromNow(prj_fVoteEndDelay);
}

// Returns the entity to the state without a vote; the map name and the starter's name stay until
// the next vote overwrites them.
INDEX CVotingInfoEntity::ResetVote(void) {
  en_iPlayerIndex = -1;
  en_tmVoteEnd = Time{0};
  en_ctVotesYes = 0;
  en_ctVotesNo = 0;
  for (INDEX &iVote : en_aiVotes) iVote = -1;
  en_vtVoteTypeInProgress = VT_NONE;
  en_bVotingOpened = FALSE;
  return -1;
}

void CVotingInfoEntity::VotePass(void) {
  if (!IsVoteInProgress()) return;
  conInfo("Vote passed.\n");
  switch (en_vtVoteTypeInProgress) {
    case VT_NEXT_MAP:
      if (CSimulation *psim = prjGetRunningSimulation()) psim->RequestNextMap();
      break;
    case VT_CHANGE_MAP:
      ChangeMap(en_strChangeMap);
      break;
    case VT_MAP_RESTART:
      ChangeMap(prjGetWorldFileName());
      break;
    case VT_KICK_PLAYER:
      KickClient(en_iPlayerIndex);
      break;
    case VT_TIMEBAN_PLAYER:
      // Both calls find the player by slot, so the ban is placed before the kick can free it.
      TimeBanClient(en_iPlayerIndex, prj_ctTimeBanMinutes);
      KickClient(en_iPlayerIndex);
      break;
    default:
      break;
  }
  // Has to follow the switch, which still reads the type and en_iPlayerIndex. Afterwards a second
  // call finds no vote and does nothing.
  ResetVote();
}

void CVotingInfoEntity::VoteFail(void) {
  if (!IsVoteInProgress()) return;
  conInfo("Vote failed.\n");
  ResetVote();
}

CDataType *CVotingInfoProperties::mdGetDataType(void) const { return mdTypeOf<CVotingInfoProperties>(); }
CDataType *CVotingInfoEntity::mdGetDataType(void) const { return mdTypeOf<CVotingInfoEntity>(); }
