#pragma once
// A discovery answer from any bytes: through the session reader, and as a
// datagram at a search that listens (with the search's own nonce put in, so
// that the bytes get past the nonce check). Whatever the bytes, nothing is
// read past them, a session that reads holds only what its 512 bytes of text
// can carry and writes back to the same pairs, the search keeps at most one
// result and every packet goes back to its pool.

#include "Network/Discovery/LocalSessionSearch.h"
#include "Network/Tests/Transport/TestSockets.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline Time &netfuzzDiscoveryClock(void) {
  static Time tm{(SQUAD)1000 << 32};
  return tm;
}
inline Time netfuzzReadDiscoveryClock(void) { return netfuzzDiscoveryClock(); }

// Whether the bytes read as a session.
inline BOOL netfuzzDiscoveryAnswer(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > NET_MAX_PAYLOAD) ctSize = NET_MAX_PAYLOAD;
  CEnumeratedSession es;
  const BOOL bRead = es.Read(pubData, (SLONG)ctSize);
  if (bRead) {
    const CStringMap &sm = es.es_smProperties;
    FUZZ_CHECK(sm.Count() <= NET_MAX_PROPERTY_TEXT / 2);
    INDEX ctText = 0;
    for (INDEX i = 0; i < sm.Count(); i++) ctText += sm.sm_astrKeys[i].Length() + sm.sm_astrValues[i].Length() + 2;
    FUZZ_CHECK(ctText <= NET_MAX_PROPERTY_TEXT);
    // Written again, a text that needs no cut reads back to the same pairs.
    UBYTE aub[NET_MAX_DATAGRAM];
    const SLONG sl = es.Write(aub, NET_MAX_DATAGRAM);
    FUZZ_CHECK(sl >= NET_SESSION_HEADER && sl <= NET_SESSION_HEADER + NET_MAX_PROPERTY_TEXT);
    if (netWriteSessionProperties(sm).Length() < NET_MAX_PROPERTY_TEXT) {
      CEnumeratedSession esAgain;
      FUZZ_CHECK(esAgain.Read(aub, sl));
      FUZZ_CHECK(esAgain.es_smProperties.Count() == sm.Count());
      for (INDEX i = 0; i < sm.Count(); i++) {
        FUZZ_CHECK(esAgain.es_smProperties.GetValueOf(sm.sm_astrKeys[i].ConstData()) == sm.sm_astrValues[i]);
      }
      FUZZ_CHECK(esAgain.es_sqRequestTime == es.es_sqRequestTime);
    }
  }

  const INDEX ctPacketsBefore = netGetPacketsInUse();
  {
    netfuzzDiscoveryClock() = Time{(SQUAD)1000 << 32};
    timSetRealTimeSource(netfuzzReadDiscoveryClock);
    CTestSocketLayer tsl;
    CLocalSessionSearch lss;
    FUZZ_CHECK(lss.StartSearch());
    std::vector<UBYTE> aubDatagram(5 + ctSize);
    aubDatagram[0] = (UBYTE)(ctSize + 3);
    aubDatagram[1] = (UBYTE)((ctSize + 3) >> 8);
    aubDatagram[2] = NPK_DISCOVERY_ANSWER;
    aubDatagram[3] = (UBYTE)NET_CONTACT_WORD;
    aubDatagram[4] = (UBYTE)(NET_CONTACT_WORD >> 8);
    if (ctSize > 0) memcpy(aubDatagram.data() + 5, pubData, ctSize);
    for (size_t i = 8; i < 16 && i < ctSize; i++) aubDatagram[5 + i] = lss.lss_aubNonce[i - 8];
    tsl.Deliver(lss.ci_uwPort, aubDatagram.data(), (SLONG)aubDatagram.size(), CTestSocketLayer::Address(25600));
    netfuzzDiscoveryClock().value += TIM_ONESECOND / 10;
    lss.Update();
    INDEX ctResults = 0;
    while (CEnumeratedSession *pes = lss.TakeResult()) {
      FUZZ_CHECK(pes->es_naAddress.na_uwPort == 25600);
      ctResults++;
      delete pes;
    }
    FUZZ_CHECK(ctResults == (bRead && ctSize >= 16 ? 1 : 0));
    lss.Close();
    timSetRealTimeSource(nullptr);
  }
  FUZZ_CHECK(netGetPacketsInUse() == ctPacketsBefore);
  return bRead;
}
