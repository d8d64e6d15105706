/*
 * Searches the store for lobbies and measures the ping to the host of each one it can use. Start
 * requests the list, OnLobbyMatchList makes a waiting session per lobby, and OnLobbyData fills the
 * session in and hands it to a probe. Step has to be called regularly: it receives echoes, drives
 * the probes and moves measured sessions to the results, where TakeResult picks them up. A session
 * belongs to one holder at a time, first the waiting list, then a probe, then the results, and
 * Stop clears whatever is left in them.
 */
#include "Network/Store/SteamMatchmakingQuery.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/SocketsAPI.h"
#include "Network/Store/SteamSockets.h"
#include "Network/Transport/Packets.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StorePeerToPeer.h"
#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// The filters the join screens always pass: they name the kind of search,
// not lobby data, so sending them would match no lobby.
const char *const astrSearchUnsentFilters[] = {"QueryName", "GameType", "GameMode"};

BOOL SearchIsUnsentFilter(const char *strName) {
  for (const char *str : astrSearchUnsentFilters) {
    if (strcasecmp(strName, str) == 0) return TRUE;
  }
  return FALSE;
}

// A slot count of the lobby data: decimal digits only, else absent (-1).
INDEX SearchParseCount(const char *strValue) {
  if (strValue[0] == 0) return -1;
  SQUAD sq = 0;
  for (const char *pch = strValue; *pch != 0; pch++) {
    if (*pch < '0' || *pch > '9') return -1;
    sq = sq * 10 + (*pch - '0');
    // Checking after every digit keeps sq far from overflowing however long the text is:
    // 2147483647 passes, 2147483648 counts as absent.
    if (sq > 0x7FFFFFFF) return -1;
  }
  return (INDEX)sq;
}

Time SearchSeconds(SQUAD sqSeconds) { return Time{sqSeconds * TIM_ONESECOND}; }

void SearchDeleteSessions(std::vector<CEnumeratedSession *> &apes) {
  for (CEnumeratedSession *pes : apes) delete pes;
  apes.clear();
}

}  // namespace

// Writes thirteen bytes, low byte first in each number: length (2), kind (1), contact word (2) and
// time (8). The buffer must have room for them. A time of 0x0102 puts 02 in byte 5 and 01 in byte
// 6.
void smqWritePing(UBYTE *pubDatagram, SQUAD sqTime) {
  const UWORD uwLength = NET_PACKET_HEADER + 8;
  pubDatagram[0] = (UBYTE)uwLength;
  pubDatagram[1] = (UBYTE)(uwLength >> 8);
  pubDatagram[2] = NPK_HOST_PING;
  pubDatagram[3] = (UBYTE)NET_CONTACT_WORD;
  pubDatagram[4] = (UBYTE)(NET_CONTACT_WORD >> 8);
  for (INDEX i = 0; i < 8; i++) pubDatagram[5 + i] = (UBYTE)((UQUAD)sqTime >> (8 * i));
}

BOOL smqReadPing(const void *pvDatagram, SLONG slSize, SQUAD &sqTime) {
  const UBYTE *pub = (const UBYTE *)pvDatagram;
  if (pub == nullptr || slSize <= 3 || slSize > NET_MAX_DATAGRAM) return FALSE;
  const SLONG slLength = (SLONG)pub[0] | ((SLONG)pub[1] << 8);
  // The length does not count its own two bytes, hence the + 2. This check must come before the
  // reads below, as it proves that the bytes up to the end of the time were received. Bytes after
  // the ping are ignored, and sqTime is written only on success.
  if (slLength != NET_PACKET_HEADER + 8 || slLength + 2 > slSize) return FALSE;
  if (pub[2] != NPK_HOST_PING || (UWORD)(pub[3] | (pub[4] << 8)) != NET_CONTACT_WORD) return FALSE;
  UQUAD uq = 0;
  for (INDEX i = 0; i < 8; i++) uq |= (UQUAD)pub[5 + i] << (8 * i);
  sqTime = (SQUAD)uq;
  return TRUE;
}

// The host's side: the packet goes back to its sender unchanged. The time inside is therefore the
// asker's own, and the two clocks need not agree. FALSE means that the packet was no ping or could
// not be encoded.
BOOL smqAnswerPing(const void *pvPacket, ISocket *pso) {
  const SPacket *ppa = (const SPacket *)pvPacket;
  if (ppa == nullptr || pso == nullptr) return FALSE;
  if (ppa->pa_ubKind != NPK_HOST_PING || ppa->GetConnectionWord() != NET_CONTACT_WORD) return FALSE;
  UBYTE aubDatagram[NET_MAX_DATAGRAM];
  const SLONG slSize = ppa->Encode(aubDatagram, NET_MAX_DATAGRAM);
  if (slSize < 0) return FALSE;
  pso->Send(aubDatagram, slSize, ppa->pa_naAddress);
  return TRUE;
}

// ---- probes

void CSteamPingProbe::SendPing(void) {
  if (spp_psoPing == nullptr || spp_pesSession == nullptr) return;
  UBYTE aubPing[SMQ_PING_DATAGRAM];
  smqWritePing(aubPing, timGetRealTime().value);
  // A ping that does not leave is a reply that never comes: the deadline
  // gives the host up.
  spp_psoPing->Send(aubPing, SMQ_PING_DATAGRAM, spp_pesSession->es_naAddress);
}

void CSteamPingProbe::CloseSession(CStoreService *pss) {
  if (pss == nullptr || spp_pesSession == nullptr) return;
  pss->PeerToPeer().CloseP2PSessionWithUser(netStoreIDOf(spp_pesSession->es_naAddress));
}

// Returns TRUE once the probe is over, measured or given up. Sending the first ping starts a
// deadline, and OnSample sets a new one at the first reply. While measuring, a ping goes out on
// every call, so the rate follows that of the query's Step; before that the ping is just repeated
// at an interval.
BOOL CSteamPingProbe::Step(CStoreService *pss) {
  switch (spp_iState) {
  case SPP_NEW:
    SendPing();
    spp_iState = SPP_FIRST_PING_SENT;
    spp_tmDeadline = timGetRealTime() + SearchSeconds(SMQ_FIRST_REPLY_SECONDS);
    spp_tmRepeat = timGetRealTime() + Time{SMQ_FIRST_PING_REPEAT_MS * TIM_ONESECOND / 1000};
    return FALSE;
  case SPP_FIRST_PING_SENT:
  case SPP_MEASURING: {
    const Time tmNow = timGetRealTime();
    if (tmNow > spp_tmDeadline) {
      spp_iState = SPP_GIVEN_UP;
      CloseSession(pss);
      return TRUE;
    }
    if (spp_iState == SPP_MEASURING) {
      SendPing();
    } else if (tmNow >= spp_tmRepeat) {
      // A lost first ping, or a lost reply, is not yet a silent host.
      SendPing();
      spp_tmRepeat = tmNow + Time{SMQ_FIRST_PING_REPEAT_MS * TIM_ONESECOND / 1000};
    }
    return FALSE;
  }
  default:
    return TRUE;
  }
}

void CSteamPingProbe::OnSample(FLOAT fMilliseconds, CStoreService *pss) {
  if (spp_iState == SPP_FIRST_PING_SENT) {
    // The first reply may have waited for the host to accept the session:
    // it only opens the measuring.
    spp_iState = SPP_MEASURING;
    spp_tmDeadline = timGetRealTime() + SearchSeconds(SMQ_MEASURING_SECONDS);
    return;
  }
  // Echoes of pings sent before the last sample was taken still come in; they must not change a
  // finished result.
  if (spp_iState != SPP_MEASURING) return;
  spp_afSamples.push_back(fMilliseconds);
  if ((INDEX)spp_afSamples.size() < SMQ_PING_SAMPLES) return;
  // The average is rounded to the nearest whole millisecond: 40.6 plus 0.5 is cut to 41.
  DOUBLE dSum = 0.0;
  for (FLOAT f : spp_afSamples) dSum += f;
  const DOUBLE dAverage = dSum / (DOUBLE)spp_afSamples.size();
  // A host may echo any time: the ping stays inside what the field holds.
  spp_pesSession->es_ulPing = dAverage <= 0.0 ? 0 : dAverage >= 2147483647.0 ? 2147483647UL : (ULONG)(dAverage + 0.5);
  // The session stays with the probe for now. The next Step of the probe returns TRUE for this
  // state, and the query then moves the session to the results.
  spp_iState = SPP_DONE;
  CloseSession(pss);
}

// ---- the search

CSteamMatchmakingQuery::CSteamMatchmakingQuery(CStoreService *pssService) : smq_pssService(pssService) {
  if (smq_pssService == nullptr) return;
  smq_iMatchList =
    smq_pssService->RegisterCallback(SEK_LOBBY_MATCH_LIST, [this](const SStoreEvent &se) { OnLobbyMatchList(se); });
  smq_iDataUpdate =
    smq_pssService->RegisterCallback(SEK_LOBBY_DATA_UPDATE, [this](const SStoreEvent &se) { OnLobbyDataUpdate(se); });
}

// The handlers hold a bare pointer to this object, so they are unregistered before its lists are
// torn down.
CSteamMatchmakingQuery::~CSteamMatchmakingQuery() {
  if (smq_pssService != nullptr) {
    if (smq_iMatchList >= 0) smq_pssService->UnregisterCallback(smq_iMatchList);
    if (smq_iDataUpdate >= 0) smq_pssService->UnregisterCallback(smq_iDataUpdate);
  }
  Stop();
}

// A finished search is cleared first, which also deletes results not yet taken. A search still
// running is not replaced: it needs a Stop before a new Start.
void CSteamMatchmakingQuery::Start(const CStringMap &smFilters) {
  if (smq_iState == SMQ_FINISHED) Stop();
  if (CODEGUARD_CHECK(smq_iState != SMQ_IDLE)) return;
  if (CODEGUARD_CHECK(smq_pssService == nullptr || !smq_pssService->IsRunning())) return;
  CStoreLobbies &sl = smq_pssService->Lobbies();
  for (INDEX i = 0; i < smFilters.Count(); i++) {
    const char *strName = smFilters.sm_astrKeys[i].ConstData();
    if (SearchIsUnsentFilter(strName)) continue;
    sl.AddRequestLobbyListStringFilter(strName, smFilters.sm_astrValues[i].ConstData(), STO_FILTER_EQUAL);
  }
  // The store applies the filters added so far to the next list request, so this must follow the
  // loop. The call number lets OnLobbyMatchList tell this answer from that of an earlier search.
  smq_uqListCall = sl.RequestLobbyList();
  smq_iState = SMQ_LIST_REQUESTED;
}

void CSteamMatchmakingQuery::Stop(void) {
  smq_iState = SMQ_IDLE;
  smq_uqListCall = 0;
  SearchDeleteSessions(smq_apesWaiting);
  for (CSteamPingProbe *ppp : smq_appProbes) delete ppp;
  smq_appProbes.clear();
  SearchDeleteSessions(smq_apesResults);
  // The socket goes last, because the probes deleted above were given a pointer to it.
  if (smq_psoPing != nullptr) {
    CExceptionContext ec;
    smq_psoPing->Close_t(ec);
    delete smq_psoPing;
    smq_psoPing = nullptr;
  }
}

// The caller owns the session it gets. The last result fills the gap, so the order is not kept: of
// A, B, C it returns A and leaves C, B. Null means that nothing is ready now, not that the search
// is over.
CEnumeratedSession *CSteamMatchmakingQuery::TakeResult(void) {
  if (smq_apesResults.empty()) return nullptr;
  CEnumeratedSession *pes = smq_apesResults.front();
  smq_apesResults.front() = smq_apesResults.back();
  smq_apesResults.pop_back();
  return pes;
}

void CSteamMatchmakingQuery::OnLobbyMatchList(const SStoreEvent &se) {
  // Only the answer to the request of this search: one that comes after a
  // stop, or for an earlier request, is not this search's list.
  if (smq_iState != SMQ_LIST_REQUESTED) return;
  // The numbers are compared only when both are known; a 0 on either side lets the answer through.
  if (se.se_uqCall != 0 && smq_uqListCall != 0 && se.se_uqCall != smq_uqListCall) return;
  conTrace("OnLobbyMatchList got %1 matching lobbies...\n", se.se_iCount);
  CStoreLobbies &sl = smq_pssService->Lobbies();
  const INDEX ctLobbies = std::min<INDEX>(se.se_iCount, SMQ_MAX_LOBBIES);
  for (INDEX i = 0; i < ctLobbies; i++) {
    const UQUAD uqLobby = sl.GetLobbyByIndex(i);
    if (!stoIsValidID(uqLobby)) continue;
    // A lobby listed twice gets one session and one data request, so its host is not probed twice.
    BOOL bListed = FALSE;
    for (const CEnumeratedSession *pes : smq_apesWaiting) bListed |= netStoreIDOf(pes->es_naAddress) == uqLobby;
    if (bListed) continue;
    CEnumeratedSession *pes = new CEnumeratedSession;
    pes->es_naAddress = netMakeStoreAddress(uqLobby, stoIDToText(uqLobby).c_str());
    // The session is listed before its data is requested, since OnLobbyData looks for it there and
    // drops data that has no waiting session.
    smq_apesWaiting.push_back(pes);
    sl.RequestLobbyData(uqLobby);
  }
  smq_iState = SMQ_LIST_RECEIVED;
}

void CSteamMatchmakingQuery::OnLobbyDataUpdate(const SStoreEvent &se) {
  if (smq_iState != SMQ_LIST_REQUESTED && smq_iState != SMQ_LIST_RECEIVED) return;
  const UQUAD uqLobby = se.se_uqID;
  if (!se.se_ubFlag) {
    // The lobby has closed since it was listed: its data will never come,
    // and waiting for it would keep the search from finishing.
    for (size_t i = 0; i < smq_apesWaiting.size(); i++) {
      if (netStoreIDOf(smq_apesWaiting[i]->es_naAddress) == uqLobby) {
        delete smq_apesWaiting[i];
        smq_apesWaiting.erase(smq_apesWaiting.begin() + (ptrdiff_t)i);
        break;
      }
    }
    return;
  }
  CStoreLobbies &sl = smq_pssService->Lobbies();
  // The reader is passed as a function, so OnLobbyData does not depend on the store for the pairs.
  // It is used during this call and not kept, which is why capturing sl by reference is enough.
  OnLobbyData(uqLobby, sl.GetLobbyDataCount(uqLobby), [&sl, uqLobby](INDEX iData, char *strKey, char *strValue) {
    return sl.GetLobbyDataByIndex(uqLobby, iData, strKey, SMQ_DATA_BUFFER, strValue, SMQ_DATA_BUFFER);
  });
}

// Moves one session from the waiting list to a new probe. A pair that cannot be read is logged and
// skipped, and the session goes on without it.
void CSteamMatchmakingQuery::OnLobbyData(UQUAD uqLobby, INDEX ctPairs, const FLobbyDataPair &fPair) {
  auto itWaiting = std::find_if(smq_apesWaiting.begin(), smq_apesWaiting.end(),
                                [uqLobby](const CEnumeratedSession *pes) { return netStoreIDOf(pes->es_naAddress) == uqLobby; });
  if (itWaiting == smq_apesWaiting.end()) {
    // The same data a second time (a repeated answer) is no news.
    BOOL bKnown = FALSE;
    for (const CSteamPingProbe *ppp : smq_appProbes) {
      bKnown |= ppp->spp_pesSession != nullptr && netStoreIDOf(ppp->spp_pesSession->es_naAddress) == uqLobby;
    }
    for (const CEnumeratedSession *pes : smq_apesResults) bKnown |= netStoreIDOf(pes->es_naAddress) == uqLobby;
    // Only lobbies that this search asked about get here.
    CODEGUARD_CHECK(!bKnown);
    return;
  }
  CEnumeratedSession *pes = *itWaiting;
  INDEX iMaxPublic = -1, iFullPublic = -1, iMaxPrivate = -1, iFullPrivate = -1;
  char strKey[SMQ_DATA_BUFFER];
  char strValue[SMQ_DATA_BUFFER];
  for (INDEX iData = 0; iData < ctPairs; iData++) {
    strKey[0] = 0;
    strValue[0] = 0;
    if (!fPair(iData, strKey, strValue)) {
      conLog("Failed to get data #%1 for lobby %2.\n", iData, stoIDToText(uqLobby).c_str());
      continue;
    }
    // The reader ends both texts; a reader that filled a buffer to its end
    // still gets them cut at 1023 characters.
    strKey[SMQ_DATA_BUFFER - 1] = 0;
    strValue[SMQ_DATA_BUFFER - 1] = 0;
    if (strcasecmp(strKey, "MaxPublicSlots") == 0) {
      iMaxPublic = SearchParseCount(strValue);
    } else if (strcasecmp(strKey, "FullPublicSlots") == 0) {
      iFullPublic = SearchParseCount(strValue);
    } else if (strcasecmp(strKey, "MaxPrivateSlots") == 0) {
      iMaxPrivate = SearchParseCount(strValue);
    } else if (strcasecmp(strKey, "FullPrivateSlots") == 0) {
      iFullPrivate = SearchParseCount(strValue);
    } else {
      pes->es_smProperties.SetValue(strKey, strValue);
    }
  }
  // More full slots than slots (a lobby written by another program) leave
  // none free rather than a count that wraps.
  if (iMaxPublic >= 0 && iFullPublic >= 0) {
    // With 8 slots and 3 full, 5 are free; with 4 and 6, none are free and 6 are full. If either
    // number is absent or malformed (-1), both fields keep their earlier values.
    pes->es_ulFreePublicSlots = (ULONG)std::max<INDEX>(iMaxPublic - iFullPublic, 0);
    pes->es_ulFullPublicSlots = (ULONG)iFullPublic;
  }
  if (iMaxPrivate >= 0 && iFullPrivate >= 0) {
    pes->es_ulFreePrivateSlots = (ULONG)std::max<INDEX>(iMaxPrivate - iFullPrivate, 0);
    pes->es_ulFullPrivateSlots = (ULONG)iFullPrivate;
  }
  // From here on pes is the sole holder of the session, so each way out has to delete it or give
  // it to a probe.
  smq_apesWaiting.erase(itWaiting);

  if (CODEGUARD_CHECK(smq_psaSockets == nullptr) || !OpenPingSocket()) {
    // No socket to ping through: the host cannot be measured.
    delete pes;
    return;
  }
  // A lobby is reached at its host: the address gets the host's identifier
  // and keeps the lobby's text.
  if (stoTypeOf(netStoreIDOf(pes->es_naAddress)) != STO_ACCOUNT_INDIVIDUAL) {
    pes->es_naAddress = smq_psaSockets->ParseAddress(pes->es_naAddress, GENV_GAME_PORT);
  }
  smq_appProbes.push_back(new CSteamPingProbe(pes, smq_psoPing));
}

// The probes share one socket, opened for the first lobby that needs it and kept until Stop.
// smq_psoPing is set only after open and bind succeed, so after a failure the next lobby tries
// again.
BOOL CSteamMatchmakingQuery::OpenPingSocket(void) {
  if (smq_psoPing != nullptr) return TRUE;
  ISocket *pso = smq_psaSockets->CreateSocket();
  CExceptionContext ec;
  if (pso == nullptr) {
    ec.SetErrorF("no socket");
  } else {
    pso->Open_t(ec);
    if (!ec.HasException()) pso->Bind_t(ec, smq_psaSockets->GetBindAddress(), 0);
  }
  if (ec.HasException()) {
    conError("Cannot open the socket for host pings: %1\n", ec.GetText());
    delete pso;
    return FALSE;
  }
  smq_psoPing = pso;
  return TRUE;
}

void CSteamMatchmakingQuery::OnPingDatagram(const void *pvDatagram, SLONG slSize, const SNetworkAddress &naSender) {
  SQUAD sqSent = 0;
  if (!smqReadPing(pvDatagram, slSize, sqSent)) return;
  // The echo carries its own sending time, so several pings can be under way and replies may come
  // in any order. If a twentieth of TIM_ONESECOND has passed, the sample is 50 ms.
  const SQUAD sqElapsed = (timGetRealTime() - Time{sqSent}).value;
  const FLOAT fMilliseconds = (FLOAT)((DOUBLE)sqElapsed / (DOUBLE)TIM_ONESECOND * 1000.0);
  for (CSteamPingProbe *ppp : smq_appProbes) {
    if (ppp->spp_pesSession != nullptr && smq_psaSockets->SameEndpoint(ppp->spp_pesSession->es_naAddress, naSender)) {
      ppp->OnSample(fMilliseconds, smq_pssService);
      return;
    }
  }
}

void CSteamMatchmakingQuery::ReceivePings(void) {
  if (smq_psoPing == nullptr || smq_psaSockets == nullptr) return;
  UBYTE aubDatagram[NET_MAX_DATAGRAM];
  for (INDEX i = 0; i < SMQ_MAX_PINGS_PER_STEP; i++) {
    SNetworkAddress naSender;
    const SLONG slRead = smq_psoPing->Receive(aubDatagram, NET_MAX_DATAGRAM, naSender);
    // A negative size ends the reading for this step. The loop's limit keeps a flood of datagrams
    // from holding up the frame; the rest is read in later steps.
    if (slRead < 0) return;
    OnPingDatagram(aubDatagram, slRead, naSender);
  }
}

void CSteamMatchmakingQuery::Step(void) {
  // Results not yet taken do not hold this back, so the caller should go on taking them after the
  // search has finished.
  if (smq_iState == SMQ_LIST_RECEIVED && smq_apesWaiting.empty() && smq_appProbes.empty()) {
    smq_iState = SMQ_FINISHED;
    return;
  }
  // Echoes are read before the probes are stepped, so a reply that has already arrived counts
  // before its probe's deadline is checked.
  ReceivePings();
  // Just the first probes of the list are stepped. The later ones have sent nothing and their
  // deadlines have not begun; they move up as earlier ones leave, which is why the list must keep
  // its order.
  const size_t ctStepped = std::min<size_t>(smq_appProbes.size(), SMQ_PROBES_PER_STEP);
  BOOL abDone[SMQ_PROBES_PER_STEP] = {};
  for (size_t i = 0; i < ctStepped; i++) abDone[i] = smq_appProbes[i]->Step(smq_pssService);
  // The finished ones leave the list in their order: the measured ones to
  // the results, the others deleted.
  std::vector<CSteamPingProbe *> appKept;
  for (size_t i = 0; i < smq_appProbes.size(); i++) {
    CSteamPingProbe *ppp = smq_appProbes[i];
    if (i >= ctStepped || !abDone[i]) {
      appKept.push_back(ppp);
      continue;
    }
    if (ppp->spp_iState == SPP_DONE) {
      smq_apesResults.push_back(ppp->spp_pesSession);
      // The results hold the session now, so the pointer is cleared before the probe is deleted.
      ppp->spp_pesSession = nullptr;
    }
    delete ppp;
  }
  smq_appProbes.swap(appKept);
}
