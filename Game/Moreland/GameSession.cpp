/*
 * Runs one session of a grid puzzle on a level taken from a pack. Initialize picks the level and
 * builds a board of two layers of cells, static and dynamic, with the players on it; Start notes
 * the time; Step shows running actions and reads the controls for new ones; Clear takes the built
 * objects down. GetPlayedLevel is the gate between them: it compares the board with the level's
 * data, and when it gives null, Step does nothing and the cell queries answer with defaults. The
 * tables at the end declare the types for reflection.
 */
#include "Game/Moreland/GameSession.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"

// These getters look up the types declared at the end of the file, so a class needs both its
// getter here and its record there.
CDataType *CSessionPlayerDescription::mdGetDataType(void) const { return mdTypeOf<CSessionPlayerDescription>(); }
CDataType *CSessionSetup::mdGetDataType(void) const { return mdTypeOf<CSessionSetup>(); }
CDataType *CPlayerAction::mdGetDataType(void) const { return mdTypeOf<CPlayerAction>(); }
CDataType *CSessionPlayer::mdGetDataType(void) const { return mdTypeOf<CSessionPlayer>(); }
CDataType *CGameSession::mdGetDataType(void) const { return mdTypeOf<CGameSession>(); }

namespace {

// The walk sound is shared by the sessions. The pointer is allocated on first use and not deleted,
// so no destructor of it runs at program exit; mlvReleaseWalkSound is what lets the sound go.
Ptr<CResource> &WalkSound(void) {
  static Ptr<CResource> *ppres = new Ptr<CResource>;
  return *ppres;
}

}  // namespace

// Null before the first Initialize and after a release, and also when the resource held is not a
// CBaseSound.
CBaseSound *mlvGetWalkSound(void) { return dynamic_cast<CBaseSound *>(WalkSound().Get()); }
void mlvReleaseWalkSound(void) { WalkSound() = nullptr; }

// Brings the level number into the pack's range: in a pack of 5 levels, 7 becomes 4 and -3 becomes
// 0. Without a pack or with an empty one it becomes -1, which SetUpLevel and GetPlayedLevel take
// as no level.
void CSessionSetup::ClampLevel(void) {
  const INDEX ctLevels = ss_plpLevelPack.Get() != nullptr ? ss_plpLevelPack.Get()->ls_aldLevels.Count() : 0;
  if (ctLevels == 0) {
    ss_iLevel = -1;
    return;
  }
  if (ss_iLevel < 0) ss_iLevel = 0;
  if (ss_iLevel > ctLevels - 1) ss_iLevel = ctLevels - 1;
}

CGameSession::CGameSession() {
  gs_aleStaticElements.SetAllocationStep(16);
  gs_aleDynamicElements.SetAllocationStep(16);
  gs_aspPlayers.SetAllocationStep(16);
  gs_apaActions.SetAllocationStep(16);
}

void CGameSession::Initialize(CEntity *penOwner, CSessionSetup &ss) {
  // Obtained only when none is held, so a second session reuses it and the first one after a
  // release gets it again.
  if (WalkSound().Get() == nullptr) {
    resObtainResource(WalkSound(), mdTypeOf<CBaseSound>(), 1, FALSE, TRUE, 3, MLV_WALK_SOUND, "");
  }
  gs_penOwner = penOwner;
  // The copy is taken before the clamp, which works on the caller's setup: gs_ss keeps the level
  // number as asked for, while gs_iLevel receives the clamped one.
  gs_ss = ss;
  if (gs_ss.ss_plpLevelPack.Get() == nullptr) return;
  ss.ClampLevel();
  SetUpLevel(ss.ss_iLevel);
}

void CGameSession::Start(void) {
  // A level that was refused is not started.
  if (gs_ss.ss_plpLevelPack.Get() != nullptr && gs_iLevel >= 0 && GetPlayedLevel() == nullptr) return;
  gs_tmSessionStart = prjGetCurrentTime();
  gs_ctMoves = 0;
  conInfo("Started level %1\n", gs_iLevel);
}

// The level's data, but only while the board matches it. A refused level leaves both layers empty,
// so their count of 0 differs from the cell count and the result is null; callers need no flag of
// their own for a refusal.
CLevelData *CGameSession::GetPlayedLevel(void) const {
  CLevelPack *plp = gs_ss.ss_plpLevelPack.Get();
  if (plp == nullptr || gs_iLevel < 0 || gs_iLevel >= plp->ls_aldLevels.Count()) return nullptr;
  CLevelData &ld = plp->ls_aldLevels[gs_iLevel];
  if (ld.ld_ctColumns <= 0 || ld.ld_ctRows <= 0) return nullptr;
  // Multiplied as SQUAD so that large sizes do not wrap before the comparison: in 32 bits 65536 x
  // 65536 would give 0 and match an empty array.
  const SQUAD sqCells = SQUAD(ld.ld_ctColumns) * SQUAD(ld.ld_ctRows);
  // The board and the level must be of one size, or a cell would be read
  // outside one of them.
  if (sqCells != gs_aleStaticElements.Count() || sqCells != gs_aleDynamicElements.Count() ||
      sqCells != ld.ld_aleStaticElements.Count() || sqCells != ld.ld_aleDynamicElements.Count()) {
    return nullptr;
  }
  return &ld;
}

// False for any cell while no level is played, so a true result also means that GetPlayedLevel is
// not null; StaticAt and DynamicAt rely on this when they use its column count.
BOOL CGameSession::IsInGrid(INDEX iX, INDEX iY) const {
  const CLevelData *pld = GetPlayedLevel();
  return pld != nullptr && iX >= 0 && iX < pld->ld_ctColumns && iY >= 0 && iY < pld->ld_ctRows;
}

LevelElementType CGameSession::StaticAt(INDEX iX, INDEX iY) const {
  // Beyond the edge counts as wall, and DynamicAt finds nothing there, so a caller may ask about a
  // neighbour cell without testing the border first.
  if (!IsInGrid(iX, iY)) return LET_BRICK;
  return gs_aleStaticElements[iX + iY * GetPlayedLevel()->ld_ctColumns].le_letType;
}

LevelElementType CGameSession::DynamicAt(INDEX iX, INDEX iY) const {
  if (!IsInGrid(iX, iY)) return LET_NOTHING;
  return gs_aleDynamicElements[iX + iY * GetPlayedLevel()->ld_ctColumns].le_letType;
}

Vector3f CGameSession::CellPosition(FLOAT fX, FLOAT fY) const {
  // Sessions lie 128 cells apart along x.
  const FLOAT s = gs_fElementStretch;
  // Takes fractions, for places between two cells. With a stretch of 2, cell (3, 1) of session 1
  // lies at x = 1 * 2 * 128 + 3 * 2 = 262 and z = 2. Column 128 of one session would fall on
  // column 0 of the next.
  return Vector3f(FLOAT(gs_iSession) * s * 128.0f + fX * s, 0.0f, fY * s);
}

// Stored data may hold a number that is no cursor type; mlvCursorType maps it to one, and the
// repair is reported only if the value changed.
void CSessionPlayer::mdPostRead(void) {
  const EditCursorType ect = mlvCursorType(sp_ectCursor);
  if (ect != sp_ectCursor) gmReportValueRepair("CSessionPlayer", "sp_ectCursor", "its remainder of 9");
  sp_ectCursor = ect;
}

void CGameSession::mdPostRead(void) {
  CLevelPack *plp = gs_ss.ss_plpLevelPack.Get();
  // With no levels there is no range to repair to; the number stays as read and GetPlayedLevel
  // rejects it.
  if (plp == nullptr || plp->ls_aldLevels.Count() == 0) return;
  // The replacement is the nearer end, as in ClampLevel: with 5 levels, 9 gives 4 and -2 gives 0.
  gs_iLevel = gmSafeEnum(gs_iLevel, 0, plp->ls_aldLevels.Count() - 1, gs_iLevel < 0 ? 0 : plp->ls_aldLevels.Count() - 1,
                         "CGameSession", "gs_iLevel");
}

// Builds the board, or refuses the level and leaves both layers empty. The tests come before the
// first cell or player is made, so a refusal has nothing to take back. Players are added to those
// already present and the old renderables are not deleted here, so a session that had a board
// needs Clear first.
void CGameSession::SetUpLevel(INDEX iLevel) {
  gs_iLevel = iLevel;
  CLevelPack *plp = gs_ss.ss_plpLevelPack.Get();
  if (iLevel < 0 || plp == nullptr || iLevel >= plp->ls_aldLevels.Count()) return;
  const CLevelData &ld = plp->ls_aldLevels[iLevel];
  // A board of pullers plays the level backwards: packets start on the
  // store places and go back to where the packets were.
  BOOL bReversed = TRUE;
  // One player who does not pull is enough for the normal direction. A setup without players keeps
  // TRUE.
  for (INDEX i = 0; i < gs_ss.ss_apldPlayers.Count(); i++) {
    if (gs_ss.ss_apldPlayers[i].spd_bpaPlayerAbility != PA_PULL) bReversed = FALSE;
  }
  gs_aleStaticElements.Clear();
  gs_aleDynamicElements.Clear();
  // A pack is content: a level whose cells do not fill its grid gets no board.
  const SQUAD sqCells = SQUAD(ld.ld_ctColumns) * SQUAD(ld.ld_ctRows);
  if (ld.ld_ctColumns <= 0 || ld.ld_ctRows <= 0 || sqCells != ld.ld_aleStaticElements.Count() ||
      sqCells != ld.ld_aleDynamicElements.Count()) {
    conError("Level %1 of the level pack has no grid of %2 x %3 cells\n", iLevel, ld.ld_ctColumns, ld.ld_ctRows);
    return;
  }
  // A start off the grid would put the player outside the board.
  for (INDEX i = 0; i < ld.ld_apslPlayerStartLocation.Count() && i < gs_ss.ss_apldPlayers.Count(); i++) {
    // Only starts that a player will use are tested: with two players, a third start off the grid
    // does not refuse the level.
    const CPlayerStartLocation &psl = ld.ld_apslPlayerStartLocation[i];
    if (psl.psl_iPlayerStartX < 0 || psl.psl_iPlayerStartX >= ld.ld_ctColumns || psl.psl_iPlayerStartY < 0 ||
        psl.psl_iPlayerStartY >= ld.ld_ctRows) {
      conError("Level %1 of the level pack starts player %2 outside its grid\n", iLevel, i);
      return;
    }
  }
  for (INDEX i = 0; i < INDEX(sqCells); i++) {
    CLevelElement &leStatic = gs_aleStaticElements.Push();
    CLevelElement &leDynamic = gs_aleDynamicElements.Push();
    leStatic.le_pmrRenderable = nullptr;
    leDynamic.le_pmrRenderable = nullptr;
    leStatic.le_letType = ld.ld_aleStaticElements[i];
    leDynamic.le_letType = ld.ld_aleDynamicElements[i];
    // A row with a packet and then a store place becomes a store place and then a packet. The else
    // matters: the first branch has just made the cell a store place, and a second plain test
    // would turn it straight back.
    if (bReversed) {
      if (leDynamic.le_letType == LET_PACKET) {
        leDynamic.le_letType = LET_NOTHING;
        leStatic.le_letType = LET_STORE_PLACE;
      } else if (leStatic.le_letType == LET_STORE_PLACE) {
        leStatic.le_letType = LET_NOTHING;
        leDynamic.le_letType = LET_PACKET;
      }
    }
    // Cells are stored row by row: with 5 columns, cell 7 is column 2 of row 1, and StaticAt finds
    // it again as 2 + 1 * 5.
    CreateElementRenderable(leStatic, i % ld.ld_ctColumns, i / ld.ld_ctColumns);
    CreateElementRenderable(leDynamic, i % ld.ld_ctColumns, i / ld.ld_ctColumns);
  }
  for (INDEX iPlayer = 0; iPlayer < gs_ss.ss_apldPlayers.Count(); iPlayer++) {
    CSessionPlayer &sp = gs_aspPlayers.Push();
    sp.sp_spd = gs_ss.ss_apldPlayers[iPlayer];
    // Without a start of its own a player starts in the middle.
    sp.sp_iPlayerX = ld.ld_ctColumns / 2;
    sp.sp_iPlayerY = ld.ld_ctRows / 2;
    if (iPlayer < ld.ld_apslPlayerStartLocation.Count()) {
      sp.sp_iPlayerX = ld.ld_apslPlayerStartLocation[iPlayer].psl_iPlayerStartX;
      sp.sp_iPlayerY = ld.ld_apslPlayerStartLocation[iPlayer].psl_iPlayerStartY;
    }
    if (sp.sp_spd.spd_bpaPlayerAbility == PA_EDIT) {
      sp.sp_iEditCursorX = sp.sp_iPlayerX;
      sp.sp_iEditCursorY = sp.sp_iPlayerY;
    }
    CreatePlayerAspects(sp);
    // The stored solution becomes the session's action list only if a player is there to play it.
    if (sp.sp_spd.spd_bpaPlayerAbility == PA_PLAY_SOLUTION) gs_apaActions = ld.ld_apaSolutionActions;
  }
  CreateLevelHeightmap(ld);
}

// Advances the players in order. A player is either within an action, at its end, or free to start
// one; an action that ends can be followed by a new one in the same step.
void CGameSession::Step(void) {
  if (GetPlayedLevel() == nullptr) return;
  const Time tmNow = prjGetCurrentTime();
  const Time tmStepStart = tmNow - simSecondsToTime(prjGetTimeStep());
  for (INDEX i = 0; i < gs_aspPlayers.Count(); i++) {
    CSessionPlayer &sp = gs_aspPlayers[i];
    // An action whose end has come is over in this step: were it shown
    // once more, the next step would no longer see it end within its span
    // and the level would never be found solved.
    if (tmNow > sp.sp_tmLastActionStart && tmNow < sp.sp_tmLastActionEnd) {
      // The span cannot be empty here, because now lies strictly between start and end. An action
      // from 10.0 to 10.4 seconds is shown at 0.25 when it is 10.1.
      const FLOAT fSpan = timToSeconds(sp.sp_tmLastActionEnd - sp.sp_tmLastActionStart);
      ShowAction(sp, timToSeconds(tmNow - sp.sp_tmLastActionStart) / fSpan);
      continue;
    }
    // True when the end fell within this step. With steps of 0.05 seconds and an end at 10.40, the
    // step at 10.43 began at 10.38 and finishes the action; the next one began at 10.43 and passes
    // by. The full pose is shown first, since the last fraction was below 1.
    if (tmStepStart < sp.sp_tmLastActionEnd) {
      ShowAction(sp, 1.0f);
      sp.sp_paTickAction = CPlayerAction();
      if (sp.sp_spd.spd_bpaPlayerAbility != PA_EDIT && IsSolved()) {
        // The players are gone with the level: nothing more this step.
        CompleteLevel();
        return;
      }
    }
    const FLOAT fDuration = ReadControls(i);
    // A negative duration stops the step for the remaining players too, and sp is not used after
    // it. Zero means that no action began, so the old times stay.
    if (fDuration < 0.0f) return;
    if (fDuration > 0.0f) {
      sp.sp_tmLastActionStart = tmNow;
      sp.sp_tmLastActionEnd = tmNow + simSecondsToTime(fDuration);
    }
    UpdatePlayerAnimation(sp);
  }
}

// Deletes what SetUpLevel made for the players and cells and rewinds the action list. The cell
// layers keep their entries; SetUpLevel empties them before it fills them again.
void CGameSession::Clear(void) {
  for (INDEX i = 0; i < gs_aspPlayers.Count(); i++) {
    CSessionPlayer &sp = gs_aspPlayers[i];
    // Children before their parents: a parent's subtree takes them along.
    mlvDeleteAspect(sp.sp_pssSoundSource);
    mlvDeleteAspect(sp.sp_pmrPlayer);
    mlvDeleteAspect(sp.sp_pmrEditIcon);
    mlvDeleteAspect(sp.sp_pmrEditCursor);
  }
  gs_aspPlayers.Clear();
  gs_apaActions.Clear();
  gs_iNextActionNo = 0;
  for (INDEX i = 0; i < gs_aleStaticElements.Count(); i++) {
    mlvDeleteAspect(gs_aleStaticElements[i].le_pmrRenderable);
    if (i < gs_aleDynamicElements.Count()) mlvDeleteAspect(gs_aleDynamicElements[i].le_pmrRenderable);
  }
}

namespace {

// The ability steers the code above: pullers alone reverse the level, an editor gets a cursor and
// its finished actions do not test for a solved level, and a solution player brings in the stored
// actions.
constexpr SDeclEnumEntry _adeeMorelandPlayerAbility[] = {
  {PA_PUSH, "PA_PUSH", "Push"}, {PA_PULL, "PA_PULL", "Pull"}, {PA_EDIT, "PA_EDIT", "Editor"},
  {PA_PLAY_SOLUTION, "PA_PLAY_SOLUTION", "Play solution"},
};

constexpr SDeclMember _admSessionPlayerDescription[] = {
  MD_MEMBER(CSessionPlayerDescription, spd_bpaPlayerAbility, "MorelandPlayerAbility").Alias("1")
    .Display("Player ability"),
  MD_MEMBER(CSessionPlayerDescription, spd_iController, "INDEX").Alias("2").Display("Player controller"),
};
constexpr SDeclMember _admSessionSetup[] = {
  MD_MEMBER(CSessionSetup, ss_plpLevelPack, mdByIndex(0)).Alias("1").Display("Level pack"),
  MD_MEMBER(CSessionSetup, ss_bConvertBinLevelPack, "BOOL").Alias("2").Display("Convert bin level pack"),
  MD_MEMBER(CSessionSetup, ss_iLevel, "INDEX").Alias("3").Display("Level"),
  MD_MEMBER(CSessionSetup, ss_apldPlayers, mdByIndex(1)).Alias("4").Display("Players"),
  MD_MEMBER(CSessionSetup, ss_bsSkin, mdByIndex(2)).Alias("5").Display("Skin"),
};
constexpr SDeclMember _admPlayerAction[] = {
  MD_MEMBER(CPlayerAction, pa_iPlayer, "INDEX").Alias("1").Display("Player"),
  MD_MEMBER(CPlayerAction, pa_atActionType, "PlayerActionType").Alias("2").Display("Action type"),
  MD_MEMBER(CPlayerAction, pa_adActionDirection, "PlayerActionDirection").Alias("3").Display("Action direction"),
  MD_MEMBER(CPlayerAction, pa_iEditCursorX, "INDEX").Alias("4").Display("Edit cursor X"),
  MD_MEMBER(CPlayerAction, pa_iEditCursorY, "INDEX").Alias("5").Display("Edit cursor Y"),
  MD_MEMBER(CPlayerAction, pa_letOldStaticElement, "LevelElementType").Alias("6").Display("Old static element"),
  MD_MEMBER(CPlayerAction, pa_letOldDynamicElement, "LevelElementType").Alias("7").Display("Old dynamic element"),
  MD_MEMBER(CPlayerAction, pa_letNewStaticElement, "LevelElementType").Alias("8").Display("New static element"),
  MD_MEMBER(CPlayerAction, pa_letNewDynamicElement, "LevelElementType").Alias("9").Display("New dynamic element"),
};
// The renderables and the sound source are the session's own objects,
// made again with the level: they are not reflected. The other members keep
// the ids the content project's stored sessions carry.
constexpr SDeclMember _admSessionPlayer[] = {
  MD_MEMBER(CSessionPlayer, sp_spd, "CSessionPlayerDescription").Alias("1").Display("Session player description"),
  MD_MEMBER(CSessionPlayer, sp_iPlayerX, "INDEX").Alias("2").Display("Player X"),
  MD_MEMBER(CSessionPlayer, sp_iPlayerY, "INDEX").Alias("3").Display("Player Y"),
  MD_MEMBER(CSessionPlayer, sp_ctMoves, "INDEX").Alias("4").Display("Moves"),
  MD_MEMBER(CSessionPlayer, sp_iEditCursorX, "INDEX").Alias("6").Display("Edit cursor X"),
  MD_MEMBER(CSessionPlayer, sp_iEditCursorY, "INDEX").Alias("7").Display("Edit cursor Y"),
  MD_MEMBER(CSessionPlayer, sp_ectCursor, "EditCursorType").Alias("9").Display("Cursor type"),
  MD_MEMBER(CSessionPlayer, sp_patDesiredAnimation, "PlayerActionType").Alias("10"),
  MD_MEMBER(CSessionPlayer, sp_patLastPlayedAnimation, "PlayerActionType").Alias("11"),
  MD_MEMBER(CSessionPlayer, sp_gcControlsStateLastFrame, "GameControls").Alias("12"),
  MD_MEMBER(CSessionPlayer, sp_gcControlsState, "GameControls").Alias("15"),
  MD_MEMBER(CSessionPlayer, sp_tmLastActionStart, "Time").Alias("16"),
  MD_MEMBER(CSessionPlayer, sp_tmLastActionEnd, "Time").Alias("18"),
  MD_MEMBER(CSessionPlayer, sp_paTickAction, "CPlayerAction").Alias("17").Display("Tick action"),
};
// The owner entity is not in this table, as Initialize sets it. The aliases have gaps; a new
// member needs an unused number, and an existing one must keep its own for stored sessions to
// match.
constexpr SDeclMember _admGameSession[] = {
  MD_MEMBER(CGameSession, gs_iSession, "INDEX").Alias("1").Display("Session"),
  MD_MEMBER(CGameSession, gs_iLevel, "INDEX").Alias("3").Display("Level number"),
  MD_MEMBER(CGameSession, gs_aleStaticElements, mdByIndex(3)).Alias("4").Display("Static elements"),
  MD_MEMBER(CGameSession, gs_aleDynamicElements, mdByIndex(3)).Alias("5").Display("Dynamic elements"),
  MD_MEMBER(CGameSession, gs_aspPlayers, mdByIndex(4)).Alias("6").Display("Players"),
  MD_MEMBER(CGameSession, gs_apaActions, mdByIndex(5)).Alias("7").Display("Actions"),
  MD_MEMBER(CGameSession, gs_iNextActionNo, "INDEX").Alias("8").Display("Next action no"),
  MD_MEMBER(CGameSession, gs_tmSessionStart, "Time").Alias("10"),
  MD_MEMBER(CGameSession, gs_ctMoves, "INDEX").Alias("11"),
  MD_MEMBER(CGameSession, gs_fElementStretch, "FLOAT").Alias("14"),
  MD_MEMBER(CGameSession, gs_ss, "CSessionSetup").Alias("16"),
  MD_MEMBER(CGameSession, gs_ptxLevelHightmap, mdByIndex(6)).Alias("17").Display("Level heightmap"),
  MD_MEMBER(CGameSession, gs_ptxLevelMask, mdByIndex(6)).Alias("18").Display("Level mask"),
};

// The numbers 0 to 6 are the targets of the mdByIndex calls above: 3 serves both cell layers and 6
// both the heightmap and the mask. A number changed here must change there as well.
constexpr SDeclRecord _adrGameSession[] = {
  mdSmartPointerType(0, "Ptr<CLevelPack>", "CLevelPack"),
  mdStaticStackArrayType(1, "CStaticStackArray<CSessionPlayerDescription>", "CSessionPlayerDescription"),
  mdSmartPointerType(2, "Ptr<CMorelandSkin>", "CMorelandSkin"),
  mdStaticStackArrayType(3, "CStaticStackArray<CLevelElement>", "CLevelElement"),
  mdStaticStackArrayType(4, "CStaticStackArray<CSessionPlayer>", "CSessionPlayer"),
  mdStaticStackArrayType(5, "CStaticStackArray<CPlayerAction>", "CPlayerAction"),
  mdSmartPointerType(6, "Ptr<CTexture>", "CTexture"),
  mdEnum<MorelandPlayerAbility>("MorelandPlayerAbility", _adeeMorelandPlayerAbility),
  mdStruct<CSessionPlayerDescription>("CSessionPlayerDescription").Members(_admSessionPlayerDescription),
  mdStruct<CSessionSetup>("CSessionSetup").Members(_admSessionSetup),
  mdStruct<CPlayerAction>("CPlayerAction").Members(_admPlayerAction),
  mdStruct<CSessionPlayer>("CSessionPlayer").Members(_admSessionPlayer),
  mdStruct<CGameSession>("CGameSession").Members(_admGameSession),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Moreland/GameSession", _adrGameSession);
