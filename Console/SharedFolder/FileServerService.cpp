/*
 * Owns the one shared-folder protocol object from start to stop. Starting hands it to the running
 * server under the server lock; stopping takes it out under the same lock and deletes it.
 */
#include "Console/SharedFolder/FileServerService.h"
#include "Console/SharedFolder/FileRConServerProtocol.h"
#include "Console/RCon/RConServer.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

CFileRConServerProtocol *fss_pfspProtocol = nullptr;

}  // namespace

CFileRConServerProtocol *rconGetFileServerProtocol(void) { return fss_pfspProtocol; }

void rconStartFileServerProtocol(void) {
  if (fss_pfspProtocol != nullptr) return;
  CRConServer *prsv = CRConServer::Get();
  if (CODEGUARD_CHECK(prsv == nullptr)) return;
  CSyncLock sl(rconGetServerLock());
  fss_pfspProtocol = new CFileRConServerProtocol;
  prsv->AddProtocol(fss_pfspProtocol);
}

void rconStopFileServerProtocol(void) {
  CFileRConServerProtocol *pfsp = fss_pfspProtocol;
  if (pfsp == nullptr) return;
  CSyncLock sl(rconGetServerLock());
  fss_pfspProtocol = nullptr;
  CRConServer *prsv = CRConServer::Get();
  if (prsv != nullptr && prsv->rsv_cprotProtocols.Contains(pfsp)) {
    prsv->RemoveProtocol(pfsp);
  } else {
    // With the server gone or no longer holding the protocol, its sessions and active marker are
    // removed directly.
    pfsp->StopAll();
  }
  delete pfsp;
}
