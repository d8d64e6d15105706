#include "Network/Store/SteamSockets.h"
#include "Network/Sockets/UdpSockets.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/StoreService.h"
#include <cstring>

// A window of a millisecond or less would be taken as one second; the
// sockets layer's window is a constant, so the rule holds at build time.
static_assert(NET_TRAFFIC_WINDOW > 0.001, "the traffic window must be longer than a millisecond");

namespace {

// One buffer for every store socket: only the main thread receives.
UBYTE SocketsReceiveBuffer[NET_STORE_RECEIVE_BUFFER_SIZE];

}  // namespace

UQUAD netStoreIDOf(const SNetworkAddress &na) { return ((UQUAD)na.na_ulPeerHigh << 32) | (UQUAD)na.na_ulPeerLow; }

SNetworkAddress netMakeStoreAddress(UQUAD uqID, const char *strHost) {
  SNetworkAddress na;
  na.na_ulPeerLow = (ULONG)(uqID & 0xFFFFFFFFULL);
  na.na_ulPeerHigh = (ULONG)(uqID >> 32);
  na.na_strHost = strHost != nullptr ? strHost : "";
  return na;
}

// ---- the API

void CSteamSocketsAPI::Startup(void) { netSetSocketsStarted(TRUE); }
void CSteamSocketsAPI::Shutdown(void) { netSetSocketsStarted(FALSE); }
ISocket *CSteamSocketsAPI::CreateSocket(void) { return new CSteamSocket; }
CString CSteamSocketsAPI::AddressToString(const SNetworkAddress &na) { return na.na_strHost; }

ULONG CSteamSocketsAPI::ResolveHostName(const char *strHost) {
  (void)strHost;
  return 0;
}

void CSteamSocketsAPI::GetLocalAddresses(CString &strHostName, CString &strAddresses) {
  (void)strHostName;
  strAddresses = "?";
}

BOOL CSteamSocketsAPI::IsResolved(const SNetworkAddress &na) {
  // A lobby takes no packets: until its data names the host, the network
  // parses the address again, so that a client that starts before its
  // lobby is entered still reaches the host.
  const UQUAD uqID = netStoreIDOf(na);
  return stoIsValidID(uqID) && stoTypeOf(uqID) != STO_ACCOUNT_CHAT;
}

SNetworkAddress CSteamSocketsAPI::ParseAddress(const SNetworkAddress &na, UWORD uwDefaultPort) {
  (void)uwDefaultPort;
  if (na.na_strHost.IsEmpty()) return na;
  UQUAD uqID = 0;
  if (CODEGUARD_CHECK(!stoIDFromText(na.na_strHost.ConstData(), uqID))) return na;
  if (!stoIsValidID(uqID)) return na;
  SNetworkAddress naResult = netMakeStoreAddress(uqID, na.na_strHost.ConstData());
  naResult.na_ulKind = na.na_ulKind;
  // A lobby is reached at its host. Its data comes from another instance:
  // a host text that is no valid identifier leaves the lobby itself.
  CStoreService *pss = stoGetService();
  if (pss == nullptr) return naResult;
  const std::string strHost = pss->Lobbies().GetLobbyData(uqID, "HostID");
  UQUAD uqHost = 0;
  if (!strHost.empty() && stoIDFromText(strHost.c_str(), uqHost) && stoIsValidID(uqHost)) {
    naResult = netMakeStoreAddress(uqHost, na.na_strHost.ConstData());
    naResult.na_ulKind = na.na_ulKind;
  }
  return naResult;
}

BOOL CSteamSocketsAPI::SameEndpoint(const SNetworkAddress &na1, const SNetworkAddress &na2) {
  const UQUAD uq1 = netStoreIDOf(na1);
  const UQUAD uq2 = netStoreIDOf(na2);
  if (stoIsValidID(uq1) || stoIsValidID(uq2)) return uq1 == uq2;
  if (na1.na_strHost.IsEmpty() && na2.na_strHost.IsEmpty()) return FALSE;
  return na1.na_strHost == na2.na_strHost;
}

BOOL CSteamSocketsAPI::SameHost(const SNetworkAddress &na1, const SNetworkAddress &na2) {
  return netStoreIDOf(na1) == netStoreIDOf(na2) && na1.na_ulKind == na2.na_ulKind;
}

SNetworkAddress CSteamSocketsAPI::MakeBroadcastAddress(UWORD uwPort) {
  (void)uwPort;
  return SNetworkAddress();
}

SNetworkAddress CSteamSocketsAPI::MakeBroadcastAddressLike(const SNetworkAddress &na) {
  (void)na;
  return SNetworkAddress();
}

// ---- the sockets

CSteamSocket::~CSteamSocket() {
  ss_trReceived.Clear();
  ss_trSent.Clear();
}

void CSteamSocket::Open_t(CExceptionContext &ec) {
  (void)ec;
  ss_trReceived.Clear();
  ss_trSent.Clear();
}

void CSteamSocket::Close_t(CExceptionContext &ec) { (void)ec; }

void CSteamSocket::Bind_t(CExceptionContext &ec, ULONG ulIP, UWORD uwPort) {
  (void)ec;
  (void)ulIP;
  (void)uwPort;
}

void CSteamSocket::DropOldTraffic(const Time &tmNow) {
  ss_trReceived.DropOld(tmNow);
  ss_trSent.DropOld(tmNow);
}

SLONG CSteamSocket::Receive(void *pvBuffer, SLONG slBufferSize, SNetworkAddress &naSender) {
  const Time tmNow = timGetRealTime();
  DropOldTraffic(tmNow);
  CStoreService *pss = stoGetService();
  if (pss == nullptr) return -1;
  CStorePeerToPeer &sp2p = pss->PeerToPeer();
  ULONG ulWaiting = 0;
  if (!sp2p.IsP2PPacketAvailable(ulWaiting)) return -1;
  ULONG ulSize = 0;
  UQUAD uqFrom = 0;
  if (!sp2p.ReadP2PPacket(SocketsReceiveBuffer, NET_STORE_RECEIVE_BUFFER_SIZE, ulSize, uqFrom)) return -1;
  // No packet of the network core is larger: a cut one would be read as
  // something it is not.
  if (ulWaiting > NET_STORE_RECEIVE_BUFFER_SIZE || ulSize > NET_STORE_RECEIVE_BUFFER_SIZE) return -1;
  naSender = netMakeStoreAddress(uqFrom);
  ss_trReceived.Add((SLONG)ulSize + NET_STORE_OVERHEAD, tmNow);
  SLONG slCopied = (SLONG)ulSize;
  if (slBufferSize < slCopied) slCopied = slBufferSize > 0 ? slBufferSize : 0;
  if (pvBuffer == nullptr) return 0;
  if (slCopied > 0) memcpy(pvBuffer, SocketsReceiveBuffer, (size_t)slCopied);
  return slCopied;
}

SLONG CSteamSocket::Send(const void *pvData, SLONG slSize, const SNetworkAddress &naReceiver) {
  const Time tmNow = timGetRealTime();
  DropOldTraffic(tmNow);
  CStoreService *pss = stoGetService();
  if (pss == nullptr || pvData == nullptr || slSize < 0) return -1;
  if (!pss->PeerToPeer().SendP2PPacket(netStoreIDOf(naReceiver), pvData, (ULONG)slSize, FALSE)) return -1;
  ss_trSent.Add(slSize + NET_STORE_OVERHEAD, tmNow);
  return slSize;
}

SNetworkAddress CSteamSocket::GetLocalAddress(CExceptionContext &ec) {
  (void)ec;
  return SNetworkAddress();
}

FLOAT CSteamSocket::GetIncomingBPS(void) { return ss_trReceived.GetBytesPerSecond(timGetRealTime()); }
FLOAT CSteamSocket::GetOutgoingBPS(void) { return ss_trSent.GetBytesPerSecond(timGetRealTime()); }
