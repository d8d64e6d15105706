/*
 * Gives statements their default behaviour: ticks climb through all enclosing statements, while
 * completion asks just the direct parent what comes next.
 */
#include "Macro/Program/MacroStatement.h"

void CMacroStatement::OnEnter(void) {}

void CMacroStatement::OnLeave(void) {}

void CMacroStatement::Tick(void) {
  OnTick();
  if (ms_pmsParent != nullptr) ms_pmsParent->Tick();
}

void CMacroStatement::OnTick(void) {}

// Without a parent nothing can follow, so the answer is FALSE.
BOOL CMacroStatement::Proceed(void) { return ms_pmsParent != nullptr ? ms_pmsParent->OnChildFinished() : FALSE; }

BOOL CMacroStatement::OnChildFinished(void) { return FALSE; }

BOOL CMacroStatement::IsLoop(void) { return FALSE; }
