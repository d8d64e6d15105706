// The store environment's sessions: the lobby that mirrors a hosted or
// joined game, the player table fed by the player messages, the names and
// identifiers of players, and invitations.

#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/OnlineInvitation.h"
#include "Network/Store/SteamPlayerTable.h"
#include "Network/Store/SteamSession.h"
#include "Network/Store/SteamSockets.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/NetworkState.h"
#include "Network/Messages/PlayerMessages.h"
#include "Network/Messages/VoiceMessages.h"
#include "Network/VoiceChat/VoiceChatManager.h"
#include "Game/Instance/ProjectInstance.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreService.h"
#include "Engine/Base/Log/Log.h"

#define SESSIONS_FOREIGN_SENDER "Dropped a player message from client %1 in the name of another player.\n"

namespace {

BOOL SessionsIsPlayerIndex(INDEX iPlayer) { return iPlayer >= 0 && iPlayer < GENV_PLAYER_INDICES; }

// The player index a received message names, or -1 for kinds without one.
INDEX SessionsMessagePlayer(const CNetworkMessage &nm) {
  switch (nm.nm_ulType) {
    case NMT_PLAYER_ADD: return static_cast<const CNMPlayerAdd &>(nm).nmp_iPlayer;
    case NMT_PLAYER_REMOVE: return static_cast<const CNMPlayerRemove &>(nm).nmp_iPlayer;
    case NMT_VOICE_DATA: return static_cast<const CNMVoiceData &>(nm).nmvd_iPlayer;
    case NMT_USING_VOICE: return static_cast<const CNMUsingVoice &>(nm).nmuv_iPlayer;
    default: return -1;
  }
}

// The identifier a received message acts for (the muting one of a mute),
// or 0 for kinds without one.
UQUAD SessionsMessageUser(const CNetworkMessage &nm) {
  switch (nm.nm_ulType) {
    case NMT_PLAYER_ADD: return static_cast<const CNMPlayerAdd &>(nm).nmp_uqUser;
    case NMT_PLAYER_REMOVE: return static_cast<const CNMPlayerRemove &>(nm).nmp_uqUser;
    case NMT_VOICE_MUTE: return static_cast<const CNMVoiceMute &>(nm).nmvm_uqMuting;
    case NMT_VOICE_UNMUTE: return static_cast<const CNMVoiceUnmute &>(nm).nmvm_uqMuting;
    case NMT_USING_VOICE: return static_cast<const CNMUsingVoice &>(nm).nmuv_uqUser;
    default: return 0;
  }
}

// The identifiers of a mute or an unmute message: the two classes share
// their fields but not their type, so each is read as what it is.
void SessionsMuteUsers(const CNetworkMessage &nm, UQUAD &uqMuting, UQUAD &uqMuted) {
  if (nm.nm_ulType == NMT_VOICE_MUTE) {
    const auto &nmvm = static_cast<const CNMVoiceMute &>(nm);
    uqMuting = nmvm.nmvm_uqMuting;
    uqMuted = nmvm.nmvm_uqMuted;
  } else {
    const auto &nmvu = static_cast<const CNMVoiceUnmute &>(nm);
    uqMuting = nmvu.nmvm_uqMuting;
    uqMuted = nmvu.nmvm_uqMuted;
  }
}

// Whether the message's own fields can be acted on at all: player indices
// of a game and valid identifiers.
BOOL SessionsIsWellFormed(const CNetworkMessage &nm) {
  switch (nm.nm_ulType) {
    case NMT_PLAYER_ADD:
    case NMT_PLAYER_REMOVE:
    case NMT_USING_VOICE: return SessionsIsPlayerIndex(SessionsMessagePlayer(nm)) && stoIsValidID(SessionsMessageUser(nm));
    case NMT_VOICE_MUTE:
    case NMT_VOICE_UNMUTE: {
      UQUAD uqMuting = 0, uqMuted = 0;
      SessionsMuteUsers(nm, uqMuting, uqMuted);
      return stoIsValidID(uqMuting) && stoIsValidID(uqMuted);
    }
    case NMT_VOICE_DATA: return SessionsIsPlayerIndex(SessionsMessagePlayer(nm));
    default: return FALSE;
  }
}

// The identifier the connection's packets come from, when the sockets are
// the store's peer-to-peer ones; 0 otherwise (UDP addresses name none).
UQUAD SessionsConnectionUser(const CServerInterface &si, INDEX iClient) {
  if (iClient < 0 || iClient >= NET_REMOTE_SLOTS) return 0;
  const SPeerSlot &ps = si.si_ciComm.ci_apsSlots[iClient];
  if (!ps.ps_bInUse) return 0;
  const UQUAD uqUser = netStoreIDOf(ps.ps_naAddress);
  return stoIsValidID(uqUser) ? uqUser : 0;
}

}  // namespace

CStoreService *CSteamGameEnvInterface::GetSessionService(void) const {
  if (sgei_pssSession != nullptr && sgei_pssSession->GetService() != nullptr) return sgei_pssSession->GetService();
  CStoreService *pss = stoGetService();
  return pss != nullptr && pss->IsRunning() ? pss : nullptr;
}

UQUAD CSteamGameEnvInterface::GetLocalUserID(void) const {
  CStoreService *pss = GetSessionService();
  return pss != nullptr ? pss->GetUserID() : 0;
}

void CSteamGameEnvInterface::OnServerStarted(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return;
  ppi->PublishSessionProperties();
  if (sgei_pptPlayers != nullptr) sgei_pptPlayers->Clear();
  for (BOOL &b : sgei_abWarnedSender) b = FALSE;
  if (sgei_pssSession != nullptr) sgei_pssSession->BeginLobby("", TRUE);
  SetInPlatformSession(TRUE);
}

void CSteamGameEnvInterface::OnClientStarted(const char *strServerAddress) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return;
  ppi->PublishSessionProperties();
  if (sgei_pptPlayers != nullptr) sgei_pptPlayers->Clear();
  for (BOOL &b : sgei_abWarnedSender) b = FALSE;
  if (sgei_pssSession != nullptr) sgei_pssSession->BeginLobby(strServerAddress != nullptr ? strServerAddress : "", FALSE);
  SetInPlatformSession(TRUE);
}

void CSteamGameEnvInterface::OnSessionEnded(void) {
  LeaveLobby();
  if (sgei_pptPlayers != nullptr) sgei_pptPlayers->Clear();
  SetInPlatformSession(FALSE);
}

void CSteamGameEnvInterface::SetInPlatformSession(BOOL bInSession) { sgei_bInPlatformSession = bInSession; }
BOOL CSteamGameEnvInterface::IsInPlatformSession(void) { return sgei_bInPlatformSession; }

void CSteamGameEnvInterface::LeaveLobby(void) {
  if (sgei_pssSession != nullptr) sgei_pssSession->LeaveLobby();
}

void CSteamGameEnvInterface::SetSlotCounts(INDEX ctMaxPublic, INDEX ctFullPublic, INDEX ctMaxPrivate,
                                           INDEX ctFullPrivate) {
  if (sgei_pssSession != nullptr) sgei_pssSession->SetSlotCounts(ctMaxPublic, ctFullPublic, ctMaxPrivate, ctFullPrivate);
}

BOOL CSteamGameEnvInterface::SetSessionProperty(const char *strName, const char *strValue) {
  if (!CGameEnvInterface::SetSessionProperty(strName, strValue)) return FALSE;
  if (sgei_pssSession != nullptr) sgei_pssSession->SetLobbyData(strName, strValue);
  return TRUE;
}

void CSteamGameEnvInterface::OnPlayerJoined(INDEX iPlayer) {
  const UQUAD uqUser = GetLocalUserID();
  if (sgei_pptPlayers == nullptr || !stoIsValidID(uqUser)) return;
  sgei_pptPlayers->AddOrUpdate(iPlayer, TRUE, uqUser);
  CNMPlayerAdd nmpa;
  nmpa.Set(iPlayer, uqUser);
  netQueueMessage(nmpa);
}

void CSteamGameEnvInterface::OnPlayerLeft(INDEX iPlayer) {
  if (SessionsIsPlayerIndex(iPlayer)) sgei_abWarnedSender[iPlayer] = FALSE;
  if (sgei_pptPlayers == nullptr) return;
  CSteamPlayer *psp = sgei_pptPlayers->FindByPlayer(iPlayer);
  if (psp == nullptr) return;
  const UQUAD uqUser = psp->sp_uqUser;
  sgei_pptPlayers->Remove(iPlayer);
  CNMPlayerRemove nmpr;
  nmpr.Set(iPlayer, uqUser);
  netQueueMessage(nmpr);
}

void CSteamGameEnvInterface::GetPlayerName(CString &strName, INDEX iPlayer) {
  strName = CString();
  const CSteamPlayer *psp = sgei_pptPlayers != nullptr ? sgei_pptPlayers->FindByPlayer(iPlayer) : nullptr;
  CStoreService *pss = GetSessionService();
  if (psp == nullptr || pss == nullptr) return;
  // The service knows its own user by the persona name it keeps.
  strName = psp->sp_uqUser == pss->GetUserID() ? pss->GetPersonaName().c_str()
                                                : pss->GetFriendPersonaName(psp->sp_uqUser).c_str();
}

CSmartObject *CSteamGameEnvInterface::GetPlayerAvatar(INDEX iPlayer) {
  CSteamPlayer *psp = sgei_pptPlayers != nullptr ? sgei_pptPlayers->FindByPlayer(iPlayer) : nullptr;
  if (psp == nullptr) return nullptr;
  // The loopback store has no avatars: only a cached one is ever given.
  return psp->sp_pAvatar.Get();
}

void CSteamGameEnvInterface::GetPlayerIDText(CString &strText, INDEX iPlayer) {
  const CSteamPlayer *psp = sgei_pptPlayers != nullptr ? sgei_pptPlayers->FindByPlayer(iPlayer) : nullptr;
  strText = psp != nullptr ? CString(stoIDToText(psp->sp_uqUser).c_str()) : CString();
}

BOOL CSteamGameEnvInterface::TakePendingInvitation(CString &strConnect) {
  if (sgei_poiPendingInvitation == nullptr) return FALSE;
  strConnect = sgei_poiPendingInvitation->oi_naLobby.na_strHost;
  delete sgei_poiPendingInvitation;
  sgei_poiPendingInvitation = nullptr;
  return TRUE;
}

void CSteamGameEnvInterface::SetPendingInvitation(UQUAD uqLobby) {
  // Only a lobby can be joined: anything else would make a lobby instead.
  if (!stoIsValidID(uqLobby) || stoTypeOf(uqLobby) != STO_ACCOUNT_CHAT) {
    conWarning("Ignored an invitation to %1, which is no lobby.\n", stoIDToText(uqLobby).c_str());
    return;
  }
  COnlineInvitation *poi = new COnlineInvitation;
  poi->oi_iKind = OIK_JOIN_LOBBY;
  poi->oi_naLobby.na_ulPeerLow = (ULONG)(uqLobby & 0xFFFFFFFFULL);
  poi->oi_naLobby.na_ulPeerHigh = (ULONG)(uqLobby >> 32);
  poi->oi_naLobby.na_strHost = stoIDToText(uqLobby).c_str();
  delete sgei_poiPendingInvitation;
  sgei_poiPendingInvitation = poi;
}

BOOL CSteamGameEnvInterface::HandleNetworkMessage(CNetworkMessage *pnm) {
  if (pnm == nullptr) return FALSE;
  const ULONG ulType = pnm->nm_ulType;
  if (ulType < NMT_PLAYER_ADD || ulType > NMT_USING_VOICE) return FALSE;
  // Strangers' bytes: indices outside the game and invalid identifiers go.
  if (!SessionsIsWellFormed(*pnm)) return TRUE;

  // On the server a client speaks only for itself: its own player index and
  // the identifier its player joined with.
  CServerInterface *psi = netIsServer() ? dynamic_cast<CServerInterface *>(netGetNetworkInterface()) : nullptr;
  const INDEX iSender = psi != nullptr ? psi->si_iCurrentConnection : -1;
  if (psi != nullptr && iSender >= 0) {
    const INDEX iPlayer = SessionsMessagePlayer(*pnm);
    const UQUAD uqUser = SessionsMessageUser(*pnm);
    const CSteamPlayer *pspOwn = sgei_pptPlayers != nullptr ? sgei_pptPlayers->FindByPlayer(iSender) : nullptr;
    BOOL bOwn;
    if (ulType == NMT_PLAYER_ADD) {
      // The first add names the player's identifier: it must be no other
      // player's, nor differ from what the connection's address names.
      const CSteamPlayer *pspHolder = sgei_pptPlayers != nullptr ? sgei_pptPlayers->FindByUser(uqUser) : nullptr;
      const UQUAD uqAddress = SessionsConnectionUser(*psi, iSender);
      bOwn = iPlayer == iSender && (pspOwn == nullptr || pspOwn->sp_uqUser == uqUser) &&
             (pspHolder == nullptr || pspHolder->sp_iPlayer == iSender) && (uqAddress == 0 || uqAddress == uqUser);
    } else {
      bOwn = pspOwn != nullptr && (iPlayer < 0 || iPlayer == iSender) && (uqUser == 0 || uqUser == pspOwn->sp_uqUser);
    }
    if (!bOwn) {
      if (SessionsIsPlayerIndex(iSender) && !sgei_abWarnedSender[iSender]) {
        sgei_abWarnedSender[iSender] = TRUE;
        conWarning(SESSIONS_FOREIGN_SENDER, iSender);
      }
      return TRUE;
    }
  }

  const UQUAD uqLocal = GetLocalUserID();
  BOOL bForward = TRUE;
  switch (ulType) {
    case NMT_PLAYER_ADD: {
      const auto &nmpa = static_cast<const CNMPlayerAdd &>(*pnm);
      // Our own entry is ours to keep.
      if (nmpa.nmp_uqUser == uqLocal || sgei_pptPlayers == nullptr) return TRUE;
      sgei_pptPlayers->AddOrUpdate(nmpa.nmp_iPlayer, FALSE, nmpa.nmp_uqUser);
      break;
    }
    case NMT_PLAYER_REMOVE: {
      const auto &nmpr = static_cast<const CNMPlayerRemove &>(*pnm);
      if (sgei_pptPlayers == nullptr) return TRUE;
      const CSteamPlayer *psp = sgei_pptPlayers->FindByPlayer(nmpr.nmp_iPlayer);
      if (psp == nullptr || psp->sp_bLocal) return TRUE;
      // On the server the removal tells the others itself.
      sgei_pptPlayers->Remove(nmpr.nmp_iPlayer);
      bForward = FALSE;
      break;
    }
    case NMT_VOICE_MUTE:
    case NMT_VOICE_UNMUTE: {
      UQUAD uqMuting = 0, uqMuted = 0;
      SessionsMuteUsers(*pnm, uqMuting, uqMuted);
      if (uqMuted == uqLocal && sgei_pptPlayers != nullptr) {
        if (CSteamPlayer *psp = sgei_pptPlayers->FindByUser(uqMuting)) {
          psp->sp_bHasMutedUs = ulType == NMT_VOICE_MUTE;
        }
      }
      break;
    }
    case NMT_VOICE_DATA:
      if (sgei_pvcmVoice != nullptr) sgei_pvcmVoice->ReceiveVoiceData(static_cast<const CNMVoiceData &>(*pnm));
      break;
    case NMT_USING_VOICE: {
      const auto &nmuv = static_cast<const CNMUsingVoice &>(*pnm);
      if (sgei_pptPlayers == nullptr) return TRUE;
      if (CSteamPlayer *psp = sgei_pptPlayers->FindByUser(nmuv.nmuv_uqUser)) psp->sp_bUsingVoice = nmuv.nmuv_bUsingVoice;
      break;
    }
    default: return FALSE;
  }

  if (psi != nullptr && bForward && sgei_pptPlayers != nullptr) {
    const BOOL bToSender = ulType == NMT_VOICE_MUTE || ulType == NMT_VOICE_UNMUTE;
    for (INDEX i = 0; i < sgei_pptPlayers->ppt_cspPlayers.Count(); i++) {
      const CSteamPlayer &sp = *sgei_pptPlayers->ppt_cspPlayers[i];
      if (sp.sp_bLocal || sp.sp_iPlayer < 0 || sp.sp_iPlayer >= NET_SERVER_SLOT) continue;
      if (sp.sp_iPlayer == iSender && !bToSender) continue;
      psi->SendTo(*pnm, sp.sp_iPlayer);
    }
  }
  return TRUE;
}
