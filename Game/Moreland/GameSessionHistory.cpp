// A session's action history: recording, undo, redo and applying an action
// to the board.

#include "Game/Moreland/GameSession.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>

namespace {

// Walking back over an entry: the opposite move with the cells swapped.
CPlayerAction Reversed(const CPlayerAction &pa) {
  CPlayerAction paReversed = pa;
  if (pa.pa_atActionType == PAT_PUSH) paReversed.pa_atActionType = PAT_PULL;
  if (pa.pa_atActionType == PAT_PULL) paReversed.pa_atActionType = PAT_PUSH;
  paReversed.pa_adActionDirection = mlvOppositeDirection(pa.pa_adActionDirection);
  paReversed.pa_letOldStaticElement = pa.pa_letNewStaticElement;
  paReversed.pa_letNewStaticElement = pa.pa_letOldStaticElement;
  paReversed.pa_letOldDynamicElement = pa.pa_letNewDynamicElement;
  paReversed.pa_letNewDynamicElement = pa.pa_letOldDynamicElement;
  return paReversed;
}

// Moves a cell's element, with its renderable, into another cell.
void MoveElement(CLevelElement &leFrom, CLevelElement &leTo) {
  mlvDeleteAspect(leTo.le_pmrRenderable);
  leTo = leFrom;
  leFrom = CLevelElement();
}

// An element type from a saved history, kept within the enumeration.
LevelElementType KnownType(LevelElementType let) {
  return let >= LET_NOTHING && let <= LET_UNKNOWN ? let : LET_NOTHING;
}

}  // namespace

void CGameSession::RecordAction(const CPlayerAction &pa) {
  if (gs_apaActions.Count() > gs_iNextActionNo) gs_apaActions.PopUntil(gs_iNextActionNo);
  gs_apaActions.Push() = pa;
  gs_iNextActionNo = gs_apaActions.Count();
  ApplyAction(pa);
}

BOOL CGameSession::Undo(void) {
  if (gs_iNextActionNo <= 0) return FALSE;
  gs_iNextActionNo = std::min(gs_iNextActionNo, gs_apaActions.Count()) - 1;
  ApplyAction(Reversed(gs_apaActions[gs_iNextActionNo]));
  return TRUE;
}

BOOL CGameSession::Redo(void) {
  if (gs_iNextActionNo < 0 || gs_iNextActionNo >= gs_apaActions.Count()) return FALSE;
  // The entry is copied: applying may not touch the history, but a copy
  // keeps that so.
  const CPlayerAction pa = gs_apaActions[gs_iNextActionNo];
  ApplyAction(pa);
  gs_iNextActionNo++;
  return TRUE;
}

void CGameSession::ApplyAction(const CPlayerAction &pa) {
  // Entries come from saved games and stored solutions: one that names no
  // player of the session, or would reach off the board, changes nothing.
  CLevelData *pld = GetPlayedLevel();
  if (pld == nullptr || pa.pa_iPlayer < 0 || pa.pa_iPlayer >= gs_aspPlayers.Count()) return;
  CSessionPlayer &sp = gs_aspPlayers[pa.pa_iPlayer];
  const SGridStep gs = mlvGridStep(pa.pa_adActionDirection);
  const INDEX iX = sp.sp_iPlayerX;
  const INDEX iY = sp.sp_iPlayerY;
  const auto Cell = [&](INDEX iCX, INDEX iCY) { return iCX + iCY * pld->ld_ctColumns; };
  switch (pa.pa_atActionType) {
  case PAT_WALK:
    if (!IsInGrid(iX + gs.gs_iDX, iY + gs.gs_iDY)) return;
    break;
  case PAT_PUSH: {
    const INDEX iFX = iX + gs.gs_iDX, iFY = iY + gs.gs_iDY;
    const INDEX iTX = iFX + gs.gs_iDX, iTY = iFY + gs.gs_iDY;
    if (!IsInGrid(iFX, iFY) || !IsInGrid(iTX, iTY)) return;
    MoveElement(gs_aleDynamicElements[Cell(iFX, iFY)], gs_aleDynamicElements[Cell(iTX, iTY)]);
    break;
  }
  case PAT_PULL: {
    const INDEX iFX = iX - gs.gs_iDX, iFY = iY - gs.gs_iDY;
    if (!IsInGrid(iFX, iFY) || !IsInGrid(iX + gs.gs_iDX, iY + gs.gs_iDY)) return;
    MoveElement(gs_aleDynamicElements[Cell(iFX, iFY)], gs_aleDynamicElements[Cell(iX, iY)]);
    break;
  }
  case PAT_EDIT_SET_ELEMENT: {
    if (!IsInGrid(pa.pa_iEditCursorX, pa.pa_iEditCursorY)) return;
    const INDEX iCell = Cell(pa.pa_iEditCursorX, pa.pa_iEditCursorY);
    CLevelElement &leStatic = gs_aleStaticElements[iCell];
    CLevelElement &leDynamic = gs_aleDynamicElements[iCell];
    mlvDeleteAspect(leStatic.le_pmrRenderable);
    mlvDeleteAspect(leDynamic.le_pmrRenderable);
    leStatic.le_letType = KnownType(pa.pa_letNewStaticElement);
    leDynamic.le_letType = KnownType(pa.pa_letNewDynamicElement);
    pld->ld_aleStaticElements[iCell] = leStatic.le_letType;
    pld->ld_aleDynamicElements[iCell] = leDynamic.le_letType;
    gs_ss.ss_plpLevelPack.Get()->rs_uqChangeCounter++;
    // An edited level has no valid solution.
    pld->ld_apaSolutionActions.Clear();
    break;
  }
  case PAT_NOTHING:
  case PAT_MOVE_CURSOR:
    break;
  default:
    return;
  }
  sp.sp_patDesiredAnimation = pa.pa_atActionType;
  sp.sp_paTickAction = pa;
  if (pa.pa_atActionType == PAT_WALK || pa.pa_atActionType == PAT_PUSH || pa.pa_atActionType == PAT_PULL) {
    sp.sp_iPlayerX += gs.gs_iDX;
    sp.sp_iPlayerY += gs.gs_iDY;
  }
  UpdatePlayerAnimation(sp);
}
