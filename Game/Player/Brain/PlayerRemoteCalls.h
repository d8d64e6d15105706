#pragma once
// The one sender check of the player's client calls.

#include "Engine/Base/Types.h"

class CPlayerBrainEntity;

// Uses up the received-call mark. TRUE unless the call being carried out
// came from a client whose player is not this brain's (then a warning
// naming the function).
BOOL plrReceivedCallIsOwn(const CPlayerBrainEntity *pbr, const char *strFunction);
