// Reading a session player's controls into the action it starts.

#include "Game/Moreland/GameSession.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>

namespace {

// Seconds a move, and an editor step, undo or redo, take.
constexpr FLOAT MLV_MOVE_DURATION = 0.2f;
constexpr FLOAT MLV_STEP_DURATION = 0.1f;

// What an edit writes into a cell: both layers together, so setting one element always replaces
// whatever the other layer held.
struct SCellPair {
  LevelElementType cp_letStatic;
  LevelElementType cp_letDynamic;
};

// A stored packet is the one type that fills both layers. Types without a case of their own, the
// player types among them, empty the cell just as ECT_NOTHING does.
SCellPair CellOfCursor(EditCursorType ect) {
  switch (ect) {
  case ECT_BRICK: return {LET_BRICK, LET_NOTHING};
  case ECT_STORE_PLACE: return {LET_STORE_PLACE, LET_NOTHING};
  case ECT_PACKET: return {LET_NOTHING, LET_PACKET};
  case ECT_STORED_PACKET: return {LET_STORE_PLACE, LET_PACKET};
  default: return {LET_NOTHING, LET_NOTHING};
  }
}

}  // namespace

// The order of the tests is the priority: level switch, undo, redo, then whatever the player's
// ability allows. Only the last two readers record new history entries.
FLOAT CGameSession::ReadControls(INDEX iPlayer) {
  if (GetPlayedLevel() == nullptr || iPlayer < 0 || iPlayer >= gs_aspPlayers.Count()) return 0.0f;
  const ULONG ulControls = gs_aspPlayers[iPlayer].sp_gcControlsState;
  const MorelandPlayerAbility pa = gs_aspPlayers[iPlayer].sp_spd.spd_bpaPlayerAbility;
  const INDEX ctLevels = gs_ss.ss_plpLevelPack.Get() != nullptr ? gs_ss.ss_plpLevelPack.Get()->ls_aldLevels.Count() : 0;
  // On the first level this control is passed over, and the ones below still get their turn.
  if ((ulControls & GC_PREVIOUSLEVEL) && gs_iLevel > 0) {
    // Switching clears the session's players, so nothing of iPlayer may be touched afterwards; -1
    // tells the caller so.
    SwitchLevel(gs_iLevel - 1);
    return -1.0f;
  }
  if ((ulControls & GC_NEXTLEVEL) && gs_iLevel < ctLevels - 1) {
    SwitchLevel(gs_iLevel + 1);
    return -1.0f;
  }
  // The history is shared by the session: this takes back its latest entry, even if another player
  // made it.
  if (ulControls & GC_UNDO) return Undo() ? MLV_STEP_DURATION : 0.0f;
  // A solution player advances by redoing, one entry per call, and gets 0 once the history is used
  // up.
  if ((ulControls & GC_REDO) || pa == PA_PLAY_SOLUTION) return Redo() ? MLV_STEP_DURATION : 0.0f;
  if (pa == PA_EDIT) return ReadEditorControls(iPlayer);
  return ReadMoveControls(iPlayer);
}

FLOAT CGameSession::ReadEditorControls(INDEX iPlayer) {
  CSessionPlayer &sp = gs_aspPlayers[iPlayer];
  const ULONG ulControls = sp.sp_gcControlsState;
  const CLevelData &ld = *GetPlayedLevel();
  INDEX iDX = 0;
  INDEX iDY = 0;
  // With opposite controls held, right beats left and down beats up; one horizontal and one
  // vertical control together step diagonally.
  if (ulControls & GC_LEFT) iDX = -1;
  if (ulControls & GC_RIGHT) iDX = +1;
  if (ulControls & GC_UP) iDY = -1;
  if (ulControls & GC_DOWN) iDY = +1;
  if (iDX != 0 || iDY != 0) {
    // At the edge the cursor stays put: in 10 columns, a step right from 9 gives 10, clamped to 9.
    // The step still takes its time, and cursor moves are not recorded for undo.
    sp.sp_iEditCursorX = std::clamp<INDEX>(sp.sp_iEditCursorX + iDX, 0, ld.ld_ctColumns - 1);
    sp.sp_iEditCursorY = std::clamp<INDEX>(sp.sp_iEditCursorY + iDY, 0, ld.ld_ctRows - 1);
    if (sp.sp_pmrEditCursor != nullptr) {
      const Vector3f v = CellPosition(FLOAT(sp.sp_iEditCursorX), FLOAT(sp.sp_iEditCursorY));
      sp.sp_pmrEditCursor->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
    }
    return MLV_STEP_DURATION;
  }
  if (ulControls & GC_EDITORMENU) {
    sp.sp_ectCursor = mlvCursorType(mlvCursorType(sp.sp_ectCursor) + 1);
    UpdateEditIcon(sp);
    return MLV_STEP_DURATION;
  }
  if (ulControls & GC_SETEDITELEMENT) {
    const INDEX iX = sp.sp_iEditCursorX;
    const INDEX iY = sp.sp_iEditCursorY;
    // A cursor read from a saved game may stand off the grid.
    if (!IsInGrid(iX, iY)) return 0.0f;
    const SCellPair cp = CellOfCursor(mlvCursorType(sp.sp_ectCursor));
    // Setting what is already there must not be recorded: an entry would drop the redoable ones
    // and clear the level's stored solution.
    if (StaticAt(iX, iY) == cp.cp_letStatic && DynamicAt(iX, iY) == cp.cp_letDynamic) return 0.0f;
    CPlayerAction pa;
    pa.pa_iPlayer = iPlayer;
    pa.pa_atActionType = PAT_EDIT_SET_ELEMENT;
    pa.pa_iEditCursorX = iX;
    pa.pa_iEditCursorY = iY;
    // Undo swaps the old and new types, so the old ones have to be read before RecordAction
    // changes the cell.
    pa.pa_letOldStaticElement = StaticAt(iX, iY);
    pa.pa_letOldDynamicElement = DynamicAt(iX, iY);
    pa.pa_letNewStaticElement = cp.cp_letStatic;
    pa.pa_letNewDynamicElement = cp.cp_letDynamic;
    RecordAction(pa);
    return MLV_STEP_DURATION;
  }
  return 0.0f;
}

FLOAT CGameSession::ReadMoveControls(INDEX iPlayer) {
  CSessionPlayer &sp = gs_aspPlayers[iPlayer];
  // Idle unless a move below starts, in which case ApplyAction sets the move's type before the
  // animation is updated; steps of the same type in a row therefore don't restart the walk.
  sp.sp_patDesiredAnimation = PAT_NOTHING;
  const ULONG ulControls = sp.sp_gcControlsState;
  const INDEX iX = sp.sp_iPlayerX;
  const INDEX iY = sp.sp_iPlayerY;
  const struct {
    ULONG ulControl;
    PlayerActionDirection ad;
  } adc[] = {{GC_LEFT, PAD_LEFT}, {GC_RIGHT, PAD_RIGHT}, {GC_UP, PAD_UP}, {GC_DOWN, PAD_DOWN}};
  // The first held direction that allows a move wins: with left and up held and a brick to the
  // left, the player goes up.
  for (const auto &dc : adc) {
    if (!(ulControls & dc.ulControl)) continue;
    const SGridStep gs = mlvGridStep(dc.ad);
    const INDEX iTX = iX + gs.gs_iDX;
    const INDEX iTY = iY + gs.gs_iDY;
    if (!IsInGrid(iTX, iTY)) continue;
    PlayerActionType at = PAT_NOTHING;
    if (sp.sp_spd.spd_bpaPlayerAbility == PA_PUSH) {
      if (DynamicAt(iTX, iTY) != LET_PACKET) {
        if (StaticAt(iTX, iTY) != LET_BRICK) at = PAT_WALK;
      } else {
        const INDEX iBX = iTX + gs.gs_iDX;
        const INDEX iBY = iTY + gs.gs_iDY;
        // A push needs a free cell behind the packet: from (3,2) going right, with a packet on
        // (4,2), cell (5,2) must be on the board without brick or packet.
        if (IsInGrid(iBX, iBY) && DynamicAt(iBX, iBY) != LET_PACKET && StaticAt(iBX, iBY) != LET_BRICK) at = PAT_PUSH;
      }
    } else {
      // A puller can't push, so a packet ahead blocks it like a brick.
      if (DynamicAt(iTX, iTY) == LET_PACKET || StaticAt(iTX, iTY) == LET_BRICK) continue;
      const INDEX iBX = iX - gs.gs_iDX;
      const INDEX iBY = iY - gs.gs_iDY;
      // From (3,2) going right with drag held, a packet on (2,2) follows to (3,2); without drag
      // the player walks off and leaves it.
      at = (ulControls & GC_DRAG) && IsInGrid(iBX, iBY) && DynamicAt(iBX, iBY) == LET_PACKET ? PAT_PULL : PAT_WALK;
    }
    if (at == PAT_NOTHING) continue;
    CPlayerAction pa;
    pa.pa_iPlayer = iPlayer;
    pa.pa_atActionType = at;
    pa.pa_adActionDirection = dc.ad;
    // Moves are counted as the players make them; undo and redo are not moves.
    sp.sp_ctMoves++;
    gs_ctMoves++;
    // This moves the player's cell at once, which makes iX and iY stale, so the loop must end
    // here.
    RecordAction(pa);
    return MLV_MOVE_DURATION;
  }
  return 0.0f;
}
