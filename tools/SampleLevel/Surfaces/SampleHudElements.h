#pragma once
// The look of the sample HUD's bars, ammunition list, screen overlays,
// object analyser, player list and match notices, painted by the writer and
// given to the records of the HUD parameter database (called by
// smpDressHudDatabase).

#include "Engine/Base/Types.h"

class CHudElementsParamsDatabase;
class CResourceFile;

void smpDressHudBars(CResourceFile *prf, CHudElementsParamsDatabase *phed);
void smpDressHudAmmoAndOverlays(CResourceFile *prf, CHudElementsParamsDatabase *phed);
void smpDressHudAnalyzer(CResourceFile *prf, CHudElementsParamsDatabase *phed);
void smpDressHudPlayerList(CResourceFile *prf, CHudElementsParamsDatabase *phed);
// The time-left and frags-left notices get text effect configurations kept in
// the file; the deaths and the vote write in the gauges' font.
void smpDressHudMatch(CResourceFile *prf, CHudElementsParamsDatabase *phed);

// Where the time-left notice is centred in the 640 x 480 text space (the
// frags-left one 30 below), and its letters' colour.
#define SMP_TIME_NOTICE_X 320.0f
#define SMP_TIME_NOTICE_Y 150.0f
#define SMP_MATCH_NOTICE_COLOR 0xFFFFC020UL
