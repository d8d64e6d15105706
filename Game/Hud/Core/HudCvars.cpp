/*
 * Defines two console variables, FALSE and 0 until something sets them, and declares both to the
 * reflection with one shared set of flags, saving included.
 */
#include "Game/Hud/Core/HudCvars.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL hud_bShowPing = FALSE;
INDEX hud_iShowBandwidth = 0;

static constexpr ULONG ulSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
static constexpr SDeclRecord _adrHudCvars[] = {
  MD_GLOBAL(hud_bShowPing, "BOOL").Alias("Show ping").Flags(ulSavedCvar),
  MD_GLOBAL(hud_iShowBandwidth, "INDEX").Alias("Show bandwidth").Flags(ulSavedCvar),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Core/HudCvars", _adrHudCvars);
