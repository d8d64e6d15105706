#pragma once
// The rules entities of the current world: the world information, the
// game information it reaches and the voting information.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"

#include "Game/Rules/Voting/VotingInfoEntity.h"

class CEntity;

// The macro side of a chapter reset: the macros of the entities of the
// chapters being reset stop running before those entities go down, and
// after the chapter's entities booted every macro entity among them runs
// one pass at once, so its macros start in the reset itself. Other entities
// are passed over.
void wieDisableMacrosOf(const CDynamicContainer<CEntity> &cenEntities);
void wieExecuteMacrosOf(const CDynamicContainer<CEntity> &cenEntities);

// The current world's world-info entity (its wo_penWorldInfo, when that is
// one), else the one set below (null: none).
CWorldInfoEntity *wldGetWorldInfo(void);
void wldSetWorldInfo(CWorldInfoEntity *pwie);
// The current world's world-info entity of whatever class (the renderables
// it owns stay out of the visibility domain); null without a world or one.
CEntity *wldGetWorldInfoEntity(void);
// Sets the current world's wo_penWorldInfo (null: none).
void wldSetWorldInfoEntity(CEntity *pen);
// Through the current world information; null when missing.
CGameInfoEntity *wldGetGameInfo(void);
CVotingInfoEntity *wldGetVotingInfo(void);
BOOL IsVoteInProgress(void);
// The vote of the local player (or of the local game's player).
void jorrVoteYes(void);
void jorrVoteNo(void);
// Allows the vote type again: removes every occurrence of it from
// prj_strDisabledVoteTypes (items separated by ";", case ignored). An empty
// type changes nothing.
void jorrVoteEnable(const CString &strVoteType);
