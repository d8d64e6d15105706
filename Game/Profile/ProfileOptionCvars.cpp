/*
 * Defines console variables for the game options kept in the profile and registers them under the
 * "profileoption" hint. That hint is what connects them with CProfileOptions2: new profiles take
 * the variables' defaults, and saving copies their present values back.
 */
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Reflection/Declare/Declare.h"

// These starting values equal the initialisers in CProfileOptions2, for example 4 for the
// crosshair and 1 for changing weapons. Change both together, or a profile made before the
// declarations ran will differ from later ones.
INDEX prj_iBloodAndGoreSkin = 0;
BOOL prj_bAllowGibs = TRUE;
BOOL prj_bSubtitles = TRUE;
BOOL prj_bVoices = TRUE;
BOOL prj_bGameOptionViewBobbing = TRUE;
BOOL prj_bGameOptionPrefer3rdPersonView = FALSE;
INDEX prj_iGameOptionWeaponModelPlacement = 0;
INDEX prj_iGameOptionAutoChangeWeapon = 1;
INDEX prj_iGameOptionCrosshair = 4;
INDEX prj_iGamepadAutoAiming = 1;
BOOL hud_bShowInfo = TRUE;
BOOL hud_bShowWeapon = TRUE;
FLOAT hud_fCustomScale = 1.0f;

// Kept in the profile, so never in the ".ini" file.
static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclHint _adhProfileOption[] = {{"profileoption", ""}};
// The crosshair carries a second hint besides the common one; without "profileoption" in this list
// too it would drop out of the sync.
static constexpr SDeclHint _adhCrosshair[] = {{"profileoption", ""}, {"version", "2"}};
// The prefix differs between variable and member: prj_bSubtitles goes with po_bSubtitles, and
// hud_bShowInfo with po_bShowInfo. The two text variables are registered here but defined
// elsewhere.
static constexpr SDeclRecord _adrProfileOptionCvars[] = {
  MD_GLOBAL(prj_iBloodAndGoreSkin, "INDEX").Alias("Blood and gore skin").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_bAllowGibs, "BOOL").Alias("allow gibs").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_bSubtitles, "BOOL").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_bVoices, "BOOL").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_bGameOptionViewBobbing, "BOOL").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_bGameOptionPrefer3rdPersonView, "BOOL").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_iGameOptionWeaponModelPlacement, "INDEX").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_iGameOptionAutoChangeWeapon, "INDEX").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_iGameOptionCrosshair, "INDEX").Flags(ulCvar).Hints(_adhCrosshair),
  MD_GLOBAL(prj_strGameOptionMultiplayerModel, "CString").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_strGameOptionPlayerName, "CString").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(prj_iGamepadAutoAiming, "INDEX").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(hud_bShowInfo, "BOOL").Alias("Show info").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(hud_bShowWeapon, "BOOL").Alias("Show weapon").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(hud_fCustomScale, "FLOAT").Flags(ulCvar).Hints(_adhProfileOption),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/ProfileOptionCvars", _adrProfileOptionCvars);
