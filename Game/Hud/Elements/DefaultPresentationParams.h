#pragma once
// The records of the HUD parameter database the game ships for its bars,
// ammunition list, screen overlays and object analyser: each appender adds
// its elements' records with their defaults. The records name no textures:
// the content's writer gives them theirs.
//
//   hudAddDefaultBarsParams(phed);

#include "Engine/Base/Types.h"

class CHudElementsParamsDatabase;

// The air bar and the boss bar.
void hudAddDefaultBarsParams(CHudElementsParamsDatabase *phed);
// The ammunition list, the auto-aim marker and the blood spray.
void hudAddDefaultAmmoAndOverlaysParams(CHudElementsParamsDatabase *phed);
// The object analyser.
void hudAddDefaultAnalyzerParams(CHudElementsParamsDatabase *phed);
// The network game's player list.
void hudAddDefaultPlayerListParams(CHudElementsParamsDatabase *phed);
