#include "Network/Transport/CommunicationInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cstring>

namespace {
CCommunicationInterface *net_pciCurrent = nullptr;
// The record broadcast last (kept while its datagrams wait in the queue).
UBYTE net_aubBroadcast[16];
}  // namespace

SNetAddress CSocketsAPI::GetBroadcastAddress(UWORD uwPort) {
  SNetAddress na;
  na.na_ulIP = 0xFFFFFFFFUL;
  na.na_uwPort = uwPort;
  return na;
}

void CNetChannel::Send(const void *pvData, SLONG slSize, const void *pvSecond, SLONG slSecondSize) {
  const SQUAD sqTotal = (SQUAD)(slSize > 0 ? slSize : 0) + (slSecondSize > 0 ? slSecondSize : 0);
  if (sqTotal > NET_MAX_UDP_PACKET_SIZE) {
    conError("Packet size (%1) exceeds maximum UDP packet size (%2).\n", (SLONG)sqTotal, (SLONG)NET_MAX_UDP_PACKET_SIZE);
    return;
  }
  if (nc_pci == nullptr || nc_pci->ci_pnppPool == nullptr) return;
  CNetPacket *pnp = nc_pci->ci_pnppPool->Alloc();
  if (pnp == nullptr) return;
  netFillPacket(pnp, pvData, slSize, NPT_CHANNELDATA, (UWORD)nc_iIndex, pvSecond, slSecondSize);
  pnp->np_naAddress = nc_naPeer;
  pnp->np_bTimed = TRUE;
  pnp->np_tmSend = timGetRealTime();
  nc_pci->ci_apnpSendQueue.Push(pnp);
}

CCommunicationInterface::CCommunicationInterface(CNetSocketLayer *psl, CNetPacketPool *pnpp, UWORD uwPort)
  : ci_pslSockets(psl), ci_pnppPool(pnpp), ci_uwPort(uwPort) {
  for (INDEX i = 0; i < NET_CHANNEL_COUNT; i++) {
    ci_ancChannels[i].nc_pci = this;
    ci_ancChannels[i].nc_iIndex = i;
  }
}

CCommunicationInterface::~CCommunicationInterface() {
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

CCommunicationInterface *netGetCommunicationInterface(void) { return net_pciCurrent; }
void netSetCommunicationInterface(CCommunicationInterface *pci) { net_pciCurrent = pci; }

void netSendOnChannel(INDEX iChannel, const void *pvData, SLONG slSize, const void *pvSecond, SLONG slSecondSize) {
  if (CODEGUARD_CHECK((ULONG)iChannel >= NET_CHANNEL_COUNT)) return;
  CCommunicationInterface *pci = netGetCommunicationInterface();
  if (pci == nullptr) return;
  pci->ci_ancChannels[iChannel].Send(pvData, slSize, pvSecond, slSecondSize);
}

void netBroadcastToGamePorts(UQUAD uqFirst, const void *pvRest) {
  CCommunicationInterface *pci = netGetCommunicationInterface();
  if (pci == nullptr) return;
  for (INDEX i = 0; i < 8; i++) net_aubBroadcast[i] = (UBYTE)(uqFirst >> (8 * i));
  if (pvRest != nullptr) {
    memcpy(net_aubBroadcast + 8, pvRest, 8);
  } else {
    memset(net_aubBroadcast + 8, 0, 8);
  }
  const UWORD uwOwn = pci->ci_uwPort;
  netSendBroadcastDatagram(net_aubBroadcast, uwOwn);
  for (INDEX i = 0; i < NET_GAME_PORT_COUNT; i++) {
    const UWORD uwPort = (UWORD)(NET_FIRST_GAME_PORT + i);
    if (uwPort != uwOwn) netSendBroadcastDatagram(net_aubBroadcast, uwPort);
  }
}

void netSendBroadcastDatagram(const UBYTE *pubData16, UWORD uwPort) {
  CCommunicationInterface *pci = netGetCommunicationInterface();
  if (pci == nullptr || pci->ci_pslSockets == nullptr || pubData16 == nullptr) return;
  CNetPacket *pnp = netAllocPacket();
  if (pnp == nullptr) return;
  netFillPacket(pnp, pubData16, 16, NPT_BROADCAST, NET_BROADCAST_TAG, nullptr, 0);
  pnp->np_naAddress = pci->ci_pslSockets->GetBroadcastAddress(uwPort);
  netQueuePacket(pnp, TRUE);
}
