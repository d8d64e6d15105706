#pragma once
// The UDP sockets: the standard implementation of the socket interfaces,
// over IPv4, non-blocking, broadcast allowed (Platform/PlatformSockets.h).
// A packet counts in the statistics with its 28 bytes of UDP/IPv4 headers.

#include "Network/Sockets/SocketsAPI.h"
#include "Network/Sockets/TrafficRing.h"

// Bytes of UDP and IPv4 headers of a datagram.
#define NET_UDP_OVERHEAD 28
// The largest datagram a socket takes in.
#define NET_RECEIVE_BUFFER_SIZE 1005

class CSocketsAPI : public ISocketsAPI {
public:
  // Sets the process-wide started flag and logs "Winsock opened ok.";
  // a second start, or a shutdown without a start, trips the code guard.
  void Startup(void) override;
  void Shutdown(void) override;
  ISocket *CreateSocket(void) override;
  CString AddressToString(const SNetworkAddress &na) override;
  ULONG ResolveHostName(const char *strHost) override;
  ULONG GetBindAddress(void) override { return 0; }
  void GetLocalAddresses(CString &strHostName, CString &strAddresses) override;
  BOOL IsResolved(const SNetworkAddress &na) override { return na.na_ulIP != 0; }
  using ISocketsAPI::ParseAddress;
  SNetworkAddress ParseAddress(const SNetworkAddress &na, UWORD uwDefaultPort) override;
  BOOL SameEndpoint(const SNetworkAddress &na1, const SNetworkAddress &na2) override;
  BOOL SameHost(const SNetworkAddress &na1, const SNetworkAddress &na2) override;
  SNetworkAddress MakeBroadcastAddress(UWORD uwPort) override;
  SNetworkAddress MakeBroadcastAddressLike(const SNetworkAddress &na) override;
  SLONG GetPacketOverhead(void) override { return NET_UDP_OVERHEAD; }
};

// Whether the UDP sockets are started in this process.
BOOL netAreSocketsStarted(void);
// Sets the flag for another implementation of the socket interfaces (the
// store's peer-to-peer sockets), which shares it.
void netSetSocketsStarted(BOOL bStarted);

class CSocket : public ISocket {
public:
  ~CSocket() override;
  // Fail with "trying to open an already opened socket." on an open
  // socket, and with "Cannot open socket. %1" and the like when a call
  // fails ("Socket %1, Error %2 (%3)": descriptor, error, its name).
  void Open_t(CExceptionContext &ec) override;
  void Close_t(CExceptionContext &ec) override;
  void Bind_t(CExceptionContext &ec, ULONG ulIP, UWORD uwPort) override;
  // Copies at most slBufferSize bytes of the datagram; its whole length
  // counts in the statistics.
  SLONG Receive(void *pvBuffer, SLONG slBufferSize, SNetworkAddress &naSender) override;
  SLONG Send(const void *pvData, SLONG slSize, const SNetworkAddress &naReceiver) override;
  BOOL IsOpen(void) override { return so_bOpen; }
  BOOL IsBound(void) override { return so_bBound; }
  SNetworkAddress GetLocalAddress(CExceptionContext &ec) override;
  FLOAT GetIncomingBPS(void) override;
  FLOAT GetOutgoingBPS(void) override;
  FLOAT GetTotalBPS(void) override { return GetOutgoingBPS() + GetIncomingBPS(); }

  int so_iSocket = -1;   // the descriptor, -1 when closed
  BOOL so_bOpen = FALSE;
  BOOL so_bBound = FALSE;
  CTrafficRing so_trReceived;
  CTrafficRing so_trSent;

private:
  // "Socket %1, Error %2 (%3)".
  CString ErrorText(int iError) const;
  void DropOldTraffic(const Time &tmNow);
};
