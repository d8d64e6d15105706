/*
 * Describes the profile's classes to the reflection system, fills new profiles with default
 * options and tracks which profile is in use. The tables come first and are registered as one
 * block; the constructors of the two option records then look their own types up by name to copy
 * in the defaults of the hinted console variables. Two static pointers hold the state: the current
 * profile and the temporary one, which stands in while no current one is set.
 * prjStartPlayerProfiles must run before prjGetPlayerProfile can count on a profile, and
 * prjStopPlayerProfiles takes the temporary one away again.
 */
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileSignIn.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

// The alias numbers don't follow the order of the rows: the crosshair has 37 between 14 and 16. No
// number occurs twice in this table, so a new member needs an unused one.
static constexpr SDeclMember _admOptions2[] = {
  MD_MEMBER(CProfileOptions2, po_iBloodAndGoreSkin, "INDEX").Alias("1"),
  MD_MEMBER(CProfileOptions2, po_bAllowGibs, "BOOL").Alias("5"),
  MD_MEMBER(CProfileOptions2, po_bSubtitles, "BOOL").Alias("3"),
  MD_MEMBER(CProfileOptions2, po_bVoices, "BOOL").Alias("4"),
  MD_MEMBER(CProfileOptions2, po_bGameOptionViewBobbing, "BOOL").Alias("11"),
  MD_MEMBER(CProfileOptions2, po_bGameOptionPrefer3rdPersonView, "BOOL").Alias("12"),
  MD_MEMBER(CProfileOptions2, po_iGameOptionWeaponModelPlacement, "INDEX").Alias("13"),
  MD_MEMBER(CProfileOptions2, po_iGameOptionAutoChangeWeapon, "INDEX").Alias("14"),
  MD_MEMBER(CProfileOptions2, po_iGameOptionCrosshair, "INDEX").Alias("37"),
  MD_MEMBER(CProfileOptions2, po_strGameOptionMultiplayerModel, "CString").Alias("16"),
  MD_MEMBER(CProfileOptions2, po_strGameOptionPlayerName, "CString").Alias("17"),
  MD_MEMBER(CProfileOptions2, po_iOrvantaInvoke, "INDEX").Alias("18"),
  MD_MEMBER(CProfileOptions2, po_bMustConfirmQuickLoad, "BOOL").Alias("19"),
  MD_MEMBER(CProfileOptions2, po_ctMaxQuickSaves, "INDEX").Alias("20"),
  MD_MEMBER(CProfileOptions2, po_iGamepadStickLayout, "INDEX").Alias("30"),
  MD_MEMBER(CProfileOptions2, po_iGamepadButtonLayout, "INDEX").Alias("31"),
  MD_MEMBER(CProfileOptions2, po_bGamepadInvertLook, "BOOL").Alias("32"),
  MD_MEMBER(CProfileOptions2, po_fGamepadLookSensitivity, "FLOAT").Alias("38"),
  MD_MEMBER(CProfileOptions2, po_fGamepadVibrationStrength, "FLOAT").Alias("34"),
  MD_MEMBER(CProfileOptions2, po_bGamepadAutoCenterView, "BOOL").Alias("35"),
  MD_MEMBER(CProfileOptions2, po_bGamepadPitchSnapping, "BOOL").Alias("39"),
  MD_MEMBER(CProfileOptions2, po_iGamepadAutoAiming, "INDEX").Alias("36"),
  MD_MEMBER(CProfileOptions2, po_bGamepadEnableCrouch, "BOOL").Alias("40"),
  MD_MEMBER(CProfileOptions2, po_bLookAcceleration, "BOOL").Alias("41"),
  MD_MEMBER(CProfileOptions2, po_bInvertMouseY, "BOOL").Alias("51"),
  MD_MEMBER(CProfileOptions2, po_bMouseSmoothing, "BOOL").Alias("52"),
  MD_MEMBER(CProfileOptions2, po_fMouseSensitivity, "FLOAT").Alias("53"),
  MD_MEMBER(CProfileOptions2, po_bMouseAcceleration, "BOOL").Alias("54"),
  MD_MEMBER(CProfileOptions2, po_bFreeLook, "BOOL").Alias("55"),
  MD_MEMBER(CProfileOptions2, po_bShowInfo, "BOOL").Alias("60"),
  MD_MEMBER(CProfileOptions2, po_bShowWeapon, "BOOL").Alias("61"),
  MD_MEMBER(CProfileOptions2, po_bShowTime, "BOOL").Alias("62"),
  MD_MEMBER(CProfileOptions2, po_fCustomScale, "FLOAT").Alias("63"),
};
static constexpr SDeclMember _admSystemOptions2[] = {
  MD_MEMBER(CProfileSystemOptions2, pso_fBrightness, "FLOAT").Alias("1"),
  MD_MEMBER(CProfileSystemOptions2, pso_fContrast, "FLOAT").Alias("2"),
  MD_MEMBER(CProfileSystemOptions2, pso_fSaturation, "FLOAT").Alias("5"),
  MD_MEMBER(CProfileSystemOptions2, pso_fGammaCorrection, "FLOAT").Alias("4"),
  MD_MEMBER(CProfileSystemOptions2, pso_fSafeAreaX, "FLOAT").Alias("8"),
  MD_MEMBER(CProfileSystemOptions2, pso_fSafeAreaY, "FLOAT").Alias("9"),
  MD_MEMBER(CProfileSystemOptions2, pso_fMasterVolume, "FLOAT").Alias("30"),
  MD_MEMBER(CProfileSystemOptions2, pso_fEffectsVolume, "FLOAT").Alias("31"),
  MD_MEMBER(CProfileSystemOptions2, pso_fMusicVolume, "FLOAT").Alias("32"),
};
// A new profile starts with mouse look and Orvanta messages set, 0x01 | 0x20 = 0x21. The bits 0x04
// to 0x10 have no name here.
static constexpr SDeclEnumEntry _adeeProfileOptionFlags[] = {
  {POF_MOUSE_LOOK, "POF_MOUSE_LOOK", "Mouse look"},
  {POF_MOUSE_INVERT_LOOK, "POF_MOUSE_INVERT_LOOK", "Invert mouse look"},
  {POF_ORVANTA_MESSAGES, "POF_ORVANTA_MESSAGES", "Orvanta messages"},
  {POF_PICK_ONLY_NEEDED_ITEMS, "POF_PICK_ONLY_NEEDED_ITEMS", "Pick only needed items"},
};
// MDF_OWNS agrees with the destructor of CProfileOptions, which deletes the map.
// pop_fMouseSensitivity (0.3 at first) is a separate value from po_fMouseSensitivity of
// CProfileOptions2 (1.0 at first).
static constexpr SDeclMember _admOptions[] = {
  MD_MEMBER(CProfileOptions, pop_fMouseSensitivity, "FLOAT").Alias("1"),
  MD_MEMBER(CProfileOptions, po_ulFlags, "ProfileOptionFlags").Alias("2"),
  MD_MEMBER(CProfileOptions, po_pibBindings, "CInputBindings*").Alias("6").Flags(MDF_OWNS),
};
// Several difficulties can be set in one value: 0x28 is Normal (0x08) and Brovik (0x20). These are
// masks, not the difficulty numbers kept in gtls_gdDifficulty.
static constexpr SDeclEnumEntry _adeeDifficultyFlags[] = {
  {GDF_NONE, "GDF_NONE", ""},
  {GDF_CASUAL, "GDF_CASUAL", "Casual"}, {GDF_EASY, "GDF_EASY", "Easy"},       {GDF_NORMAL, "GDF_NORMAL", "Normal"},
  {GDF_HARD, "GDF_HARD", "Hard"},       {GDF_BROVIK, "GDF_BROVIK", "Brovik"}, {GDF_FRANTIC, "GDF_FRANTIC", "Frantic"},
};
static constexpr SDeclEnumEntry _adeeProfileLevelStatsFlags[] = {{PLSF_UNLOCKED, "PLSF_UNLOCKED", "Unlocked"}};
static constexpr SDeclEnumEntry _adeeGameTypeLevelFlags[] = {
  {GTLF_WRITTENTOLEADERBOARDS, "GTLF_WRITTENTOLEADERBOARDS", "Written to leaderboards"},
};
// In spite of the shared prefix these bits belong to pp_ulFlags. GTLF_SP_WRITTENTOLEADERBOARDS and
// GTLF_WRITTENTOLEADERBOARDS are both 0x01, so testing the wrong field compiles and misleads.
static constexpr SDeclEnumEntry _adeePlayerProfileFlags[] = {
  {GTLF_SP_WRITTENTOLEADERBOARDS, "GTLF_SP_WRITTENTOLEADERBOARDS", "Single player written to leaderboards"},
  {GTLF_COOP_WRITTENTOLEADERBOARDS, "GTLF_COOP_WRITTENTOLEADERBOARDS", "Cooperative written to leaderboards"},
  {GTLF_RESERVED, "GTLF_RESERVED", "Reserved"},
};
// gtls_iWriteHandle has no row, because a write handle means something only while the game runs.
// The difficulty is an INDEX in the class but is described by its enum type.
static constexpr SDeclMember _admGameTypeLevelStats[] = {
  MD_MEMBER(CGameTypeLevelStats, gtls_uqScore, "CSyncedSQUAD"),
  MD_MEMBER(CGameTypeLevelStats, gtls_ulEnemiesKIA, "ULONG"),
  MD_MEMBER(CGameTypeLevelStats, gtls_ulEnemiesMAX, "ULONG"),
  MD_MEMBER(CGameTypeLevelStats, gtls_ulSecretsFound, "ULONG"),
  MD_MEMBER(CGameTypeLevelStats, gtls_ulSecretsMAX, "ULONG"),
  MD_MEMBER(CGameTypeLevelStats, gtls_slPlayTime, "SLONG"),
  MD_MEMBER(CGameTypeLevelStats, gtls_gdDifficulty, "EGameDifficulty"),
  MD_MEMBER(CGameTypeLevelStats, gtls_ulScoreMultiplier, "ULONG"),
  MD_MEMBER(CGameTypeLevelStats, gtls_ulFlags, "GameTypeLevelFlags"),
};
// Both blocks have the same type, so only the member name and the alias, 13 or 14, tell
// single-player from cooperative.
static constexpr SDeclMember _admProfileLevelStats[] = {
  MD_MEMBER(CProfileLevelStats, pls_strLevelPath, "CString").Alias("1"),
  MD_MEMBER(CProfileLevelStats, pls_gtlsSingle, "CGameTypeLevelStats").Alias("13"),
  MD_MEMBER(CProfileLevelStats, pls_gtlsCoop, "CGameTypeLevelStats").Alias("14"),
  MD_MEMBER(CProfileLevelStats, pls_ulDifficultyFlags, "EGameDifficultyFlags").Alias("10"),
  MD_MEMBER(CProfileLevelStats, pls_ulLevelStatsFlags, "ProfileLevelStatsFlags").Alias("11"),
};
// The name and the two total write handles are left out and keep what the constructor or the
// running game gives them. The level array names its type by index: the 0 is the number of the
// array type in _adrProfile.
static constexpr SDeclMember _admProfile[] = {
  MD_MEMBER(CPlayerProfile, pp_iLastLevel, "INDEX").Alias("1"),
  MD_MEMBER(CPlayerProfile, pp_gdDifficulty, "EGameDifficulty").Alias("2"),
  MD_MEMBER(CPlayerProfile, po_poOptions, "CProfileOptions").Alias("3"),
  MD_MEMBER(CPlayerProfile, pp_poOptions2, "CProfileOptions2").Alias("5"),
  MD_MEMBER(CPlayerProfile, pp_psoSystemOptions, "CProfileSystemOptions2").Alias("6"),
  MD_MEMBER(CPlayerProfile, pp_aplsLevelsStats, mdByIndex(0)).Alias("4"),
  MD_MEMBER(CPlayerProfile, pp_ulFlags, "PlayerProfileFlags").Alias("7"),
};
// The array type has number 0 and also stands first; keep it in step with mdByIndex(0) in
// _admProfile. The struct names are also lookup keys for SyncDefaults and for saving, so a rename
// must be made there too.
static constexpr SDeclRecord _adrProfile[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CProfileLevelStats>", "CProfileLevelStats"),
  mdPointerType(1, "CInputBindings*", "CInputBindings"),
  mdValueFieldType("ProfileOptionFlags", TRUE, _adeeProfileOptionFlags),
  mdValueFieldType("EGameDifficultyFlags", TRUE, _adeeDifficultyFlags),
  mdValueFieldType("ProfileLevelStatsFlags", TRUE, _adeeProfileLevelStatsFlags),
  mdValueFieldType("GameTypeLevelFlags", TRUE, _adeeGameTypeLevelFlags),
  mdValueFieldType("PlayerProfileFlags", TRUE, _adeePlayerProfileFlags),
  mdStruct<CGameTypeLevelStats>("CGameTypeLevelStats").Format(10).Members(_admGameTypeLevelStats),
  mdStruct<CProfileLevelStats>("CProfileLevelStats").Format(3).Members(_admProfileLevelStats),
  mdStruct<CProfileOptions2>("CProfileOptions2").Members(_admOptions2),
  mdStruct<CProfileSystemOptions2>("CProfileSystemOptions2").Members(_admSystemOptions2),
  mdStruct<CProfileOptions>("CProfileOptions").Members(_admOptions),
  mdStruct<CPlayerProfile>("CPlayerProfile").Format(7).Members(_admProfile),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PlayerProfile", _adrProfile);

// Defined here since the header only forward-declares CInputBindings, and deleting an incomplete
// type would not run its destructor properly. A profile without a map holds null, which delete
// accepts.
CProfileOptions::~CProfileOptions() { delete po_pibBindings; }

// Before the project's declarations ran the records keep their built-in
// zeros: there are no hinted variables to take defaults from yet.
static void SyncDefaults(const char *strType, void *pvRecord, const char *strHint) {
  // A misspelt type name looks just like a call made too early: the lookup gives null and the
  // record silently keeps its built-in values.
  CDataType *pdt = mdFindDataTypeByName(strType);
  // This copies the variables' defaults, not their present values; StoreProfileOptions uses
  // CVAR_SYNC_TOSTRUCT for those.
  if (pdt != nullptr) cvarSyncHintedCvars(pdt, pvRecord, strHint, CVAR_SYNC_DEFAULTTOSTRUCT);
}

CProfileOptions2::CProfileOptions2() {
  // The texts are emptied before the sync; done after it, this would wipe the defaults just copied
  // in.
  po_strGameOptionMultiplayerModel = "";
  po_strGameOptionPlayerName = "";
  SyncDefaults("CProfileOptions2", this, CVAR_HINT_PROFILEOPTION);
}

CProfileSystemOptions2::CProfileSystemOptions2() {
  SyncDefaults("CProfileSystemOptions2", this, CVAR_HINT_SYSTEMOPTION);
}

// Level records are appended one at a time, hence the step of 16. The options have their defaults
// by now, but the binding map is still null until prjSetupNewProfileBindings or a load supplies
// one.
CPlayerProfile::CPlayerProfile() { pp_aplsLevelsStats.SetAllocationStep(16); }

// May point to the same object as prj_pppTemporary, so the two must not both be destroyed.
static CPlayerProfile *prj_pppCurrent = nullptr;
static CPlayerProfile *prj_pppTemporary = nullptr;

CPlayerProfile *prjGetPlayerProfile(void) { return prj_pppCurrent != nullptr ? prj_pppCurrent : prj_pppTemporary; }

// Decided by the name and not by comparing with prj_pppTemporary. Null gives FALSE, so a caller
// that needs a profile must test for null itself.
BOOL prjIsTemporaryProfile(const CPlayerProfile *ppp) {
  return ppp != nullptr && ppp->pp_strName == PRJ_TEMPORARY_PROFILE_NAME;
}
// The profile that was current is not deleted; whoever replaces it has to see to it. Null is
// allowed and brings the temporary profile back into use.
void prjSetPlayerProfile(CPlayerProfile *ppp) { prj_pppCurrent = ppp; }

CPlayerProfile *prjGetTemporaryProfile(void) { return prj_pppTemporary; }

void prjStartPlayerProfiles(void) {
  // Runs before the temporary profile is made, whose constructors read the hinted variables.
  cvarCheckHints();
  if (prj_pppTemporary == nullptr) {
    prj_pppTemporary = prjNewPlayerProfile(PRJ_TEMPORARY_PROFILE_NAME);
  }
  // A profile made current earlier stays so.
  if (prj_pppCurrent == nullptr) prj_pppCurrent = prj_pppTemporary;
}

void prjStopPlayerProfiles(void) {
  // Signing out comes first, while the temporary profile still exists.
  prjSignOut();
  // Cleared before the deletion, or prjGetPlayerProfile would go on returning a deleted profile.
  if (prj_pppCurrent == prj_pppTemporary) prj_pppCurrent = nullptr;
  prjDestroyProfile(prj_pppTemporary);
  // With null here a later start makes a new temporary profile.
  prj_pppTemporary = nullptr;
}
