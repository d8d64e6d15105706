#pragma once
// The order of the players on the score board.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CPlayerPuppetEntity;

// Fills the list with the players of the game information's slots in slot
// order. In a deathmatch they are then ordered by frags, most first, and on
// equal frags by deaths, fewest first; players equal in both keep their
// slot order. Without game information the list is empty.
void SortPlayersByScore(CStaticStackArray<CPlayerPuppetEntity *> &appupOut);
