/*
 * Implements the socket interfaces over UDP by way of the platform's socket calls. CSocketsAPI
 * turns texts into addresses and back and creates the sockets. A CSocket goes through Open_t, an
 * optional Bind_t, Send and Receive, then Close_t, with so_iSocket at -1 whenever it holds no
 * descriptor. Each send and receive also feeds a traffic ring, from which the rates are computed.
 */
#include "Network/Sockets/UdpSockets.h"
#include "Network/Sockets/NetLog.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Platform/PlatformSockets.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

BOOL net_bSocketsStarted = FALSE;
// One buffer for every socket: only the main thread receives.
UBYTE net_aubReceiveBuffer[NET_RECEIVE_BUFFER_SIZE];

CString DottedText(ULONG ulIP) {
  char achText[16];
  pltFormatDottedIPv4(ulIP, achText);
  return CString(achText);
}

// The number after the last ":" as a port, -1 (as a port) when none reads.
UWORD PortOfText(const char *strPort) {
  char *pchEnd = nullptr;
  const long slPort = strtol(strPort, &pchEnd, 10);
  // strtol leaves pchEnd at the start when it finds no digits. Text after the digits is ignored,
  // so "25600abc" gives 25600.
  if (pchEnd == strPort) return (UWORD)-1;
  return (UWORD)slPort;
}

}  // namespace

BOOL netAreSocketsStarted(void) { return net_bSocketsStarted; }
void netSetSocketsStarted(BOOL bStarted) { net_bSocketsStarted = bStarted; }

// ---- the API

void CSocketsAPI::Startup(void) {
  // The flag is all that Startup and Shutdown change, and the guard catches calls that do not come
  // in pairs.
  if (CODEGUARD_CHECK(net_bSocketsStarted)) return;
  net_bSocketsStarted = TRUE;
  conLog("Winsock opened ok.\n");
}

void CSocketsAPI::Shutdown(void) {
  if (CODEGUARD_CHECK(!net_bSocketsStarted)) return;
  net_bSocketsStarted = FALSE;
}

ISocket *CSocketsAPI::CreateSocket(void) { return new CSocket; }

CString CSocketsAPI::AddressToString(const SNetworkAddress &na) {
  if (!na.na_strHost.IsEmpty()) return na.na_strHost;
  return DottedText(na.na_ulIP) + CString::PrintF(":%1", (INDEX)na.na_uwPort);
}

ULONG CSocketsAPI::ResolveHostName(const char *strHost) {
  ULONG ulIP = 0;
  // Tried first, so a dotted address needs no name lookup.
  if (pltParseDottedIPv4(strHost, ulIP)) return ulIP;
  if (pltResolveHostIPv4(strHost, &ulIP, 1) == 1) return ulIP;
  return NET_BROADCAST_IP;
}

void CSocketsAPI::GetLocalAddresses(CString &strHostName, CString &strAddresses) {
  conLog("  getting local addresses\n");
  char achHost[256];
  if (!pltGetHostName(achHost, sizeof(achHost))) achHost[0] = 0;
  strHostName = achHost;
  ULONG aulIPs[16];
  const INDEX ctIPs = pltResolveHostIPv4(achHost, aulIPs, 16);
  // Without any address strAddresses keeps the caller's value, while strHostName has already been
  // set.
  if (ctIPs == 0) return;
  CString strList;
  for (INDEX i = 0; i < ctIPs; i++) {
    if (i > 0) strList += ", ";
    strList += DottedText(aulIPs[i]);
  }
  strAddresses = strList;
}

SNetworkAddress CSocketsAPI::ParseAddress(const SNetworkAddress &na, UWORD uwDefaultPort) {
  // An IP of 0 means the address is still unresolved; anything else, broadcast included, is
  // returned as it is.
  if (na.na_ulIP != 0) return na;
  const char *strText = na.na_strHost.ConstData();
  SNetworkAddress naResult;
  const char *pchLastColon = strrchr(strText, ':');
  naResult.na_uwPort = pchLastColon != nullptr ? PortOfText(pchLastColon + 1) : uwDefaultPort;
  const char *pchFirstColon = strchr(strText, ':');
  CString strHost;
  if (pchFirstColon != nullptr) {
    strHost.Assign(strText, (INDEX)(pchFirstColon - strText));
  } else {
    strHost = strText;
  }
  // "localhost:25600" resolves "localhost" and takes port 25600, while ":25600" leaves the IP at
  // 0. The host text is not copied to the result, so AddressToString shows numbers for it.
  if (!strHost.IsEmpty()) naResult.na_ulIP = ResolveHostName(strHost.ConstData());
  return naResult;
}

BOOL CSocketsAPI::SameEndpoint(const SNetworkAddress &na1, const SNetworkAddress &na2) {
  return na1.na_ulIP == na2.na_ulIP && na1.na_uwPort == na2.na_uwPort;
}

BOOL CSocketsAPI::SameHost(const SNetworkAddress &na1, const SNetworkAddress &na2) {
  // The port is left out, so two sockets on one machine count as the same host; SameEndpoint tells
  // them apart.
  return na1.na_ulIP == na2.na_ulIP && na1.na_ulKind == na2.na_ulKind;
}

SNetworkAddress CSocketsAPI::MakeBroadcastAddress(UWORD uwPort) {
  SNetworkAddress na;
  na.na_ulIP = NET_BROADCAST_IP;
  na.na_uwPort = uwPort;
  na.na_ulKind = 0;
  return na;
}

SNetworkAddress CSocketsAPI::MakeBroadcastAddressLike(const SNetworkAddress &na) {
  return MakeBroadcastAddress(na.na_uwPort);
}

// ---- the sockets

CSocket::~CSocket() {
  // A socket deleted open gives its descriptor back.
  if (so_iSocket >= 0) {
    int iError = 0;
    // Closes directly instead of through Close_t, since a destructor has no exception context to
    // report to.
    pltCloseSocket(so_iSocket, iError);
    so_iSocket = -1;
  }
  so_trReceived.Clear();
  so_trSent.Clear();
}

CString CSocket::ErrorText(int iError) const {
  return CString::PrintF("Socket %1, Error %2 (%3)", (INDEX)so_iSocket, (INDEX)iError, pltSocketErrorName(iError));
}

void CSocket::Open_t(CExceptionContext &ec) {
  if (so_bOpen || so_iSocket >= 0) {
    netLog(NLK_WARNING, "Trying to open an already opened socket!", FALSE);
    ec.SetErrorF("trying to open an already opened socket.");
    return;
  }
  int iError = 0;
  so_iSocket = pltOpenUdpSocket(iError);
  if (so_iSocket < 0) {
    so_iSocket = -1;
    ec.SetErrorF("Cannot open socket. %1", ErrorText(iError));
    return;
  }
  // A socket that cannot be set up is given back at once.
  const char *strFailure = nullptr;
  // Receive is meant to return at once when no datagram waits, which needs the non-blocking mode;
  // sending to a broadcast address needs the permission asked for next.
  if (!pltSetSocketNonBlocking(so_iSocket, iError)) {
    strFailure = "Cannot set socket to non-blocking mode. %1";
  } else if (!pltAllowSocketBroadcast(so_iSocket, iError)) {
    strFailure = "Cannot allow broadcast on a socket. %1";
  }
  if (strFailure != nullptr) {
    // The text is built before the close, while so_iSocket still holds the number to print. The
    // close gets its own error variable, so the first cause is the one reported.
    ec.SetErrorF(strFailure, ErrorText(iError));
    int iCloseError = 0;
    pltCloseSocket(so_iSocket, iCloseError);
    so_iSocket = -1;
    return;
  }
  so_bOpen = TRUE;
  // A reopened socket starts its rates from zero.
  so_trReceived.Clear();
  so_trSent.Clear();
}

void CSocket::Close_t(CExceptionContext &ec) {
  if (so_iSocket < 0 || !so_bOpen) {
    netLog(NLK_WARNING, "Trying to close an already closed socket!", FALSE);
    ec.SetErrorF("Trying to close an already closed socket!");
    return;
  }
  // The state is cleared before the result is known, so the object counts as closed even when the
  // system reports an error, and it can be opened again.
  so_bOpen = FALSE;
  so_bBound = FALSE;
  const int iSocket = so_iSocket;
  int iError = 0;
  const BOOL bClosed = pltCloseSocket(iSocket, iError);
  if (!bClosed) ec.SetErrorF("Failed to close a socket. %1", ErrorText(iError));
  // Reset only after ErrorText has used the number.
  so_iSocket = -1;
}

void CSocket::Bind_t(CExceptionContext &ec, ULONG ulIP, UWORD uwPort) {
  if (so_iSocket < 0 || !so_bOpen) {
    ec.SetErrorF("trying to bind an invalid or closed socket.");
    return;
  }
  int iError = 0;
  // Every port in use ends the search after one round.
  for (INDEX iTry = 0; iTry < 65536; iTry++) {
    if (pltBindSocket(so_iSocket, ulIP, uwPort, iError)) {
      so_bBound = TRUE;
      return;
    }
    // Only a port in use is worth another try. With 25600 and 25601 taken the socket ends up on
    // 25602, so callers that need the real port must ask GetLocalAddress.
    if (iError != EADDRINUSE) break;
    uwPort = (UWORD)(uwPort + 1);
  }
  ec.SetErrorF("Cannot bind socket. %1", ErrorText(iError));
}

void CSocket::DropOldTraffic(const Time &tmNow) {
  so_trReceived.DropOld(tmNow);
  so_trSent.DropOld(tmNow);
}

SLONG CSocket::Send(const void *pvData, SLONG slSize, const SNetworkAddress &naReceiver) {
  const Time tmNow = timGetRealTime();
  DropOldTraffic(tmNow);
  if (so_iSocket < 0 || pvData == nullptr || slSize < 0) return -1;
  const SLONG slSent = pltSendDatagram(so_iSocket, pvData, slSize, naReceiver.na_ulIP, naReceiver.na_uwPort);
  // The system binds a socket that sends unbound.
  so_bBound = TRUE;
  if (slSent < 0) return -1;
  // Only datagrams the platform accepted are counted, with the header bytes added.
  so_trSent.Add(slSize + NET_UDP_OVERHEAD, tmNow);
  return slSize;
}

SLONG CSocket::Receive(void *pvBuffer, SLONG slBufferSize, SNetworkAddress &naSender) {
  const Time tmNow = timGetRealTime();
  DropOldTraffic(tmNow);
  if (so_iSocket < 0) return -1;
  ULONG ulIP = 0;
  UWORD uwPort = 0;
  const SLONG slLength =
    pltReceiveDatagram(so_iSocket, net_aubReceiveBuffer, NET_RECEIVE_BUFFER_SIZE, ulIP, uwPort);
  // -1 means nothing was received; an empty datagram has length 0, goes on and is counted with its
  // headers.
  if (slLength < 0) return -1;
  naSender = SNetworkAddress();
  naSender.na_ulIP = ulIP;
  naSender.na_uwPort = uwPort;
  so_trReceived.Add(slLength + NET_UDP_OVERHEAD, tmNow);
  // Never more than the caller's buffer, nor than the datagram that arrived.
  SLONG slCopied = slLength < NET_RECEIVE_BUFFER_SIZE ? slLength : NET_RECEIVE_BUFFER_SIZE;
  // A 500-byte datagram read into a 200-byte buffer returns 200, and the other 300 bytes are not
  // kept for the next call. The traffic ring has already counted all 500.
  if (slBufferSize < slCopied) slCopied = slBufferSize > 0 ? slBufferSize : 0;
  if (slCopied > 0 && pvBuffer != nullptr) memcpy(pvBuffer, net_aubReceiveBuffer, (size_t)slCopied);
  return pvBuffer != nullptr ? slCopied : 0;
}

SNetworkAddress CSocket::GetLocalAddress(CExceptionContext &ec) {
  SNetworkAddress na;
  // A closed socket gives the empty address without setting an error.
  if (so_iSocket < 0 || !so_bOpen) return na;
  int iError = 0;
  if (!pltGetSocketName(so_iSocket, na.na_ulIP, na.na_uwPort, iError)) {
    ec.SetErrorF("Cannot get the local address of a socket. %1", ErrorText(iError));
    // Returns a fresh address, as the failed call may have filled na in part.
    return SNetworkAddress();
  }
  return na;
}

// The rate is taken at the time of the call, so it falls to 0 on an idle socket even though
// nothing here drops the old records.
FLOAT CSocket::GetIncomingBPS(void) { return so_trReceived.GetBytesPerSecond(timGetRealTime()); }
FLOAT CSocket::GetOutgoingBPS(void) { return so_trSent.GetBytesPerSecond(timGetRealTime()); }
