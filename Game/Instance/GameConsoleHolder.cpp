#include "Game/Instance/GameConsoleHolder.h"
#include "Console/GameConsole.h"
#include "Console/RCon/RConServer.h"
#include "Engine/Core/Services/Service.h"

namespace {

void StartIfStopped(const char *strService) {
  CService *psvc = svcFindService(IDENT(strService));
  if (psvc != nullptr && !psvc->IsRunning()) svcStartService(psvc);
}

}  // namespace

void CGameConsoleHolder::Create(const void *pvOwner, const char *strConnect, const IDENT &idClient) {
  Destroy();
  if (CRConServer::Get() != nullptr) {
    StartIfStopped(SVC_NAMEPREFIX "RConServer_Local");
    StartIfStopped(SVC_NAMEPREFIX "RConClient_Local");
  }
  gch_pgcConsole = new CGameConsole(pvOwner, strConnect, idClient);
}

void CGameConsoleHolder::ShutDown(void) {
  if (gch_pgcConsole != nullptr) gch_pgcConsole->SetOpen(FALSE);
}

BOOL CGameConsoleHolder::IsOpen(void) const { return gch_pgcConsole != nullptr && gch_pgcConsole->IsOpen(); }

void CGameConsoleHolder::Show(BOOL bShow) {
  if (gch_pgcConsole == nullptr) return;
  if (!bShow && gch_pgcConsole->IsOpen()) gch_pgcConsole->ExpireRecent();
  gch_pgcConsole->SetOpen(bShow);
}

BOOL CGameConsoleHolder::OnKey(ULONG ulKey, const char *strTyped) {
  return gch_pgcConsole != nullptr && gch_pgcConsole->OnKey(ulKey, strTyped);
}

void CGameConsoleHolder::Render(CDrawPort *pdp, CFontInstance *pfi) {
  if (gch_pgcConsole != nullptr) gch_pgcConsole->Render(pdp, pfi);
}

void CGameConsoleHolder::ExpireRecent(void) {
  if (gch_pgcConsole != nullptr) gch_pgcConsole->ExpireRecent();
}

void CGameConsoleHolder::Destroy(void) {
  delete gch_pgcConsole;
  gch_pgcConsole = nullptr;
}
