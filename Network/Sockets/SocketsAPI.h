#pragma once
// The socket interfaces through which the network reaches its datagram
// transport. The game environment hands out the implementation
// (GetSocketsAPI): the UDP sockets by default (Network/Sockets/UdpSockets.h).
//
//   ISocketsAPI *psa = genvGetCurrent()->GetSocketsAPI();
//   ISocket *pso = psa->CreateSocket();
//   pso->Open_t(ec);
//   pso->Bind_t(ec, psa->GetBindAddress(), 25600);
//   pso->Send(aubPacket, ctBytes, psa->ParseAddress("localhost:25600", 25600));
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Network/Sockets/NetworkAddress.h"

class CExceptionContext;
class ISocket;

class ISocketsAPI {
public:
  virtual ~ISocketsAPI() = default;
  // Starts the transport once per process; Shutdown ends it.
  virtual void Startup(void) = 0;
  virtual void Shutdown(void) = 0;
  // A new closed socket, owned by the caller.
  virtual ISocket *CreateSocket(void) = 0;
  // The address's text form when it has one, else "a.b.c.d:port".
  virtual CString AddressToString(const SNetworkAddress &na) = 0;
  // A dotted text or a host name as an IP (host order); NET_BROADCAST_IP
  // when neither works.
  virtual ULONG ResolveHostName(const char *strHost) = 0;
  // The IP that sockets bind to.
  virtual ULONG GetBindAddress(void) = 0;
  // The host's name and its addresses as a text list.
  virtual void GetLocalAddresses(CString &strHostName, CString &strAddresses) = 0;
  virtual BOOL IsResolved(const SNetworkAddress &na) = 0;
  // An address that has no IP yet from its host text "host:port": the port
  // after the last ":" (-1 when it does not read as a number), the default
  // port without a ":", the host before the first ":" resolved; an address
  // that has an IP comes back unchanged.
  virtual SNetworkAddress ParseAddress(const SNetworkAddress &na, UWORD uwDefaultPort) = 0;
  virtual BOOL SameEndpoint(const SNetworkAddress &na1, const SNetworkAddress &na2) = 0;
  virtual BOOL SameHost(const SNetworkAddress &na1, const SNetworkAddress &na2) = 0;
  virtual SNetworkAddress MakeBroadcastAddress(UWORD uwPort) = 0;
  virtual SNetworkAddress MakeBroadcastAddressLike(const SNetworkAddress &na) = 0;
  // Bytes of headers that every datagram adds on the wire.
  virtual SLONG GetPacketOverhead(void) = 0;

  // ParseAddress of a text.
  SNetworkAddress ParseAddress(const char *strAddress, UWORD uwDefaultPort) {
    SNetworkAddress na;
    na.na_strHost = strAddress;
    return ParseAddress(na, uwDefaultPort);
  }
};

class ISocket {
public:
  virtual ~ISocket() = default;
  virtual void Open_t(CExceptionContext &ec) = 0;
  virtual void Close_t(CExceptionContext &ec) = 0;
  // Binds to the IP and port, or to the next free port after it.
  virtual void Bind_t(CExceptionContext &ec, ULONG ulIP, UWORD uwPort) = 0;
  // One waiting datagram into the buffer (at most slBufferSize bytes of it)
  // and its sender: the bytes copied, or -1 when none waits.
  virtual SLONG Receive(void *pvBuffer, SLONG slBufferSize, SNetworkAddress &naSender) = 0;
  // The bytes sent, or -1.
  virtual SLONG Send(const void *pvData, SLONG slSize, const SNetworkAddress &naReceiver) = 0;
  virtual BOOL IsOpen(void) = 0;
  virtual BOOL IsBound(void) = 0;
  // The address the socket is bound to; empty for a closed socket.
  virtual SNetworkAddress GetLocalAddress(CExceptionContext &ec) = 0;
  // Traffic of the last second, headers included.
  virtual FLOAT GetIncomingBPS(void) = 0;
  virtual FLOAT GetOutgoingBPS(void) = 0;
  virtual FLOAT GetTotalBPS(void) = 0;
};
