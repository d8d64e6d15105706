#include "Console/Telnet/TelnetServerService.h"
#include "Console/RCon/RConServer.h"
#include "Console/Telnet/TelnetServerProtocol.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {
CTelnetRConServerProtocol *rcts_ptprotRunning = nullptr;
}

CTelnetRConServerProtocol *rconGetTelnetServerProtocol(void) { return rcts_ptprotRunning; }

void rconStartTelnetServerProtocol(void) {
  if (rcts_ptprotRunning != nullptr) return;
  CRConServer *prsv = CRConServer::Get();
  if (CODEGUARD_CHECK(prsv == nullptr)) return;
  rcts_ptprotRunning = new CTelnetRConServerProtocol;
  prsv->AddProtocol(rcts_ptprotRunning);
}

void rconStopTelnetServerProtocol(void) {
  CTelnetRConServerProtocol *ptprot = rcts_ptprotRunning;
  if (ptprot == nullptr) return;
  rcts_ptprotRunning = nullptr;
  // The server removes its sessions; without one (stopped first) they go
  // here, so that every connection closes.
  CRConServer *prsv = CRConServer::Get();
  if (prsv != nullptr && prsv->rsv_cprotProtocols.Contains(ptprot)) {
    prsv->RemoveProtocol(ptprot);
  } else {
    ptprot->StopAll();
  }
  delete ptprot;
}
