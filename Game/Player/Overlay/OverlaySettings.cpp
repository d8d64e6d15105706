/*
 * Defines the two overlay switches, coordinates off and cross-hair on at start, and declares them
 * to the reflection as saved console variables under readable aliases.
 */
#include "Game/Player/Overlay/OverlaySettings.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL hud_bShowCoords = FALSE;
BOOL hud_bShowCrosshair = TRUE;

static constexpr SDeclRecord _adrOverlaySettings[] = {
  MD_GLOBAL(hud_bShowCoords, "BOOL").Alias("Show coords").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
  MD_GLOBAL(hud_bShowCrosshair, "BOOL").Alias("Show crosshair").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/OverlaySettings", _adrOverlaySettings);
