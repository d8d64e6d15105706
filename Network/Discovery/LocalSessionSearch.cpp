/*
 * Searches the local network by broadcasting a request and collecting the answers over the
 * following frames. Poll delivers packets to OnDiscoveryPacket, which parses them into
 * lss_apesReceived; AcceptReceived then moves the fitting ones to lss_apesResults and deletes the
 * others. TakeResult hands results to the caller, who owns them from then on. StartSearch comes
 * first, then Update once a frame.
 */
#include "Network/Discovery/LocalSessionSearch.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

INDEX net_bLogPackets = 0;

static constexpr SDeclRecord _adrSessionSearch[] = {
  MD_GLOBAL(net_bLogPackets, "INDEX").Flags(MDGF_CONSOLEVAR),
};
MD_DECLARE_BLOCK("Engine", "Network/Discovery/LocalSessionSearch", _adrSessionSearch);

namespace {

void DeleteSessions(std::vector<CEnumeratedSession *> &apes) {
  for (CEnumeratedSession *pes : apes) delete pes;
  apes.clear();
}

// Milliseconds from the request's time to now; an echoed time from the
// future counts as no time at all.
ULONG PingSince(SQUAD sqRequestTime, const Time &tmNow) {
  const SQUAD sqElapsed = (tmNow - Time{sqRequestTime}).value;
  if (sqElapsed <= 0) return 0;
  // Computed in floating point, so the factor 1000 cannot overflow a large elapsed time. A quarter
  // of TIM_ONESECOND gives 250; the result is capped at 2147483647 before the cast.
  const DOUBLE dMilliseconds = (DOUBLE)sqElapsed * 1000.0 / (DOUBLE)TIM_ONESECOND;
  return dMilliseconds >= 2147483647.0 ? 2147483647UL : (ULONG)dMilliseconds;
}

}  // namespace

// Registers the object as its own listener, which brings discovery packets to OnDiscoveryPacket.
CLocalSessionSearch::CLocalSessionSearch() { ci_pclListener = this; }

CLocalSessionSearch::~CLocalSessionSearch() {
  Close();
  DeleteSessions(lss_apesReceived);
  DeleteSessions(lss_apesResults);
}

BOOL CLocalSessionSearch::StartSearch(void) {
  // A new search discards the earlier one's results, and the flag is cleared first so that a
  // failed Start leaves the search not listening.
  lss_bListening = FALSE;
  DeleteSessions(lss_apesReceived);
  DeleteSessions(lss_apesResults);
  if (!Start(NCM_CLIENT)) return FALSE;
  CGameEnvInterface *pgei = genvGetCurrent();
  lss_bListening = TRUE;
  lss_tmStart = timGetRealTime();
  // Drawn anew for each search, so that late answers to an earlier one fail the nonce check.
  pgei->GenerateRandomBytes(lss_aubNonce, NET_SESSION_NONCE_SIZE);
  netBroadcastToGamePorts(*this, pgei->GetGamePort(), (UQUAD)lss_tmStart.value, lss_aubNonce);
  // The requests leave at once; answers come from the next step on.
  Poll();
  AcceptReceived();
  return TRUE;
}

void CLocalSessionSearch::Update(void) {
  if (!lss_bListening) return;
  // The call that finds the time over no longer polls; results already accepted stay available to
  // TakeResult.
  if (timGetRealTime() - lss_tmStart > Time{(SQUAD)(NET_SEARCH_LISTEN_TIME * (DOUBLE)TIM_ONESECOND)}) {
    lss_bListening = FALSE;
    return;
  }
  Poll();
  AcceptReceived();
}

void CLocalSessionSearch::OnDiscoveryPacket(const SPacket &pa) {
  if (pa.pa_ubKind != NPK_DISCOVERY_ANSWER) return;
  CEnumeratedSession *pes = new CEnumeratedSession;
  if (!pes->Read(pa.GetPayload(), pa.GetPayloadLength())) {
    delete pes;
    if (net_bLogPackets && ci_psaSockets != nullptr) {
      conLog("Corrupted enumeration request received from: %1.\n", ci_psaSockets->AddressToString(pa.pa_naAddress));
    }
    return;
  }
  pes->es_naAddress = pa.pa_naAddress;
  // The kind word carried the packet's connection word; the host's address
  // is a plain one.
  pes->es_naAddress.na_ulKind = 0;
  pes->es_ulPing = PingSince(pes->es_sqRequestTime, timGetRealTime());
  lss_apesReceived.push_back(pes);
}

void CLocalSessionSearch::AcceptReceived(void) {
  // A reference to the pointer, so that an accepted entry can be set to null below; DeleteSessions
  // then frees just the rejected ones, as deleting null does nothing.
  for (CEnumeratedSession *&pes : lss_apesReceived) {
    BOOL bKeep = pes->HasNonce(lss_aubNonce) && lss_apesResults.size() < NET_MAX_SEARCH_RESULTS;
    // A host is listed once, however often its answer came.
    for (const CEnumeratedSession *pesResult : lss_apesResults) {
      if (bKeep && ci_psaSockets != nullptr && ci_psaSockets->SameEndpoint(pesResult->es_naAddress, pes->es_naAddress)) {
        bKeep = FALSE;
      }
    }
    if (bKeep) {
      lss_apesResults.push_back(pes);
      pes = nullptr;
    }
  }
  DeleteSessions(lss_apesReceived);
}

CEnumeratedSession *CLocalSessionSearch::TakeResult(void) {
  if (lss_apesResults.empty()) return nullptr;
  CEnumeratedSession *pes = lss_apesResults.front();
  // Avoids shifting the list, at the cost of its order: from A, B, C the caller gets A, and C, B
  // remain.
  lss_apesResults.front() = lss_apesResults.back();
  lss_apesResults.pop_back();
  return pes;
}
