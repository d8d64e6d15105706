#pragma once
// The datagram transport from any bytes: a datagram through a server's
// communication interface, and a packet through a session socket. Whatever
// the bytes, nothing is read past them, the queues stay bounded and every
// packet and batch goes back to its pool.

#include "Network/Transport/CommInterface.h"
#include "Network/Transport/SessionSocket.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Tests/Transport/TestSockets.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The connection word the fuzzed server gives its one peer, and the peer.
#define NETFUZZ_WORD 0x1234
#define NETFUZZ_PEER_PORT 7000

inline Time &netfuzzClock(void) {
  static Time tm{(SQUAD)1000 << 32};
  return tm;
}
inline Time netfuzzReadClock(void) { return netfuzzClock(); }
inline FLOAT netfuzzTimeStep(void) { return 0.05f; }
inline Time netfuzzSimulationTime(void) { return Time{(SQUAD)7 << 32}; }

// A datagram of the wire layout.
inline std::string netfuzzDatagram(UBYTE ubKind, UWORD uwWord, const std::string &strPayload,
                                   const std::string &strSide = std::string()) {
  const size_t ctLength = strPayload.size() + 3;
  std::string str;
  str += (char)(ctLength & 0xFF);
  str += (char)(ctLength >> 8);
  str += (char)ubKind;
  str += (char)(uwWord & 0xFF);
  str += (char)(uwWord >> 8);
  return str + strPayload + strSide;
}

// A server with one peer (the fixed word) on a test socket layer, and the
// real clock and frame of the fuzz run while it lives.
class CNetFuzzServer {
public:
  CTestSocketLayer nfs_tsl;
  CCommInterface nfs_ci;

  CNetFuzzServer() {
    netfuzzClock() = Time{(SQUAD)1000 << 32};
    timSetRealTimeSource(netfuzzReadClock);
    netSetSessionClock(netfuzzTimeStep, netfuzzSimulationTime);
    FUZZ_CHECK(nfs_ci.Start(NCM_SERVER));
    const std::string strContact = netfuzzDatagram(NPK_CONTACT, NET_CONTACT_WORD, "A");
    Deliver(strContact.data(), strContact.size(), NETFUZZ_PEER_PORT);
    nfs_ci.Poll();
    FUZZ_CHECK(nfs_ci.ci_apsSlots[0].ps_iState == NPS_CONNECTED);
    nfs_ci.ci_apsSlots[0].ps_naAddress.na_ulKind = NETFUZZ_WORD;
    nfs_ci.Poll();
  }
  ~CNetFuzzServer() {
    netSetSessionClock(nullptr, nullptr);
    timSetRealTimeSource(nullptr);
  }
  void Deliver(const void *pv, size_t ct, UWORD uwPort, ULONG ulIP = TSL_IP) {
    nfs_tsl.Deliver(nfs_ci.ci_uwPort, pv, (SLONG)ct, CTestSocketLayer::Address(uwPort, ulIP));
  }
};

// Any bytes as a datagram from the peer and from a stranger, read through
// Poll and Receive of every slot with buffers of two sizes.
inline void netfuzzDatagramThroughServer(const uint8_t *pubData, size_t ctSize) {
  const INDEX ctPacketsBefore = netGetPacketsInUse();
  {
    CNetFuzzServer nfs;
    nfs.Deliver(pubData, ctSize, NETFUZZ_PEER_PORT);
    nfs.Deliver(pubData, ctSize, NETFUZZ_PEER_PORT + 1, TSL_IP + 1);
    nfs.nfs_ci.Poll();
    nfs.nfs_ci.Poll();
    INDEX ctInUse = 0;
    for (INDEX iSlot = 0; iSlot < NET_PEER_SLOTS; iSlot++) {
      const SPeerSlot &ps = nfs.nfs_ci.ci_apsSlots[iSlot];
      FUZZ_CHECK(ps.ps_pqIncoming.pq_ctPackets <= NET_MAX_QUEUED_PACKETS);
      if (ps.ps_bInUse) ctInUse++;
      if (ps.ps_iState != NPS_CONNECTED && ps.ps_iState != NPS_LISTENING) continue;
      for (SLONG slRoom : {(SLONG)8, (SLONG)NET_MAX_DATAGRAM}) {
        for (INDEX iRead = 0; iRead < 4; iRead++) {
          UBYTE aubMain[NET_MAX_DATAGRAM], aubSide[NET_MAX_DATAGRAM];
          SLONG slMain = slRoom, slSide = slRoom;
          SNetworkAddress naSender;
          if (!nfs.nfs_ci.Receive(iSlot, &naSender, aubMain, slMain, aubSide, slSide)) break;
          FUZZ_CHECK(slMain >= 0 && slMain <= slRoom && slSide >= 0 && slSide <= slRoom);
          FUZZ_CHECK(slMain + slSide + 5 <= (SLONG)ctSize);
        }
      }
    }
    // The peer, the listening slot, and at most one newcomer.
    FUZZ_CHECK(ctInUse <= 3);
  }
  FUZZ_CHECK(netGetPacketsInUse() == ctPacketsBefore);
}

// The packet of the fuzz input: its first two bytes give the main area's
// length (cut to what follows), the rest after the main area is the side area.
inline std::string netfuzzPacketDatagram(const uint8_t *pubData, size_t ctSize) {
  if (ctSize < 2) return std::string();
  size_t ctMain = (size_t)(pubData[0] | (pubData[1] << 8));
  const size_t ctRest = ctSize - 2;
  if (ctMain > ctRest) ctMain = ctRest;
  if (ctMain > NET_MAX_PACKET_AREA) ctMain = NET_MAX_PACKET_AREA;
  size_t ctSide = ctRest - ctMain;
  if (ctSide > NET_MAX_PACKET_AREA - 3) ctSide = NET_MAX_PACKET_AREA - 3;
  return netfuzzDatagram(NPK_DATA, NETFUZZ_WORD, std::string((const char *)pubData + 2, ctMain),
                         std::string((const char *)pubData + 2 + ctMain, ctSide));
}

// The input's packet reaches a session socket that has batches out (some
// reliable); everything it delivers is taken, and the socket sends on, once
// at once and once after the resend time.
inline void netfuzzPacketThroughSocket(const uint8_t *pubData, size_t ctSize) {
  const INDEX ctPacketsBefore = netGetPacketsInUse();
  {
    CNetFuzzServer nfs;
    CSessionSocket ss;
    ss.SetCommInterface(&nfs.nfs_ci);
    ss.Open(0);
    ss.SetMaxBPS(100000);
    for (INDEX iBatch = 0; iBatch < 3; iBatch++) {
      if (iBatch != 1) {
        CNMReliableRPC *pnm = new CNMReliableRPC;
        pnm->nmrc_ulTarget = (ULONG)iBatch;
        ss.Queue(pnm);
      }
      ss.Queue(new CNMKeepAlive);
      ss.SendPacket();
    }
    nfs.nfs_ci.Poll();
    const std::string strDatagram = netfuzzPacketDatagram(pubData, ctSize);
    nfs.Deliver(strDatagram.data(), strDatagram.size(), NETFUZZ_PEER_PORT);
    nfs.nfs_ci.Poll();
    ss.ReadBatch();
    FUZZ_CHECK(ss.ss_apbaReceived.size() <= NET_MAX_RECEIVED_BATCHES);
    FUZZ_CHECK(ss.ss_asaOutgoingAcks.size() <= NET_MAX_PENDING_ACKS);
    while (CNetworkMessage *pnm = ss.NextMessage()) {
      FUZZ_CHECK(pnm->GetPackedSize() >= 1);
      delete pnm;
    }
    while (CNetworkMessage *pnm = ss.NextSideMessage()) delete pnm;
    ss.SendPacket();
    netfuzzClock().value += TIM_ONESECOND;
    ss.SendPacket();
    nfs.nfs_ci.Poll();
    FUZZ_CHECK(ss.ss_slMainUsed <= NET_MAX_PACKET_BUDGET);
  }
  FUZZ_CHECK(netGetPacketsInUse() == ctPacketsBefore);
}
