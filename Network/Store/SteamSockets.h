#pragma once
// The store's peer-to-peer sockets: the socket interfaces over the store
// service's peer-to-peer packets (Platform/Store/StorePeerToPeer.h), so that
// the network core sends and receives through store users as it does through
// UDP ports. An address names a user (or a lobby) by its 64-bit store
// identifier in place of IP and port; its host text is an identifier in
// hexadecimal digits, or empty. Host names and broadcasts do not exist here,
// so local-network discovery finds nothing.
//
//   CSteamSocketsAPI ssa;
//   ssa.Startup();
//   ISocket *pso = ssa.CreateSocket();
//   pso->Send(aubPacket, ctBytes, ssa.ParseAddress("1100001000004d2", 0));
//
// Main thread only.

#include "Network/Sockets/SocketsAPI.h"
#include "Network/Sockets/TrafficRing.h"

// Bytes that every packet counts with in the traffic figures.
#define NET_STORE_OVERHEAD 28
// The largest packet received; the network core sends no larger one.
#define NET_STORE_RECEIVE_BUFFER_SIZE 1005

// The store identifier an address carries (0 for none).
UQUAD netStoreIDOf(const SNetworkAddress &na);
// An address of a store identifier with a host text (empty by default).
SNetworkAddress netMakeStoreAddress(UQUAD uqID, const char *strHost = "");

class CSteamSocketsAPI : public ISocketsAPI {
public:
  // Set and clear the process-wide started flag that the UDP sockets share.
  void Startup(void) override;
  void Shutdown(void) override;
  ISocket *CreateSocket(void) override;
  // The host text alone.
  CString AddressToString(const SNetworkAddress &na) override;
  ULONG ResolveHostName(const char *strHost) override;
  ULONG GetBindAddress(void) override { return 0; }
  // Leaves the host name and lists "?".
  void GetLocalAddresses(CString &strHostName, CString &strAddresses) override;
  // Whether the identifier is a valid store identifier of someone packets
  // can reach: a lobby is reached only at its host.
  BOOL IsResolved(const SNetworkAddress &na) override;
  using ISocketsAPI::ParseAddress;
  // An address with an empty text comes back as it is. A text that reads as
  // a valid identifier gives that identifier; when it is a lobby whose data
  // names a "HostID", the host's identifier, the lobby's text kept.
  SNetworkAddress ParseAddress(const SNetworkAddress &na, UWORD uwDefaultPort) override;
  // With a valid identifier on either side, the identifiers decide; else two
  // texts, of which empty ones never match.
  BOOL SameEndpoint(const SNetworkAddress &na1, const SNetworkAddress &na2) override;
  BOOL SameHost(const SNetworkAddress &na1, const SNetworkAddress &na2) override;
  // Empty addresses: the store has no broadcast.
  SNetworkAddress MakeBroadcastAddress(UWORD uwPort) override;
  SNetworkAddress MakeBroadcastAddressLike(const SNetworkAddress &na) override;
  SLONG GetPacketOverhead(void) override { return NET_STORE_OVERHEAD; }
};

class CSteamSocket : public ISocket {
public:
  ~CSteamSocket() override;
  // Empties the traffic records.
  void Open_t(CExceptionContext &ec) override;
  // Nothing: peer-to-peer packets need no local port.
  void Close_t(CExceptionContext &ec) override;
  void Bind_t(CExceptionContext &ec, ULONG ulIP, UWORD uwPort) override;
  // The next packet of an open session and its sender (an empty address
  // with the sender's identifier): its size, or -1 when none waits. A packet
  // larger than the receive buffer is dropped; one larger than the caller's
  // buffer is cut to it.
  SLONG Receive(void *pvBuffer, SLONG slBufferSize, SNetworkAddress &naSender) override;
  // Sends unreliably to the address's identifier: the length, or -1.
  SLONG Send(const void *pvData, SLONG slSize, const SNetworkAddress &naReceiver) override;
  BOOL IsOpen(void) override { return TRUE; }
  BOOL IsBound(void) override { return TRUE; }
  SNetworkAddress GetLocalAddress(CExceptionContext &ec) override;
  FLOAT GetIncomingBPS(void) override;
  FLOAT GetOutgoingBPS(void) override;
  FLOAT GetTotalBPS(void) override { return GetOutgoingBPS() + GetIncomingBPS(); }

  CTrafficRing ss_trReceived;
  CTrafficRing ss_trSent;

private:
  void DropOldTraffic(const Time &tmNow);
};
