#pragma once
// The look of the sample HUD's bars, ammunition list, screen overlays,
// object analyser and player list, painted by the writer and given to the
// records of the HUD parameter database (called by smpDressHudDatabase).

class CHudElementsParamsDatabase;
class CResourceFile;

void smpDressHudBars(CResourceFile *prf, CHudElementsParamsDatabase *phed);
void smpDressHudAmmoAndOverlays(CResourceFile *prf, CHudElementsParamsDatabase *phed);
void smpDressHudAnalyzer(CResourceFile *prf, CHudElementsParamsDatabase *phed);
void smpDressHudPlayerList(CResourceFile *prf, CHudElementsParamsDatabase *phed);
