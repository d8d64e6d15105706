#pragma once
// Cheats: console switches (cht_) and one-shot requests that the game
// information turns into effects on the first local player every step. What
// is allowed depends on the cheat level cht_bEnableCheats, and the effects
// run on the authority under its own level.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"

enum CheatLevel : INDEX {
  CHTL_NONE = 0,
  CHTL_NORMAL = 1,
  CHTL_DEVELOPER = 2,
  CHTL_DEVELOPERWITHSHORTCUTS = 3,
};

// The cheats a player has on (en_ulCheatFlags), as the HUD lists them.
enum PlayerCheatFlags : ULONG {
  PCF_GHOST = 0x01UL,
  PCF_FLY = 0x02UL,
  PCF_GOD = 0x04UL,
  PCF_INVISIBLE = 0x08UL,
  PCF_UNLIMITED_TIME_IN_PAST = 0x10UL,
  PCF_INFINITE_AMMO = 0x20UL,
  PCF_TURBO = 0x40UL,
  PCF_AUTO_AIMING = 0x80UL,
};

// The flags a normal cheat level takes away: what changes how the player
// moves or is seen. God, infinite ammunition and auto-aiming stay.
inline constexpr ULONG PCF_DEVELOPER_ONLY =
  PCF_GHOST | PCF_FLY | PCF_INVISIBLE | PCF_UNLIMITED_TIME_IN_PAST | PCF_TURBO;

// What changing the cheat level tells the player.
#define CHT_ENABLE_MESSAGE \
  "Using cheats will invalidate your score for this level and achievements won't be awarded for the remainder " \
  "of the game."

// Clears the switches and requests the cheat level does not allow. At level
// 0 god, turbo and auto-aiming keep their values: the authority filters
// their flags away.
void ResetDisallowedCheats(void);
// The flags the cheat level allows.
ULONG FilterCheatFlags(ULONG ulFlags);
// The mask of the cheat switches as they stand.
ULONG chtGetSwitchedCheatFlags(void);
// Whether a cheat's body may run here: a cheat level of at least 1 on a
// machine that is not a client.
BOOL chtRunsHere(void);
// The weapons the give-all cheat hands out (bits of weapon indices): the
// set of the first episode in its levels and in the demonstration level,
// else all fifteen.
ULONG chtGetFullWeaponSet(void);

// ---- The cheat menu ----
// Pushes the names of the world's chapters, in order, through the world
// information's script functions; a failing call is logged and ends the
// list. Nothing without a world information.
void gamGetChapterNames(CStaticStackArray<CString> &astrNames);
// Resets the world to the chapter of the index through the world
// information's script function (a client asks the server, which does it
// only in a game marked as cheating); FALSE when the call failed or there
// is no world information.
BOOL gamCheatResetLevelToChapter(INDEX iChapter);
