#pragma once
// Peer-to-peer sockets for the lobby search's tests and fuzz entries:
// addresses are store identifiers as the store environment's sockets have
// them. Without a service, lobbies are reached at the hosts the test names
// and a socket keeps what it sends and reads what the test puts in front of
// it; over a service (any instance of a test, not only the process's own),
// packets go through its peer-to-peer area and a lobby is reached at the
// host its data names.
//
//   CSearchTestSockets sts;
//   sts.sts_mapHosts[uqLobby] = uqHost;
//   smq.SetSocketsAPI(&sts);
//   ...
//   sts.Deliver(aubPing, 13, uqHost);

#include "Network/Sockets/SocketsAPI.h"
#include "Network/Store/SteamMatchmakingQuery.h"
#include "Network/Store/SteamSockets.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/StoreService.h"
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

struct SSearchTestDatagram {
  std::vector<UBYTE> std_aubBytes;
  UQUAD std_uqPeer = 0;  // the sender of one received, the receiver of one sent
};

class CSearchTestSockets;

class CSearchTestSocket : public ISocket {
public:
  CSearchTestSockets *sts_psts;
  std::deque<SSearchTestDatagram> sts_asdWaiting;
  std::vector<SSearchTestDatagram> sts_asdSent;
  BOOL sts_bOpen = FALSE;

  explicit CSearchTestSocket(CSearchTestSockets *psts) : sts_psts(psts) {}
  ~CSearchTestSocket() override;
  void Open_t(CExceptionContext &) override { sts_bOpen = TRUE; }
  void Close_t(CExceptionContext &) override { sts_bOpen = FALSE; }
  void Bind_t(CExceptionContext &, ULONG, UWORD) override {}
  SLONG Receive(void *pvBuffer, SLONG slBufferSize, SNetworkAddress &naSender) override;
  SLONG Send(const void *pvData, SLONG slSize, const SNetworkAddress &naReceiver) override;
  SLONG ReceiveWaiting(void *pvBuffer, SLONG slBufferSize, SNetworkAddress &naSender) {
    if (sts_asdWaiting.empty()) return -1;
    SSearchTestDatagram sd = std::move(sts_asdWaiting.front());
    sts_asdWaiting.pop_front();
    const SLONG ct = std::min((SLONG)sd.std_aubBytes.size(), slBufferSize);
    if (ct > 0) memcpy(pvBuffer, sd.std_aubBytes.data(), (size_t)ct);
    naSender = SNetworkAddress();
    naSender.na_ulPeerLow = (ULONG)sd.std_uqPeer;
    naSender.na_ulPeerHigh = (ULONG)(sd.std_uqPeer >> 32);
    return ct;
  }
  SLONG Keep(const void *pvData, SLONG slSize, const SNetworkAddress &naReceiver) {
    SSearchTestDatagram sd;
    sd.std_aubBytes.assign((const UBYTE *)pvData, (const UBYTE *)pvData + slSize);
    sd.std_uqPeer = netStoreIDOf(naReceiver);
    sts_asdSent.push_back(std::move(sd));
    return slSize;
  }
  BOOL IsOpen(void) override { return TRUE; }
  BOOL IsBound(void) override { return TRUE; }
  SNetworkAddress GetLocalAddress(CExceptionContext &) override { return SNetworkAddress(); }
  FLOAT GetIncomingBPS(void) override { return 0.0f; }
  FLOAT GetOutgoingBPS(void) override { return 0.0f; }
  FLOAT GetTotalBPS(void) override { return 0.0f; }
};

class CSearchTestSockets : public ISocketsAPI {
public:
  std::vector<CSearchTestSocket *> sts_apstsSockets;
  // The host of each lobby that has one (without a service).
  std::map<UQUAD, UQUAD> sts_mapHosts;
  // The service the sockets go through, or null.
  CStoreService *sts_pssService = nullptr;

  explicit CSearchTestSockets(CStoreService *pss = nullptr) : sts_pssService(pss) {}
  CSearchTestSockets(const CSearchTestSockets &) = delete;
  CSearchTestSockets &operator=(const CSearchTestSockets &) = delete;

  void Startup(void) override {}
  void Shutdown(void) override {}
  ISocket *CreateSocket(void) override {
    CSearchTestSocket *psts = new CSearchTestSocket(this);
    sts_apstsSockets.push_back(psts);
    return psts;
  }
  CString AddressToString(const SNetworkAddress &na) override { return na.na_strHost; }
  ULONG ResolveHostName(const char *) override { return 0; }
  ULONG GetBindAddress(void) override { return 0; }
  void GetLocalAddresses(CString &, CString &strAddresses) override { strAddresses = "?"; }
  BOOL IsResolved(const SNetworkAddress &na) override { return stoIsValidID(netStoreIDOf(na)); }
  SNetworkAddress ParseAddress(const SNetworkAddress &na, UWORD) override {
    UQUAD uqID = 0;
    if (na.na_strHost.IsEmpty() || !stoIDFromText(na.na_strHost.ConstData(), uqID)) return na;
    UQUAD uqHost = 0;
    if (sts_pssService != nullptr) {
      const std::string strHost = sts_pssService->Lobbies().GetLobbyData(uqID, "HostID");
      if (strHost.empty() || !stoIDFromText(strHost.c_str(), uqHost)) return na;
    } else {
      auto it = sts_mapHosts.find(uqID);
      if (it == sts_mapHosts.end()) return na;
      uqHost = it->second;
    }
    SNetworkAddress naHost = na;
    naHost.na_ulPeerLow = (ULONG)uqHost;
    naHost.na_ulPeerHigh = (ULONG)(uqHost >> 32);
    return naHost;
  }
  BOOL SameEndpoint(const SNetworkAddress &na1, const SNetworkAddress &na2) override {
    const UQUAD uq1 = netStoreIDOf(na1), uq2 = netStoreIDOf(na2);
    if (stoIsValidID(uq1) || stoIsValidID(uq2)) return uq1 == uq2;
    if (na1.na_strHost.IsEmpty() && na2.na_strHost.IsEmpty()) return FALSE;
    return na1.na_strHost == na2.na_strHost;
  }
  BOOL SameHost(const SNetworkAddress &na1, const SNetworkAddress &na2) override {
    return netStoreIDOf(na1) == netStoreIDOf(na2) && na1.na_ulKind == na2.na_ulKind;
  }
  SNetworkAddress MakeBroadcastAddress(UWORD) override { return SNetworkAddress(); }
  SNetworkAddress MakeBroadcastAddressLike(const SNetworkAddress &) override { return SNetworkAddress(); }
  SLONG GetPacketOverhead(void) override { return 28; }

  // The one socket made (the search's ping socket), or null.
  CSearchTestSocket *Socket(void) { return sts_apstsSockets.empty() ? nullptr : sts_apstsSockets.front(); }
  // A datagram waiting at the ping socket as from the user.
  void Deliver(const void *pvBytes, SLONG ctBytes, UQUAD uqFrom) {
    CSearchTestSocket *psts = Socket();
    if (psts == nullptr) return;
    SSearchTestDatagram sd;
    sd.std_aubBytes.assign((const UBYTE *)pvBytes, (const UBYTE *)pvBytes + ctBytes);
    sd.std_uqPeer = uqFrom;
    psts->sts_asdWaiting.push_back(std::move(sd));
  }
};

inline SLONG CSearchTestSocket::Receive(void *pvBuffer, SLONG slBufferSize, SNetworkAddress &naSender) {
  CStoreService *pss = sts_psts->sts_pssService;
  if (pss == nullptr) return ReceiveWaiting(pvBuffer, slBufferSize, naSender);
  ULONG ulSize = 0;
  UQUAD uqFrom = 0;
  if (!pss->PeerToPeer().IsP2PPacketAvailable(ulSize)) return -1;
  if (!pss->PeerToPeer().ReadP2PPacket(pvBuffer, (ULONG)slBufferSize, ulSize, uqFrom)) return -1;
  naSender = SNetworkAddress();
  naSender.na_ulPeerLow = (ULONG)uqFrom;
  naSender.na_ulPeerHigh = (ULONG)(uqFrom >> 32);
  return (SLONG)std::min<ULONG>(ulSize, (ULONG)slBufferSize);
}

inline SLONG CSearchTestSocket::Send(const void *pvData, SLONG slSize, const SNetworkAddress &naReceiver) {
  Keep(pvData, slSize, naReceiver);
  CStoreService *pss = sts_psts->sts_pssService;
  if (pss == nullptr) return slSize;
  return pss->PeerToPeer().SendP2PPacket(netStoreIDOf(naReceiver), pvData, (ULONG)slSize, FALSE) ? slSize : -1;
}

inline CSearchTestSocket::~CSearchTestSocket() {
  auto &apsts = sts_psts->sts_apstsSockets;
  apsts.erase(std::remove(apsts.begin(), apsts.end(), this), apsts.end());
}

// A real-time clock that tests move by hand (timSetRealTimeSource), set
// while the object lives.
class CSearchTestClock {
public:
  static Time &Now(void) {
    static Time tm{(SQUAD)150000000 << 32};
    return tm;
  }
  static Time Read(void) { return Now(); }
  CSearchTestClock() {
    Now() = Time{(SQUAD)150000000 << 32};
    timSetRealTimeSource(Read);
  }
  ~CSearchTestClock() { timSetRealTimeSource(nullptr); }
  CSearchTestClock(const CSearchTestClock &) = delete;
  CSearchTestClock &operator=(const CSearchTestClock &) = delete;
  static void AddMilliseconds(SQUAD sqMilliseconds) { Now().value += sqMilliseconds * TIM_ONESECOND / 1000; }
};
