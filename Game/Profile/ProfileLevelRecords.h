#pragma once
// What the menus read of the profile's level records and of the level list:
// records are found by world file name with case, as the profile stores
// them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Files/GameData/LevelList.h"

// The world whose record's Brovik flag unlocks the Frantic difficulty.
#define PRJ_FRANTIC_UNLOCK_LEVEL "Content/BrovikVimo/Levels/00_Sunlands/0_15_TheHighSpire.wld"

// The index of the profile's record of the world, -1 when none (or no
// profile).
INDEX prjFindProfileLevel(const CPlayerProfile *ppp, const char *strWorld);
// The record's reached flag; FALSE without a record. No profile trips the
// code guard.
BOOL prjIsLevelReached(const CPlayerProfile *ppp, const char *strWorld);
// A copy of the record's cooperative or single-player block; without a
// record an empty block (never played, multiplier -1). No profile trips the
// code guard and gives the empty block.
CGameTypeLevelStats prjGetProfileLevelStats(const CPlayerProfile *ppp, const char *strWorld, BOOL bCoop);
// The world of the profile's remembered level record; empty for none, an
// index out of range (code guard) or no profile.
CString prjGetProfileLastCustomLevel(const CPlayerProfile *ppp);
// The profile's stored difficulty; 0 and the code guard without a profile.
INDEX prjGetProfileDifficulty(const CPlayerProfile *ppp);
// Whether the profile finished the unlocking level on Brovik.
BOOL prjHasFranticUnlock(const CPlayerProfile *ppp);
// Copies the level list's record of the world (compared with case) under
// the list's lock, waiting for the list at most GDM_LEVEL_LIST_WAIT_MS;
// FALSE, leaving the record as it was, when there is none.
BOOL prjFindLevelInfo(const char *strWorld, SLevelInfo &li);
