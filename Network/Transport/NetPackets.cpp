/*
 * Takes packets from the current communication interface's pool, fills them and appends them to
 * that interface's send queue. The pool is a stack of emptied packets, so the one given back last
 * is handed out next. Queuing a packet ends the caller's ownership of it, with or without an
 * interface.
 */
#include "Network/Transport/NetPackets.h"
#include "Network/Transport/CommunicationInterface.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cstring>

void CNetPacket::Clear(void) {
  np_naAddress = SNetworkAddress();
  np_ubType = 0;
  np_uwTag = 0;
  np_aubData.Clear();
  np_slFirstSize = 0;
  np_bTimed = FALSE;
  np_tmSend = Time{0};
}

CNetPacketPool::~CNetPacketPool() {
  for (INDEX i = 0; i < npp_apnpFree.Count(); i++) memDeleteObject(npp_apnpFree[i]);
  npp_apnpFree.Clear();
}

CNetPacket *CNetPacketPool::Alloc(void) {
  if (npp_apnpFree.Count() > 0) return npp_apnpFree.Pop();
  return memNewObject<CNetPacket>();
}

void CNetPacketPool::Free(CNetPacket *pnp) {
  if (pnp == nullptr) return;
  pnp->Clear();
  npp_apnpFree.Push(pnp);
}

CNetPacket *netAllocPacket(void) {
  CCommunicationInterface *pci = netGetCommunicationInterface();
  if (pci == nullptr || pci->ci_pnppPool == nullptr) return nullptr;
  return pci->ci_pnppPool->Alloc();
}

void netFillPacket(CNetPacket *pnp, const void *pvData, SLONG slSize, UBYTE ubType, UWORD uwTag,
                   const void *pvSecond, SLONG slSecondSize) {
  if (pnp == nullptr) return;
  // A null or negative part counts as zero bytes, so the sum given to Reserve has no negative term
  // and the loops do not read through null.
  if (pvData == nullptr || slSize < 0) slSize = 0;
  if (pvSecond == nullptr || slSecondSize < 0) slSecondSize = 0;
  pnp->np_ubType = ubType;
  pnp->np_uwTag = uwTag;
  pnp->np_aubData.Clear();
  pnp->np_aubData.Reserve(slSize + slSecondSize);
  for (SLONG i = 0; i < slSize; i++) pnp->np_aubData.Push(((const UBYTE *)pvData)[i]);
  for (SLONG i = 0; i < slSecondSize; i++) pnp->np_aubData.Push(((const UBYTE *)pvSecond)[i]);
  // Marks where the second part starts: parts of 3 and 2 bytes give an array of 5 with the split
  // at 3.
  pnp->np_slFirstSize = slSize;
}

void netQueuePacket(CNetPacket *pnp, BOOL bTimed) {
  if (pnp == nullptr) return;
  CCommunicationInterface *pci = netGetCommunicationInterface();
  if (pci == nullptr) {
    memDeleteObject(pnp);
    return;
  }
  pnp->np_bTimed = bTimed;
  pnp->np_tmSend = bTimed ? timGetRealTime() : Time{0};
  pci->ci_apnpSendQueue.Push(pnp);
}
