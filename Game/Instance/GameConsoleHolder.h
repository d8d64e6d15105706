#pragma once
// The running game's hold on its console, made for the instance; every operation forwards to it
// and does nothing while there is none.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CDrawPort;
class CFontInstance;
class CGameConsole;

class CGameConsoleHolder {
public:
  CGameConsole *gch_pgcConsole = nullptr;  // owned

  CGameConsoleHolder() = default;
  CGameConsoleHolder(const CGameConsoleHolder &) = delete;
  CGameConsoleHolder &operator=(const CGameConsoleHolder &) = delete;
  ~CGameConsoleHolder() { Destroy(); }

  // Makes the console for the owner, named and identified.
  void Create(void *pvOwner, const char *strName, const IDENT &idIdentifier);
  void ShutDown(void);
  BOOL IsOpen(void) const;
  void Show(BOOL bShow);
  void Toggle(void) { Show(!IsOpen()); }
  void OnKey(ULONG ulKey);
  void Render(CDrawPort *pdp, CFontInstance *pfi);
  void Prepare(PIX pixHeight);
  void Destroy(void);
};
