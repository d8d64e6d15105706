#pragma once
// Rules the item kinds share: the stay options of cooperative games and the
// test bot that takes every health, armour and ammunition item.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Game/Rules/ProjectParams.h"

class CBaseItemEntity;

// TRUE while cheats are on and the automatic test bot runs.
BOOL itmTestBotTakesEverything(void);
// The item goes for everybody at the first pick: when it is marked so, or
// in a cooperative game whose option (health, armour, ammunition or weapons
// staying) is off.
BOOL itmOnlyFirstPlayerPicks(const CBaseItemEntity *pen, BOOL CDifficultyOptions::*pbStays);
// The translated text of a translation string.
CString itmTranslated(const char *strTrans);
