/*
 * Owns at most one console, from Create until Destroy, which Create also runs first so that a
 * second call replaces the console instead of leaking it.
 */
#include "Game/Instance/GameConsoleHolder.h"
#include "Console/GameConsole.h"

void CGameConsoleHolder::Create(void *pvOwner, const char *strName, const IDENT &idIdentifier) {
  Destroy();
  gch_pgcConsole = new CGameConsole;
  gch_pgcConsole->SetOwner(pvOwner);
  gch_pgcConsole->SetName(strName);
  gch_pgcConsole->Identify(idIdentifier);
}

void CGameConsoleHolder::ShutDown(void) {
  // The console stays allocated, so later calls still reach it and Destroy shuts it down again.
  if (gch_pgcConsole != nullptr) gch_pgcConsole->ShutDown();
}

BOOL CGameConsoleHolder::IsOpen(void) const { return gch_pgcConsole != nullptr && gch_pgcConsole->IsOpen(); }

void CGameConsoleHolder::Show(BOOL bShow) {
  if (gch_pgcConsole != nullptr) gch_pgcConsole->Show(bShow);
}

void CGameConsoleHolder::OnKey(ULONG ulKey) {
  if (gch_pgcConsole != nullptr) gch_pgcConsole->OnKey(ulKey);
}

void CGameConsoleHolder::Render(CDrawPort *pdp, CFontInstance *pfi) {
  if (gch_pgcConsole != nullptr) gch_pgcConsole->Render(pdp, pfi);
}

void CGameConsoleHolder::Prepare(PIX pixHeight) {
  if (gch_pgcConsole != nullptr) gch_pgcConsole->Prepare(pixHeight);
}

void CGameConsoleHolder::Destroy(void) {
  if (gch_pgcConsole == nullptr) return;
  gch_pgcConsole->ShutDown();
  delete gch_pgcConsole;
  // Null makes a second Destroy, such as the destructor's after an explicit one, return at once.
  gch_pgcConsole = nullptr;
}
