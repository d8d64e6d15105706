/*
 * Keeps at most one store lobby for the running game, either made here as host or entered as a
 * client. Requests and answers are separate: BeginLobby only records what it asked for, and the
 * service's callbacks later fill in the lobby identifier. LeaveLobby clears that record, so a late
 * answer no longer matches it and the callbacks leave the unwanted lobby. Lobby data passes
 * through SetLobbyData, which writes only to a lobby made here.
 */
#include "Network/Store/SteamSession.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/StoreService.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <string>

namespace {

// A text cut to the lobby data's limit, never inside a UTF-8 sequence.
std::string SessionsCutLobbyText(const char *strText) {
  std::string str = strText != nullptr ? strText : "";
  if (str.size() <= STO_LOBBY_DATA_MAX) return str;
  // str[ctKeep] is the first byte to be dropped. While it is a continuation byte, the cut moves
  // back to the start of that character. With a limit of 1023, a three-byte character starting at
  // index 1022 is dropped whole and 1022 bytes stay.
  size_t ctKeep = STO_LOBBY_DATA_MAX;
  while (ctKeep > 0 && ((UBYTE)str[ctKeep] & 0xC0) == 0x80) ctKeep--;
  str.resize(ctKeep);
  return str;
}

const char *SessionsCreateFailure(INDEX iResult) {
  switch (iResult) {
    case STO_RESULT_FAIL: return "Cannot start lobby: The server responded, but with an unknown internal error\n";
    case STO_RESULT_NO_CONNECTION: return "Cannot start lobby: Your Steam client doesn't have a connection to the back-end\n";
    case STO_RESULT_ACCESS_DENIED:
      return "Cannot start lobby: Your game isn't set to allow lobbies, or your client does haven't rights to play the "
             "game.\n";
    case STO_RESULT_TIMEOUT: return "Cannot start lobby: You sent the message to the Steam servers, but it didn't respond\n";
    case STO_RESULT_LIMIT_EXCEEDED: return "Cannot start lobby: Your game client has created too many lobbies.\n";
    default: return "Cannot start lobby: Unknown error.\n";
  }
}

// Serves both the hosted and the joined lobby. It is called only for failed entries, since a
// success code would fall into the default text.
const char *SessionsEnterFailure(INDEX iResponse) {
  switch (iResponse) {
    case STO_ENTER_DOESNT_EXIST: return "Cannot join lobby: Lobby doesn't exist (probably closed).\n";
    case STO_ENTER_NOT_ALLOWED:
      return "Cannot join lobby: General Denied - You don't have the permissions needed to join the lobby.\n";
    case STO_ENTER_FULL: return "Cannot join lobby: Lobby has reached its maximum size.\n";
    case STO_ENTER_ERROR: return "Cannot join lobby: Unexpected Error.\n";
    case STO_ENTER_BANNED: return "Cannot join lobby: You are banned from this lobby room and may not join.\n";
    default: return "Cannot join lobby: Unknown error.\n";
  }
}

// Whether the lobby identifier names a lobby (a chat account).
BOOL SessionsIsLobby(UQUAD uqID) { return stoIsValidID(uqID) && stoTypeOf(uqID) == STO_ACCOUNT_CHAT; }

}  // namespace

CSteamSession::CSteamSession(CGameEnvInterface *pgei, CStoreService *pss)
  : ss_pgeiEnvironment(pgei), ss_pssService(pss != nullptr ? pss : stoGetService()) {
  // The indices stay -1 here, which the destructor reads as nothing to unregister.
  if (ss_pssService == nullptr || !ss_pssService->IsRunning()) return;
  // The callbacks capture this, so the object must stay at its address and unregister them before
  // it goes.
  ss_iLobbyCreated =
    ss_pssService->RegisterCallback(SEK_LOBBY_CREATED, [this](const SStoreEvent &se) { OnLobbyCreated(se); });
  ss_iLobbyEnter = ss_pssService->RegisterCallback(SEK_LOBBY_ENTERED, [this](const SStoreEvent &se) { OnLobbyEnter(se); });
  ss_iP2PSessionRequest = ss_pssService->RegisterCallback(SEK_P2P_SESSION_REQUEST,
                                                          [this](const SStoreEvent &se) { OnP2PSessionRequest(se); });
}

// The service is still called here, so it must outlive the session.
CSteamSession::~CSteamSession() {
  LeaveLobby();
  if (ss_pssService == nullptr) return;
  for (INDEX *pi : {&ss_iLobbyCreated, &ss_iLobbyEnter, &ss_iP2PSessionRequest}) {
    if (*pi >= 0) ss_pssService->UnregisterCallback(*pi);
    *pi = -1;
  }
}

// False as well while a creation or a join is unanswered, because ss_uqLobby is set only by the
// callbacks.
BOOL CSteamSession::HasValidLobby(void) const { return stoIsValidID(ss_uqLobby); }

void CSteamSession::BeginLobby(const char *strAddress, BOOL bHosting) {
  LeaveLobby();
  if (netIsLocalGame()) return;
  if (ss_pssService == nullptr || !ss_pssService->IsRunning()) return;
  UQUAD uqLobby = 0;
  // An address that names a lobby wins over bHosting: the lobby is joined and the created flag
  // stays 0.
  if (strAddress != nullptr && stoIDFromText(strAddress, uqLobby) && SessionsIsLobby(uqLobby)) {
    ss_uqJoining = uqLobby;
    ss_pssService->Lobbies().JoinLobby(uqLobby);
    return;
  }
  if (!bHosting) return;
  // The full public count plays no part in the lobby's type.
  const INDEX iType = ss_ctMaxPublic > ss_ctFullPrivate ? STO_LOBBY_PUBLIC : STO_LOBBY_FRIENDS_ONLY;
  // Counts of 4 public and 1 private give 5 members. Unset counts (-1 and -1) would give -2, so
  // the floor makes it 1.
  const INDEX ctMembers = std::max<INDEX>(1, ss_ctMaxPublic + ss_ctMaxPrivate);
  ss_ubCreated = 1;
  ss_uqCreateCall = ss_pssService->Lobbies().CreateLobby(iType, ctMembers);
}

// A request still under way is not cancelled, only forgotten. ss_uqDropped is kept on purpose, as
// the entry of a dropped lobby may still arrive.
INDEX CSteamSession::LeaveLobby(void) {
  if (HasValidLobby() && ss_pssService != nullptr) ss_pssService->Lobbies().LeaveLobby(ss_uqLobby);
  ss_ubCreated = 0;
  ss_uqLobby = 0;
  ss_uqJoining = 0;
  ss_uqCreateCall = 0;
  return 0;
}

// Call it before BeginLobby, which takes the lobby's type and size from these counts. Without a
// hosted lobby the counts are only stored, and WriteLobbyData sends them once the lobby exists.
void CSteamSession::SetSlotCounts(INDEX ctMaxPublic, INDEX ctFullPublic, INDEX ctMaxPrivate, INDEX ctFullPrivate) {
  ss_ctMaxPublic = ctMaxPublic;
  ss_ctFullPublic = ctFullPublic;
  ss_ctMaxPrivate = ctMaxPrivate;
  ss_ctFullPrivate = ctFullPrivate;
  WriteSlotCounts();
}

void CSteamSession::WriteSlotCounts(void) {
  SetLobbyData("MaxPublicSlots", CString::PrintF("%1", ss_ctMaxPublic).ConstData());
  SetLobbyData("FullPublicSlots", CString::PrintF("%1", ss_ctFullPublic).ConstData());
  SetLobbyData("MaxPrivateSlots", CString::PrintF("%1", ss_ctMaxPrivate).ConstData());
  SetLobbyData("FullPrivateSlots", CString::PrintF("%1", ss_ctFullPrivate).ConstData());
}

void CSteamSession::SetLobbyData(const char *strKey, const char *strValue) {
  // Only the owner writes a lobby's data: a joined lobby is the host's.
  if (!HasValidLobby() || !IsCreatedHere() || ss_pssService == nullptr) return;
  const std::string strCutKey = SessionsCutLobbyText(strKey);
  const std::string strCutValue = SessionsCutLobbyText(strValue);
  if (!ss_pssService->Lobbies().SetLobbyData(ss_uqLobby, strCutKey.c_str(), strCutValue.c_str())) {
    conError(SSN_DATA_REFUSED, strCutKey.c_str(), strCutValue.c_str());
  }
}

void CSteamSession::WriteLobbyData(void) {
  if (!HasValidLobby() || ss_pssService == nullptr) return;
  SetLobbyData("Server", ss_pssService->GetPersonaName().c_str());
  SetLobbyData("HostID", stoIDToText(ss_pssService->GetUserID()).c_str());
  WriteSlotCounts();
  if (ss_pgeiEnvironment == nullptr) return;
  const CStringMap &sm = ss_pgeiEnvironment->gei_smSessionProperties;
  for (INDEX i = 0; i < sm.Count(); i++) {
    SetLobbyData(sm.sm_astrKeys[i].ConstData(), sm.sm_astrValues[i].ConstData());
  }
}

void CSteamSession::OnLobbyCreated(const SStoreEvent &se) {
  // An event without a call number counts as the answer. Otherwise, if call 7 was followed by
  // LeaveLobby and a new call 8, the answer to 7 does not match and its lobby is dropped, while 8
  // stays awaited.
  const BOOL bAnswer = se.se_uqCall == 0 || se.se_uqCall == ss_uqCreateCall;
  if (!IsCreatedHere() || !bAnswer) {
    // Left (or asked again) before the answer came: the lobby made for it
    // is not wanted.
    if (se.se_iResult == STO_RESULT_OK && SessionsIsLobby(se.se_uqID) && ss_pssService != nullptr) {
      ss_pssService->Lobbies().LeaveLobby(se.se_uqID);
      ss_uqDropped = se.se_uqID;
    }
    return;
  }
  ss_uqCreateCall = 0;
  if (se.se_iResult == STO_RESULT_OK) {
    conLog(SSN_CREATED, stoIDToText(se.se_uqID).c_str());
  } else {
    conError(SessionsCreateFailure(se.se_iResult));
  }
  // Must be set before WriteLobbyData, which does nothing without a valid lobby; after a failure
  // it therefore writes nothing.
  ss_uqLobby = se.se_iResult == STO_RESULT_OK ? se.se_uqID : 0;
  WriteLobbyData();
}

void CSteamSession::OnLobbyEnter(const SStoreEvent &se) {
  const BOOL bEntered = se.se_iResult == STO_ENTER_SUCCESS;
  // Tested first, since a newer hosted lobby would otherwise report this entry as a different
  // lobby. The zero test keeps the initial value from matching.
  if (se.se_uqID != 0 && se.se_uqID == ss_uqDropped) return;
  if (IsCreatedHere()) {
    if (bEntered) conLog(SSN_ENTERED, stoIDToText(se.se_uqID).c_str());
    else conError(SessionsEnterFailure(se.se_iResult));
    // Compares with the identifier OnLobbyCreated stored; a mismatch is only logged and ss_uqLobby
    // stays.
    if (se.se_uqID != ss_uqLobby) conWarning(SSN_ENTERED_OTHER);
    return;
  }
  if (ss_uqJoining == 0 || se.se_uqID != ss_uqJoining) {
    // An entry nobody waits for (the game left, or joined another): out again.
    if (bEntered && SessionsIsLobby(se.se_uqID) && ss_pssService != nullptr) {
      ss_pssService->Lobbies().LeaveLobby(se.se_uqID);
    }
    return;
  }
  // The wait ends on success and failure alike, so a repeated entry event is no longer taken as
  // the answer.
  ss_uqJoining = 0;
  if (!bEntered) {
    conError(SessionsEnterFailure(se.se_iResult));
    return;
  }
  conLog(SSN_ENTERED, stoIDToText(se.se_uqID).c_str());
  ss_uqLobby = se.se_uqID;
}

void CSteamSession::OnP2PSessionRequest(const SStoreEvent &se) {
  // The created flag is set as soon as the lobby is requested, so requests are accepted even
  // before the creation is answered.
  if (!IsCreatedHere() || ss_pssService == nullptr) return;
  ss_pssService->PeerToPeer().AcceptP2PSessionWithUser(se.se_uqOther);
}
