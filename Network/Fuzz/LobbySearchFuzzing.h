#pragma once
// The store environment's lobby search on any bytes: as the data pairs of a
// lobby whose data the search waits for, and as a datagram at its ping
// socket from a host it measures. Whatever the bytes, the search reads no
// text past 1023 characters, counts only slot counts that are decimal
// numbers, gives the lobby one probe at its host, and takes a sample only
// from a well-formed ping.
//
// Lobby data from bytes: pairs one after another, each a key and a value,
// each a 2-byte little-endian length and that many bytes (fewer when the
// input ends first); a length of 0xFFFF is a pair the store cannot return.

#include "Network/Store/SteamMatchmakingQuery.h"
#include "Network/Store/SteamSockets.h"
#include "Network/Tests/Store/SearchTestSockets.h"
#include "Network/Transport/Packets.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Platform/Store/StoreIDs.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#define NETFUZZ_SEARCH_LOBBY 0x0186000000000042ULL
#define NETFUZZ_SEARCH_HOST 0x0110000100000007ULL
#define NETFUZZ_SEARCH_FAILED_PAIR 0xFFFF

struct SSearchFuzzPair {
  std::string sfp_strKey;
  std::string sfp_strValue;
  BOOL sfp_bFails = FALSE;
};

inline std::vector<SSearchFuzzPair> netfuzzSplitLobbyData(const uint8_t *pubData, size_t ctSize) {
  std::vector<SSearchFuzzPair> asfp;
  size_t iAt = 0;
  auto ReadText = [&](std::string &str, BOOL &bFails) {
    if (iAt + 2 > ctSize) {
      iAt = ctSize;
      return;
    }
    const size_t ctLength = (size_t)pubData[iAt] | ((size_t)pubData[iAt + 1] << 8);
    iAt += 2;
    if (ctLength == NETFUZZ_SEARCH_FAILED_PAIR) {
      bFails = TRUE;
      return;
    }
    const size_t ct = std::min(ctLength, ctSize - iAt);
    str.assign((const char *)pubData + iAt, ct);
    iAt += ct;
  };
  while (iAt < ctSize) {
    SSearchFuzzPair sfp;
    ReadText(sfp.sfp_strKey, sfp.sfp_bFails);
    ReadText(sfp.sfp_strValue, sfp.sfp_bFails);
    asfp.push_back(std::move(sfp));
  }
  return asfp;
}

// The bytes of a lobby data set (the form above).
inline std::string netfuzzLobbyDataBytes(const std::vector<std::pair<std::string, std::string>> &aPairs) {
  std::string str;
  for (const auto &pair : aPairs) {
    for (const std::string *pstr : {&pair.first, &pair.second}) {
      str += (char)(pstr->size() & 0xFF);
      str += (char)(pstr->size() >> 8);
      str += *pstr;
    }
  }
  return str;
}

// A search that waits for the data of one lobby, hosted by the fuzz host.
inline void netfuzzWaitForLobby(CSteamMatchmakingQuery &smq, CSearchTestSockets &sts) {
  sts.sts_mapHosts[NETFUZZ_SEARCH_LOBBY] = NETFUZZ_SEARCH_HOST;
  smq.SetSocketsAPI(&sts);
  smq.smq_iState = SMQ_LIST_RECEIVED;
  CEnumeratedSession *pes = new CEnumeratedSession;
  pes->es_naAddress = netMakeStoreAddress(NETFUZZ_SEARCH_LOBBY, stoIDToText(NETFUZZ_SEARCH_LOBBY).c_str());
  smq.smq_apesWaiting.push_back(pes);
}

// Whether the value is a slot count the search takes (decimal digits that
// fit 31 bits).
inline BOOL netfuzzIsCount(const std::string &str) {
  if (str.empty() || str.size() > 10) return FALSE;
  for (char ch : str) {
    if (ch < '0' || ch > '9') return FALSE;
  }
  return std::stoll(str) <= 0x7FFFFFFF;
}

// The lobby's session after its data came from the bytes; the number of
// properties it holds.
inline INDEX netfuzzLobbyData(const uint8_t *pubData, size_t ctSize) {
  const std::vector<SSearchFuzzPair> asfp = netfuzzSplitLobbyData(pubData, ctSize);
  CSearchTestSockets sts;
  CSteamMatchmakingQuery smq(nullptr);
  netfuzzWaitForLobby(smq, sts);
  smq.OnLobbyData(NETFUZZ_SEARCH_LOBBY, (INDEX)asfp.size(), [&asfp](INDEX iData, char *strKey, char *strValue) {
    FUZZ_CHECK(iData >= 0 && iData < (INDEX)asfp.size());
    const SSearchFuzzPair &sfp = asfp[(size_t)iData];
    if (sfp.sfp_bFails) return FALSE;
    // As the store does: each text cut to its buffer and ended there.
    snprintf(strKey, SMQ_DATA_BUFFER, "%s", sfp.sfp_strKey.c_str());
    snprintf(strValue, SMQ_DATA_BUFFER, "%s", sfp.sfp_strValue.c_str());
    return TRUE;
  });
  FUZZ_CHECK(smq.smq_apesWaiting.empty());
  FUZZ_CHECK(smq.smq_appProbes.size() == 1);
  const CEnumeratedSession &es = *smq.smq_appProbes[0]->spp_pesSession;
  FUZZ_CHECK(netStoreIDOf(es.es_naAddress) == NETFUZZ_SEARCH_HOST);
  FUZZ_CHECK(smq.smq_appProbes[0]->spp_iState == SPP_NEW);
  const CStringMap &sm = es.es_smProperties;
  FUZZ_CHECK(sm.Count() <= (INDEX)asfp.size());
  for (INDEX i = 0; i < sm.Count(); i++) {
    FUZZ_CHECK(sm.sm_astrKeys[i].Length() <= SMQ_DATA_BUFFER - 1);
    FUZZ_CHECK(sm.sm_astrValues[i].Length() <= SMQ_DATA_BUFFER - 1);
  }
  for (const char *str : {"MaxPublicSlots", "FullPublicSlots", "MaxPrivateSlots", "FullPrivateSlots"}) {
    FUZZ_CHECK(sm.FindKey(str) == -1);
  }
  // The last readable pair of a slot key decides its count, as the search
  // reads them in order.
  auto Count = [&asfp](const char *strName) -> SQUAD {
    SQUAD sq = -1;
    for (const SSearchFuzzPair &sfp : asfp) {
      if (sfp.sfp_bFails || strcasecmp(std::string(sfp.sfp_strKey.c_str()).c_str(), strName) != 0) continue;
      const std::string strValue(sfp.sfp_strValue.c_str(), std::min<size_t>(strlen(sfp.sfp_strValue.c_str()), 1023));
      sq = netfuzzIsCount(strValue) ? std::stoll(strValue) : -1;
    }
    return sq;
  };
  const SQUAD sqMaxPublic = Count("MaxPublicSlots"), sqFullPublic = Count("FullPublicSlots");
  if (sqMaxPublic >= 0 && sqFullPublic >= 0) {
    FUZZ_CHECK((SQUAD)es.es_ulFullPublicSlots == sqFullPublic);
    FUZZ_CHECK((SQUAD)es.es_ulFreePublicSlots == std::max<SQUAD>(sqMaxPublic - sqFullPublic, 0));
  } else {
    FUZZ_CHECK(es.es_ulFullPublicSlots == 0 && es.es_ulFreePublicSlots == 0);
  }
  const SQUAD sqMaxPrivate = Count("MaxPrivateSlots"), sqFullPrivate = Count("FullPrivateSlots");
  if (sqMaxPrivate >= 0 && sqFullPrivate >= 0) {
    FUZZ_CHECK((SQUAD)es.es_ulFullPrivateSlots == sqFullPrivate);
    FUZZ_CHECK((SQUAD)es.es_ulFreePrivateSlots == std::max<SQUAD>(sqMaxPrivate - sqFullPrivate, 0));
  } else {
    FUZZ_CHECK(es.es_ulFullPrivateSlots == 0 && es.es_ulFreePrivateSlots == 0);
  }
  const INDEX ctProperties = sm.Count();
  smq.Stop();
  FUZZ_CHECK(sts.sts_apstsSockets.empty());
  return ctProperties;
}

// The samples a probe that measures the fuzz host took from the bytes,
// arriving 20 ms after its ping, from the host and then from a stranger.
inline INDEX netfuzzHostPing(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > NET_MAX_DATAGRAM) ctSize = NET_MAX_DATAGRAM;
  CSearchTestClock stc;
  CSearchTestSockets sts;
  CSteamMatchmakingQuery smq(nullptr);
  netfuzzWaitForLobby(smq, sts);
  smq.OnLobbyData(NETFUZZ_SEARCH_LOBBY, 0, [](INDEX, char *, char *) { return FALSE; });
  FUZZ_CHECK(smq.smq_appProbes.size() == 1);
  CSteamPingProbe &spp = *smq.smq_appProbes[0];
  // The first ping, and a reply that opens the measuring.
  smq.Step();
  FUZZ_CHECK(spp.spp_iState == SPP_FIRST_PING_SENT);
  UBYTE aubPing[SMQ_PING_DATAGRAM];
  smqWritePing(aubPing, CSearchTestClock::Now().value);
  sts.Deliver(aubPing, SMQ_PING_DATAGRAM, NETFUZZ_SEARCH_HOST);
  smq.Step();
  FUZZ_CHECK(spp.spp_iState == SPP_MEASURING);
  // The bytes, as the reply to a ping sent 20 ms ago when they carry that
  // time.
  std::vector<UBYTE> aub(pubData, pubData + ctSize);
  const SQUAD sqSent = CSearchTestClock::Now().value;
  CSearchTestClock::AddMilliseconds(20);
  SQUAD sqTime = 0;
  const BOOL bPing = smqReadPing(aub.data(), (SLONG)aub.size(), sqTime);
  sts.Deliver(aub.data(), (SLONG)aub.size(), 0x0110000100000999ULL);
  smq.Step();
  FUZZ_CHECK(spp.spp_afSamples.empty());
  sts.Deliver(aub.data(), (SLONG)aub.size(), NETFUZZ_SEARCH_HOST);
  smq.Step();
  FUZZ_CHECK(spp.spp_afSamples.size() == (bPing ? 1u : 0u));
  if (bPing && sqTime == sqSent) FUZZ_CHECK(spp.spp_afSamples[0] > 19.9f && spp.spp_afSamples[0] < 20.1f);
  FUZZ_CHECK(spp.spp_iState == SPP_MEASURING);
  const INDEX ctSamples = (INDEX)spp.spp_afSamples.size();
  smq.Stop();
  return ctSamples;
}
