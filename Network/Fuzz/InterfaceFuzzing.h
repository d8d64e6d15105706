#pragma once
// The interfaces' handling of a peer's messages from any bytes: the messages
// a client sends to a server in each state of its connection, and those a
// server sends to a client in each state of its handshake. Whatever they
// hold, nothing crashes, slots are never taken twice and the session's
// counts stay within its slots.

#include "Network/Interfaces/ServerInterface.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Network/Messages/NetworkMessage.h"
#include "Network/Tests/Transport/TestSockets.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A client that loads no world (the fuzz has none).
class CNetFuzzClient : public CClientInterface {
public:
  void ChangeToServerWorld(const CString &) override {}
};

// The messages of the bytes, in order, up to the first that cannot be read.
inline std::vector<std::unique_ptr<CNetworkMessage>> netfuzzMessages(const uint8_t *pubData, size_t ctSize) {
  std::vector<std::unique_ptr<CNetworkMessage>> apnm;
  const UBYTE *pub = pubData;
  SLONG slLeft = (SLONG)ctSize;
  while (slLeft > 0 && apnm.size() < 64) {
    CNetworkMessage *pnm = netUnpackNextMessage(pub, slLeft);
    if (pnm == nullptr) break;
    apnm.emplace_back(pnm);
  }
  return apnm;
}

inline void netfuzzInterfaceMessages(const uint8_t *pubData, size_t ctSize) {
  CTestSocketLayer tsl;
  const auto apnm = netfuzzMessages(pubData, ctSize);
  // The server, with a peer in every connection state.
  {
    CServerInterface si;
    si.Start();
    FUZZ_CHECK(si.IsRunning());
    netInitServerSession(*si.si_pnsSession, 4, 1, FALSE);
    for (INDEX iState : {NCS_NEW, NCS_CHALLENGED, NCS_CONNECTED}) {
      si.OnPeerAdded(0);
      si.si_ancConnections[0].nc_iState = iState;
      for (const auto &pnm : apnm) {
        if (si.si_ancConnections[0].IsFree()) break;
        if (!si.HandleClientMessage(0, pnm.get())) break;
      }
      const CNetworkSession &ns = *si.si_pnsSession;
      FUZZ_CHECK(ns.ns_ctFreePublic >= 0 && ns.ns_ctUsedPublic >= 1 && ns.ns_ctFreePublic + ns.ns_ctUsedPublic == 3);
      FUZZ_CHECK(ns.ns_ctFreePrivate >= 0 && ns.ns_ctUsedPrivate >= 0 && ns.ns_ctFreePrivate + ns.ns_ctUsedPrivate == 1);
      if (!si.si_ancConnections[0].IsFree()) si.TerminateClient(0);
      // Only the host's own slot stays taken.
      FUZZ_CHECK(ns.ns_ctUsedPublic == 1 && ns.ns_ctUsedPrivate == 0);
    }
    si.Stop();
  }
  // The client, in each state of its handshake.
  for (INDEX iState : {NIS_REQUESTSENT, NIS_CHALLENGED, NIS_RUNNING}) {
    CNetFuzzClient ci;
    ci.Start();
    ci.ni_iState = iState;
    for (const auto &pnm : apnm) {
      if (!ci.IsActive()) break;
      std::unique_ptr<CNetworkMessage> pnmCopy(pnm->Clone());
      if (pnmCopy == nullptr) continue;
      pnmCopy->nm_iRetained = 0;
      const BOOL bGoOn = ci.HandleMessage(pnmCopy.get());
      // A handler that keeps a message owns it from then on.
      if (pnmCopy->nm_iRetained == 1) (void)pnmCopy.release();
      if (!bGoOn) break;
    }
    if (ci.IsActive()) ci.Stop();
  }
}
