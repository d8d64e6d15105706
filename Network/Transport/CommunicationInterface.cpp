/*
 * Queues outgoing game packets for one current interface and opens or closes the socket they are
 * meant for. The free functions look up that interface through net_pciCurrent and do nothing when
 * it is null. Channel sends and broadcasts both end as pool packets in a send queue, so calling
 * them puts nothing on the wire at once. An interface has to be made current with
 * netSetCommunicationInterface before the free functions reach it; Start does not do this.
 */
#include "Network/Transport/CommunicationInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Core/Translation/Translation.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/NetLog.h"
#include "Network/Sockets/UdpSockets.h"
#include <cstring>

namespace {
// Not owned. The destructor clears it when it points to the dying interface, so it does not
// dangle.
CCommunicationInterface *net_pciCurrent = nullptr;
// The record broadcast last (kept while its datagrams wait in the queue).
UBYTE net_aubBroadcast[16];
}  // namespace

void CNetChannel::Send(const void *pvData, SLONG slSize, const void *pvSecond, SLONG slSecondSize) {
  // Added in 64 bits, since two large 32-bit sizes could overflow and slip under the limit. A
  // negative size counts as 0, so 1000 and -1 give 1000.
  const SQUAD sqTotal = (SQUAD)(slSize > 0 ? slSize : 0) + (slSecondSize > 0 ? slSecondSize : 0);
  if (sqTotal > NET_MAX_UDP_PACKET_SIZE) {
    conError("Packet size (%1) exceeds maximum UDP packet size (%2).\n", (SLONG)sqTotal, (SLONG)NET_MAX_UDP_PACKET_SIZE);
    return;
  }
  if (nc_pci == nullptr || nc_pci->ci_pnppPool == nullptr) return;
  CNetPacket *pnp = nc_pci->ci_pnppPool->Alloc();
  if (pnp == nullptr) return;
  // The channel index travels in the packet as its word; the address is the peer's at this moment,
  // so a later change of nc_naPeer does not affect packets already queued.
  netFillPacket(pnp, pvData, slSize, NPT_CHANNELDATA, (UWORD)nc_iIndex, pvSecond, slSecondSize);
  pnp->np_naAddress = nc_naPeer;
  pnp->np_bTimed = TRUE;
  pnp->np_tmSend = timGetRealTime();
  nc_pci->ci_apnpSendQueue.Push(pnp);
}

CCommunicationInterface::CCommunicationInterface(ISocketsAPI *psa, CNetPacketPool *pnpp, UWORD uwPort)
  : ci_psaSockets(psa), ci_pnppPool(pnpp), ci_uwPort(uwPort) {
  // Each channel points back to this object to reach the pool and the queue, so the interface must
  // not move in memory.
  for (INDEX i = 0; i < NET_CHANNEL_COUNT; i++) {
    ci_ancChannels[i].nc_pci = this;
    ci_ancChannels[i].nc_iIndex = i;
  }
}

CCommunicationInterface::~CCommunicationInterface() {
  if (ci_psoSocket != nullptr) Close();
  // The queued packets are owned here. They go back to the pool they came from, which must
  // therefore outlive the interface; without a pool they are deleted directly.
  for (INDEX i = 0; i < ci_apnpSendQueue.Count(); i++) {
    if (ci_pnppPool != nullptr) {
      ci_pnppPool->Free(ci_apnpSendQueue[i]);
    } else {
      memDeleteObject(ci_apnpSendQueue[i]);
    }
  }
  ci_apnpSendQueue.Clear();
  if (net_pciCurrent == this) net_pciCurrent = nullptr;
}

// Takes the sockets from the game environment, replacing those given to the constructor. Packets
// already in the send queue stay there, but the channels lose their peer addresses and need new
// ones before they send.
BOOL CCommunicationInterface::Start(INDEX iMode) {
  if (ci_psoSocket != nullptr) Close();
  conLog("Initializing TCP/IP...\n");
  for (INDEX i = 0; i < NET_CHANNEL_COUNT; i++) ci_ancChannels[i].nc_naPeer = SNetworkAddress();
  CGameEnvInterface *pgei = genvGetCurrent();
  ISocketsAPI *psa = pgei->GetSocketsAPI();
  if (psa == nullptr) {
    netLog(NLK_ERROR, CString::PrintF(strTranslate("RORUCommInterface.CannotOpenUDP=  cannot open UDP socket: %1\n"),
                                      "no socket interface"), TRUE);
    return FALSE;
  }
  ci_psaSockets = psa;
  if (!netAreSocketsStarted()) psa->Startup();

  // A client keeps port 0, which lets the system pick a free one. An unknown mode fails before a
  // socket is created.
  UWORD uwPort = 0;
  if (iMode == NCI_CLIENT) {
    conLog("  opening as client\n");
  } else if (iMode == NCI_SERVER) {
    conLog("  opening as server\n");
    uwPort = pgei->GetGamePort();
  } else {
    netLog(NLK_ERROR, "ERROR: unknown interface type\n", TRUE);
    return FALSE;
  }
  const ULONG ulBindIP = psa->GetBindAddress();
  CString strHostName, strAddresses;
  psa->GetLocalAddresses(strHostName, strAddresses);
  conLog("  local addresses: %1 (%2)\n", strHostName, strAddresses);

  ISocket *pso = psa->CreateSocket();
  // Collects the failure of any of the three steps, so that a single branch logs it and deletes
  // the local socket.
  CExceptionContext ec;
  if (pso == nullptr) {
    ec.SetErrorF("no socket");
  } else {
    pso->Open_t(ec);
    if (!ec.HasException()) pso->Bind_t(ec, ulBindIP, uwPort);
  }
  if (ec.HasException()) {
    netLog(NLK_ERROR,
           CString::PrintF(strTranslate("RORUCommInterface.CannotOpenUDP=  cannot open UDP socket: %1\n"), ec.GetText()),
           TRUE);
    delete pso;
    return FALSE;
  }
  // Stored only after a successful bind, so a non-null member means that Start got this far.
  ci_psoSocket = pso;

  CExceptionContext ecAddress;
  const SNetworkAddress naLocal = pso->GetLocalAddress(ecAddress);
  // Only a warning, as the socket already works. ci_uwPort then keeps its old value, which
  // netBroadcastToGamePorts uses as the interface's own port.
  if (ecAddress.HasException()) {
    conWarning("%1\n", ecAddress.GetText());
  } else {
    ci_uwPort = naLocal.na_uwPort;
    conLog("  socket bound to: %1\n", psa->AddressToString(naLocal));
  }
  return TRUE;
}

// Leaves the send queue and the channel peers alone. An error from Close_t is not reported, and
// the socket object is deleted in any case.
void CCommunicationInterface::Close(void) {
  if (ci_psoSocket == nullptr) return;
  CExceptionContext ec;
  if (ci_psoSocket->IsOpen()) ci_psoSocket->Close_t(ec);
  delete ci_psoSocket;
  ci_psoSocket = nullptr;
  conLog("Closed TCP/IP interface.\n");
}

BOOL CCommunicationInterface::IsOpen(void) const { return ci_psoSocket != nullptr && netAreSocketsStarted(); }

CCommunicationInterface *netGetCommunicationInterface(void) { return net_pciCurrent; }
void netSetCommunicationInterface(CCommunicationInterface *pci) { net_pciCurrent = pci; }

void netSendOnChannel(INDEX iChannel, const void *pvData, SLONG slSize, const void *pvSecond, SLONG slSecondSize) {
  // The cast turns a negative index into a very large number, so one comparison covers both ends
  // of the range.
  if (CODEGUARD_CHECK((ULONG)iChannel >= NET_CHANNEL_COUNT)) return;
  CCommunicationInterface *pci = netGetCommunicationInterface();
  if (pci == nullptr) return;
  pci->ci_ancChannels[iChannel].Send(pvData, slSize, pvSecond, slSecondSize);
}

void netBroadcastToGamePorts(UQUAD uqFirst, const void *pvRest) {
  CCommunicationInterface *pci = netGetCommunicationInterface();
  if (pci == nullptr) return;
  // Lowest byte first on any machine: the value 0x0102030405060708 is stored as 08 07 06 05 04 03
  // 02 01.
  for (INDEX i = 0; i < 8; i++) net_aubBroadcast[i] = (UBYTE)(uqFirst >> (8 * i));
  if (pvRest != nullptr) {
    memcpy(net_aubBroadcast + 8, pvRest, 8);
  } else {
    memset(net_aubBroadcast + 8, 0, 8);
  }
  const UWORD uwOwn = pci->ci_uwPort;
  netSendBroadcastDatagram(net_aubBroadcast, uwOwn);
  // The own port has been served already and is skipped. With own port 25600 the loop adds 25601
  // to 25604; a port outside the range, as a client may have, makes six datagrams in all.
  for (INDEX i = 0; i < NET_GAME_PORT_COUNT; i++) {
    const UWORD uwPort = (UWORD)(NET_FIRST_GAME_PORT + i);
    if (uwPort != uwOwn) netSendBroadcastDatagram(net_aubBroadcast, uwPort);
  }
}

// Needs a current interface with a sockets API, because the broadcast address comes from there.
// When no packet can be had, the broadcast is dropped silently.
void netSendBroadcastDatagram(const UBYTE *pubData16, UWORD uwPort) {
  CCommunicationInterface *pci = netGetCommunicationInterface();
  if (pci == nullptr || pci->ci_psaSockets == nullptr || pubData16 == nullptr) return;
  CNetPacket *pnp = netAllocPacket();
  if (pnp == nullptr) return;
  netFillPacket(pnp, pubData16, 16, NPT_BROADCAST, NET_BROADCAST_TAG, nullptr, 0);
  pnp->np_naAddress = pci->ci_psaSockets->MakeBroadcastAddress(uwPort);
  netQueuePacket(pnp, TRUE);
}
