#pragma once
// What a peer's player name may be before a puppet takes it (its model
// path must pass filIsContentPath).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Player names are cut to this many characters.
#define PLR_MAX_PLAYER_NAME 64

// The name cut to PLR_MAX_PLAYER_NAME characters (a character of several
// bytes is never split).
CString plrCutPlayerName(const CString &strName);
