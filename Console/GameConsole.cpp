#include "Console/GameConsole.h"
#include "Console/ConsoleFilters.h"
#include "Engine/Base/Time/Time.h"
#include "Console/ConsoleShell.h"

CGameConsole::CGameConsole() {
  gc_igcConsole.igc_ilInput.rciw_prcchHistory = &gc_chHistory;
  conUpdateFilters();
}

void CGameConsole::OnKey(ULONG ulKey) {
  CRConInputWrapper &rciw = gc_igcConsole.igc_ilInput;
  if (ulKey == GCK_ESCAPE) {
    Show(FALSE);
    return;
  }
  if (ulKey == GCK_BACKSPACE) {
    rciw.DeleteChar(-1);
    return;
  }
  if (ulKey == GCK_ENTER) {
    const CString strLine = rciw.GetString();
    rciw.SetString("");
    if (strLine.IsEmpty()) return;
    rciw.AddToHistory(strLine);
    // Without a shell nothing runs (the shell reports it).
    if (conGetShell() != nullptr) conExecuteString(strLine, FALSE);
    return;
  }
  conInputLineType(rciw, ulKey);
}

void CGameConsole::Prepare(PIX pixDrawPortHeight) {
  gc_igcConsole.igc_fLineHeight = 16.0f;
  gc_igcConsole.igc_fHeight = (FLOAT)(pixDrawPortHeight > 0 ? pixDrawPortHeight / 2 : 0);
}

void CGameConsole::Render(CDrawPort *pdp, CFontInstance *) {
  gc_igcConsole.igc_clLines.UpdateSounds(timGetRealTime());
  if (!gc_bOpen || pdp == nullptr) return;
  conDrawInputLine(gc_igcConsole);
  conDrawInputCursor(gc_igcConsole);
}

void CGameConsole::ShutDown(void) {
  gc_bOpen = FALSE;
  gc_igcConsole.igc_ilInput.SetString("");
  gc_chHistory.rcch_rcclList.Clear();
  gc_chHistory.ResetBrowsing();
}
