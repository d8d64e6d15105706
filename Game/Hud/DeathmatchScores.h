#pragma once
// The death-match score board: a fixed table in a 640 x 480 layout stretched
// over the current draw port, with a heading row, one row per player (most
// frags first, then fewest deaths) and, once the round is over, the winner
// and the seconds to the next round. The player's HUD render draws it while
// the scores key is held or the round is over.
//
//   if (prjIsDeathmatch() && en_bRenderScores) hudRenderDeathmatchScores(this);

#include "Engine/Base/Types.h"

class CPlayerPuppetEntity;

// Draws the board on the current draw port; the row of the owner (the
// character whose HUD shows it; may be null) stands out.
void hudRenderDeathmatchScores(const CPlayerPuppetEntity *ppupOwner);
