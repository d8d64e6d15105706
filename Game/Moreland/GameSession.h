#pragma once
// One running puzzle board: the setup it was made from, the element cells
// of its level, its players and their action history. The game entity runs
// one session per setup.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Game/Moreland/LevelPack.h"
#include "Game/Moreland/MorelandSkin.h"
#include "Game/Moreland/SessionEnums.h"

class CBaseSound;
class CEntity;
class CModelConfiguration;
class CSoundSource;
class CTexture;

enum MorelandPlayerAbility : INDEX {
  PA_PUSH = 0,
  PA_PULL = 1,
  PA_EDIT = 2,
  PA_PLAY_SOLUTION = 3,
};

// The walking sound every session shares.
#define MLV_WALK_SOUND "Content/Moreland/Sounds/Walk.wav"
// The models of every player, of the editors' cursors and of their icons.
#define MLV_PLAYER_MODEL "Content/Moreland/Models/Player/BrovikJorr/BrovikJorr.mdl"
#define MLV_EDIT_CURSOR_MODEL "Content/Moreland/Models/EditCursor/EditCursor.mdl"
#define MLV_EDIT_ICON_FOLDER "Content/Moreland/Models/EditIcons/"

// The icon an editor's cursor shows for what it sets; the players' icon for
// the player types and anything else.
const char *mlvEditIconFile(EditCursorType ect);

class CSessionPlayerDescription {
public:
  MorelandPlayerAbility spd_bpaPlayerAbility = PA_PUSH;
  INDEX spd_iController = 0;

  CDataType *mdGetDataType(void) const;
};

class CSessionSetup {
public:
  Ptr<CLevelPack> ss_plpLevelPack;
  BOOL ss_bConvertBinLevelPack = FALSE;
  INDEX ss_iLevel = 0;
  CStaticStackArray<CSessionPlayerDescription> ss_apldPlayers;
  Ptr<CMorelandSkin> ss_bsSkin;

  CSessionSetup() { ss_apldPlayers.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const;
  // Limits ss_iLevel to the pack's levels: -1 without a pack or levels.
  void ClampLevel(void);
};

// One entry of the action history; a new one belongs to no player and does
// nothing.
class CPlayerAction {
public:
  INDEX pa_iPlayer = -1;
  PlayerActionType pa_atActionType = PAT_NOTHING;
  PlayerActionDirection pa_adActionDirection = PAD_NONE;
  INDEX pa_iEditCursorX = 0;
  INDEX pa_iEditCursorY = 0;
  LevelElementType pa_letOldStaticElement = LET_NOTHING;
  LevelElementType pa_letOldDynamicElement = LET_NOTHING;
  LevelElementType pa_letNewStaticElement = LET_NOTHING;
  LevelElementType pa_letNewDynamicElement = LET_NOTHING;

  CDataType *mdGetDataType(void) const;
};

class CSessionPlayer {
public:
  CSessionPlayerDescription sp_spd;
  INDEX sp_iPlayerX = 0;
  INDEX sp_iPlayerY = 0;
  INDEX sp_ctMoves = 0;
  CModelRenderable *sp_pmrPlayer = nullptr;       // owned by the session
  CSoundSource *sp_pssSoundSource = nullptr;      // owned by the session
  INDEX sp_iEditCursorX = 10;
  INDEX sp_iEditCursorY = 8;
  CModelRenderable *sp_pmrEditCursor = nullptr;   // owned by the session
  CModelRenderable *sp_pmrEditIcon = nullptr;     // owned by the session
  EditCursorType sp_ectCursor = ECT_NOTHING;
  PlayerActionType sp_patDesiredAnimation = PAT_NOTHING;
  // Differs from every desired animation at first, so the first update plays.
  PlayerActionType sp_patLastPlayedAnimation = PAT_EDIT_SET_ELEMENT;
  ULONG sp_gcControlsStateLastFrame = 0;          // GameControls bits
  ULONG sp_gcControlsState = 0;                   // GameControls bits
  Time sp_tmLastActionStart = {0};
  Time sp_tmLastActionEnd = {0};
  CPlayerAction sp_paTickAction;                  // the action being shown

  CDataType *mdGetDataType(void) const;
  // A stored cursor type is one of the nine.
  void mdPostRead(void);
};

class CGameSession {
public:
  INDEX gs_iSession = 0;
  INDEX gs_iLevel = -1;
  CStaticStackArray<CLevelElement> gs_aleStaticElements;
  CStaticStackArray<CLevelElement> gs_aleDynamicElements;
  CStaticStackArray<CSessionPlayer> gs_aspPlayers;
  CStaticStackArray<CPlayerAction> gs_apaActions;
  INDEX gs_iNextActionNo = 0;
  Time gs_tmSessionStart = {0};
  INDEX gs_ctMoves = 0;
  FLOAT gs_fElementStretch = 1.0f;
  CEntity *gs_penOwner = nullptr;
  CSessionSetup gs_ss;
  Ptr<CTexture> gs_ptxLevelHightmap;
  Ptr<CTexture> gs_ptxLevelMask;

  CGameSession();
  CDataType *mdGetDataType(void) const;

  // Takes the owner and a copy of the setup and, with a level pack, limits
  // the given setup's level and sets that level up.
  void Initialize(CEntity *penOwner, CSessionSetup &ss);
  // The session's clock and moves start now.
  void Start(void);
  // Builds the board and the players of a level of the setup's pack, their
  // models, sounds and editor cursors, and the level heightmap; nothing for
  // -1 or a level the pack does not hold.
  void SetUpLevel(INDEX iLevel);
  // The skin's model for the element's type at the cell; none without one.
  void CreateElementRenderable(CLevelElement &le, INDEX iX, INDEX iY);
  // The player's model and sound source and, for an editor, its cursor
  // with the icon riding on it.
  void CreatePlayerAspects(CSessionPlayer &sp);
  // The editor's icon shows the model of its cursor type.
  void UpdateEditIcon(CSessionPlayer &sp);
  // One texel per cell of the level as stored, uploaded.
  void CreateLevelHeightmap(const CLevelData &ld);
  // A model renderable of the owner at the cell, stretched by the cell size
  // or not; the caller activates it.
  CModelRenderable *NewBoardModel(CModelConfiguration *pmc, INDEX iX, INDEX iY, BOOL bStretched);
  // Runs the players: shows their running actions, finishes those that
  // ended, reads the controls of the idle ones into new actions and
  // completes the level once it is solved.
  void Step(void);
  // Deletes what the players and cells own and empties the players and the
  // action history; the cell types and the level stay.
  void Clear(void);
  // A stored level number lies within the pack.
  void mdPostRead(void);

  // The level being played; null while the session has no board that
  // matches a level of its pack.
  CLevelData *GetPlayedLevel(void) const;
  BOOL IsInGrid(INDEX iX, INDEX iY) const;
  // The cells' types; outside the grid a brick and no packet.
  LevelElementType StaticAt(INDEX iX, INDEX iY) const;
  LevelElementType DynamicAt(INDEX iX, INDEX iY) const;

  // The player's controls turned into an action: its duration in seconds,
  // 0 for none, -1 when the level was switched.
  FLOAT ReadControls(INDEX iPlayer);
  // Forgets the undone entries, appends the action and applies it.
  void RecordAction(const CPlayerAction &pa);
  // Each TRUE when an entry was taken back or applied again.
  BOOL Undo(void);
  BOOL Redo(void);
  void ApplyAction(const CPlayerAction &pa);
  // Every packet on a store place, as many of each and at least one.
  BOOL IsSolved(void) const;
  // Stores the history as the level's solution and goes on to the next.
  void CompleteLevel(void);
  // Clears the session, then sets up and starts the level (kept within the
  // pack).
  void SwitchLevel(INDEX iLevel);
  // Plays the idle or the walk animation when the desired one changed.
  void UpdatePlayerAnimation(CSessionPlayer &sp);
  // Places the player's model between the cells of its shown action.
  void ShowAction(CSessionPlayer &sp, FLOAT fProgress);
  // The world position of a cell of this session.
  Vector3f CellPosition(FLOAT fX, FLOAT fY) const;
  FLOAT ReadEditorControls(INDEX iPlayer);
  FLOAT ReadMoveControls(INDEX iPlayer);
};

// Deletes an aspect the session owns (with its children) and forgets it.
template<class T> void mlvDeleteAspect(T *&pas) {
  if (pas != nullptr) pas->DeleteSubtree();
  pas = nullptr;
}

// The shared walking sound, obtained by the first session (null until then
// or when the sound cannot be had).
CBaseSound *mlvGetWalkSound(void);
// Drops the shared walking sound.
void mlvReleaseWalkSound(void);
