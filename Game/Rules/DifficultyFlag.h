#pragma once
// The running game's difficulty as a single bit, so that a rule can name
// several difficulties at once (the tourist and easy ones: flag & 6).

#include "Engine/Base/Types.h"

#define GDF_TOURIST_OR_EASY 6

// 2 casual, 4 easy, 8 normal, 16 hard, 32 brovik, 64 frantic; 0 without a
// game or for no difficulty.
ULONG GetDifficultyFlag(void);
// Whether the running game is on the tourist or the easy difficulty.
inline BOOL gamIsTouristOrEasy(void) { return (GetDifficultyFlag() & GDF_TOURIST_OR_EASY) != 0; }
