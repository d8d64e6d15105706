/*
 * Gives the menu settings their start values and declares them to reflection as console variables.
 * Other code reads the globals directly; the flags in the table decide which of them are also
 * saved.
 */
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/MenuConstants.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL men_bDetectVideoChange = FALSE;
BOOL men_bShowActiveProfile = FALSE;
BOOL men_bDontWaitForConfirmations = FALSE;
FLOAT men_fMusicVolume = 1.0f;
EGameDifficulty men_gdServerFilterDifficulty = GD_NONE;
INDEX men_iServerFilterCustomDifficulty = 2;
INDEX men_ctServerFilterPlayersMin = 0;
INDEX men_ctServerFilterPlayersMax = 16;
PIX men_pixWidgetGlowRadius = 6;
FLOAT men_fWidgetGlowStrength = 0.08f;
INDEX men_ctGlowRectsMax = 5;

namespace {

constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
// Adds saving to the console flags. The server filter settings use ulCvar alone and so are not
// marked as saved, unlike the others in the table.
constexpr ULONG ulSaved = ulCvar | MDGF_SAVED;

// An alias gives a setting a second name, as "MenuMusicVolume" for men_fMusicVolume. The type text
// has to match the type of the variable.
constexpr SDeclRecord _adrMenuSettings[] = {
  MD_GLOBAL(men_bDetectVideoChange, "BOOL").Flags(ulSaved),
  MD_GLOBAL(men_bShowActiveProfile, "BOOL").Alias("Show active profile").Flags(ulSaved),
  MD_GLOBAL(men_bDontWaitForConfirmations, "BOOL").Flags(ulSaved),
  MD_GLOBAL(men_fMusicVolume, "FLOAT").Alias("MenuMusicVolume").Flags(ulSaved),
  MD_GLOBAL(men_strServerFilterLevel, "CString").Flags(ulCvar),
  MD_GLOBAL(men_gdServerFilterDifficulty, "EGameDifficulty").Flags(ulCvar),
  MD_GLOBAL(men_iServerFilterCustomDifficulty, "INDEX").Flags(ulCvar),
  MD_GLOBAL(men_ctServerFilterPlayersMin, "INDEX").Flags(ulCvar),
  MD_GLOBAL(men_ctServerFilterPlayersMax, "INDEX").Flags(ulCvar),
  MD_GLOBAL(men_pixWidgetGlowRadius, "PIX").Flags(ulSaved),
  MD_GLOBAL(men_fWidgetGlowStrength, "FLOAT").Flags(ulSaved),
  MD_GLOBAL(men_ctGlowRectsMax, "INDEX").Flags(ulSaved),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Framework/Services/MenuSettings", _adrMenuSettings);
