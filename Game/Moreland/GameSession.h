#pragma once
// One running puzzle board: the setup it was made from, the element cells
// of its level, its players and their action history. The game entity runs
// one session per setup.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Moreland/LevelPack.h"
#include "Game/Moreland/MorelandSkin.h"

class CBaseSound;
class CEntity;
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

// One entry of the action history; a new action is all zeros.
class CPlayerAction {
public:
  INDEX pa_iPlayer = 0;
  INDEX pa_atActionType = 0;
  INDEX pa_adActionDirection = 0;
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
  Time sp_tmLastActionStart = {0};
  Time sp_tmLastActionEnd = {0};
  CPlayerAction sp_paTickAction;                  // the action being shown

  CDataType *mdGetDataType(void) const;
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
  // Builds the board and the players of a level of the setup's pack;
  // nothing for -1 or a level the pack does not hold.
  void SetUpLevel(INDEX iLevel);
  // Finishes the players' running actions whose time has come.
  void Step(void);
  // Deletes what the players and cells own and empties the players and the
  // action history; the cell types and the level stay.
  void Clear(void);
};

// The shared walking sound, obtained by the first session (null until then
// or when the sound cannot be had).
CBaseSound *mlvGetWalkSound(void);
// Drops the shared walking sound.
void mlvReleaseWalkSound(void);
