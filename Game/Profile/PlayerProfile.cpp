#include "Game/Profile/PlayerProfile.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

static constexpr SDeclMember _admOptions2[] = {
  MD_MEMBER(CProfileOptions2, po_iBloodAndGoreSkin, "INDEX"),
  MD_MEMBER(CProfileOptions2, po_bAllowGibs, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bSubtitles, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bVoices, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bGameOptionViewBobbing, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bGameOptionPrefer3rdPersonView, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_iGameOptionWeaponModelPlacement, "INDEX"),
  MD_MEMBER(CProfileOptions2, po_iGameOptionAutoChangeWeapon, "INDEX"),
  MD_MEMBER(CProfileOptions2, po_iGameOptionCrosshair, "INDEX"),
  MD_MEMBER(CProfileOptions2, po_strGameOptionMultiplayerModel, "CString"),
  MD_MEMBER(CProfileOptions2, po_strGameOptionPlayerName, "CString"),
  MD_MEMBER(CProfileOptions2, po_iOrvantaInvoke, "INDEX"),
  MD_MEMBER(CProfileOptions2, po_bMustConfirmQuickLoad, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_ctMaxQuickSaves, "INDEX"),
  MD_MEMBER(CProfileOptions2, po_iGamepadStickLayout, "INDEX"),
  MD_MEMBER(CProfileOptions2, po_iGamepadButtonLayout, "INDEX"),
  MD_MEMBER(CProfileOptions2, po_bGamepadInvertLook, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_fGamepadLookSensitivity, "FLOAT"),
  MD_MEMBER(CProfileOptions2, po_fGamepadVibrationStrength, "FLOAT"),
  MD_MEMBER(CProfileOptions2, po_bGamepadAutoCenterView, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bGamepadPitchSnapping, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_iGamepadAutoAiming, "INDEX"),
  MD_MEMBER(CProfileOptions2, po_bGamepadEnableCrouch, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bLookAcceleration, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bInvertMouseY, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bMouseSmoothing, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_fMouseSensitivity, "FLOAT"),
  MD_MEMBER(CProfileOptions2, po_bMouseAcceleration, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bFreeLook, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bShowInfo, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bShowWeapon, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_bShowTime, "BOOL"),
  MD_MEMBER(CProfileOptions2, po_fCustomScale, "FLOAT"),
};
static constexpr SDeclMember _admSystemOptions2[] = {
  MD_MEMBER(CProfileSystemOptions2, pso_fBrightness, "FLOAT"),
  MD_MEMBER(CProfileSystemOptions2, pso_fContrast, "FLOAT"),
  MD_MEMBER(CProfileSystemOptions2, pso_fSaturation, "FLOAT"),
  MD_MEMBER(CProfileSystemOptions2, pso_fGammaCorrection, "FLOAT"),
  MD_MEMBER(CProfileSystemOptions2, pso_fSafeAreaX, "FLOAT"),
  MD_MEMBER(CProfileSystemOptions2, pso_fSafeAreaY, "FLOAT"),
  MD_MEMBER(CProfileSystemOptions2, pso_fMasterVolume, "FLOAT"),
  MD_MEMBER(CProfileSystemOptions2, pso_fEffectsVolume, "FLOAT"),
  MD_MEMBER(CProfileSystemOptions2, pso_fMusicVolume, "FLOAT"),
};
static constexpr SDeclEnumEntry _adeeProfileOptionFlags[] = {
  {POF_MOUSE_LOOK, "POF_MOUSE_LOOK", "Mouse look"},
  {POF_MOUSE_INVERT_LOOK, "POF_MOUSE_INVERT_LOOK", "Invert mouse look"},
  {POF_ORVANTA_MESSAGES, "POF_ORVANTA_MESSAGES", "Orvanta messages"},
  {POF_PICK_ONLY_NEEDED_ITEMS, "POF_PICK_ONLY_NEEDED_ITEMS", "Pick only needed items"},
};
static constexpr SDeclMember _admOptions[] = {
  MD_MEMBER(CProfileOptions, pop_fMouseSensitivity, "FLOAT"),
  MD_MEMBER(CProfileOptions, po_ulFlags, "ProfileOptionFlags"),
  MD_MEMBER(CProfileOptions, po_pibBindings, "CInputBindings*").Flags(MDF_OWNS),
};
static constexpr SDeclEnumEntry _adeeDifficultyFlags[] = {
  {GDF_CASUAL, "GDF_CASUAL", "Casual"}, {GDF_EASY, "GDF_EASY", "Easy"},       {GDF_NORMAL, "GDF_NORMAL", "Normal"},
  {GDF_HARD, "GDF_HARD", "Hard"},       {GDF_BROVIK, "GDF_BROVIK", "Brovik"}, {GDF_FRANTIC, "GDF_FRANTIC", "Frantic"},
};
static constexpr SDeclEnumEntry _adeeProfileLevelStatsFlags[] = {{PLSF_UNLOCKED, "PLSF_UNLOCKED", "Unlocked"}};
static constexpr SDeclEnumEntry _adeeGameTypeLevelFlags[] = {
  {GTLF_WRITTENTOLEADERBOARDS, "GTLF_WRITTENTOLEADERBOARDS", "Written to leaderboards"},
};
static constexpr SDeclEnumEntry _adeePlayerProfileFlags[] = {
  {GTLF_SP_WRITTENTOLEADERBOARDS, "GTLF_SP_WRITTENTOLEADERBOARDS", "Single player written to leaderboards"},
  {GTLF_COOP_WRITTENTOLEADERBOARDS, "GTLF_COOP_WRITTENTOLEADERBOARDS", "Cooperative written to leaderboards"},
  {GTLF_RESERVED, "GTLF_RESERVED", "Reserved"},
};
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
static constexpr SDeclMember _admProfileLevelStats[] = {
  MD_MEMBER(CProfileLevelStats, pls_strLevelPath, "CString"),
  MD_MEMBER(CProfileLevelStats, pls_gtlsSingle, "CGameTypeLevelStats"),
  MD_MEMBER(CProfileLevelStats, pls_gtlsCoop, "CGameTypeLevelStats"),
  MD_MEMBER(CProfileLevelStats, pls_ulDifficultyFlags, "EGameDifficultyFlags"),
  MD_MEMBER(CProfileLevelStats, pls_ulLevelStatsFlags, "ProfileLevelStatsFlags"),
};
static constexpr SDeclMember _admProfile[] = {
  MD_MEMBER(CPlayerProfile, pp_iLastLevel, "INDEX"),
  MD_MEMBER(CPlayerProfile, pp_gdDifficulty, "EGameDifficulty"),
  MD_MEMBER(CPlayerProfile, po_poOptions, "CProfileOptions"),
  MD_MEMBER(CPlayerProfile, pp_poOptions2, "CProfileOptions2"),
  MD_MEMBER(CPlayerProfile, pp_psoSystemOptions, "CProfileSystemOptions2"),
  MD_MEMBER(CPlayerProfile, pp_aplsLevelsStats, mdByIndex(0)),
  MD_MEMBER(CPlayerProfile, pp_ulFlags, "PlayerProfileFlags"),
};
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
  mdStructType("CProfileOptions2", (SLONG)sizeof(CProfileOptions2)).Members(_admOptions2),
  mdStructType("CProfileSystemOptions2", (SLONG)sizeof(CProfileSystemOptions2)).Members(_admSystemOptions2),
  mdStructType("CProfileOptions", (SLONG)sizeof(CProfileOptions)).Members(_admOptions),
  mdStruct<CPlayerProfile>("CPlayerProfile").Format(7).Members(_admProfile),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PlayerProfile", _adrProfile);

CProfileOptions::~CProfileOptions() { delete po_pibBindings; }

// Before the project's declarations ran the records keep their built-in
// zeros: there are no hinted variables to take defaults from yet.
static void SyncDefaults(const char *strType, void *pvRecord, const char *strHint) {
  CDataType *pdt = mdFindDataTypeByName(strType);
  if (pdt != nullptr) cvarSyncHintedCvars(pdt, pvRecord, strHint, CVAR_SYNC_DEFAULTTOSTRUCT);
}

CProfileOptions2::CProfileOptions2() {
  po_strGameOptionMultiplayerModel = "";
  po_strGameOptionPlayerName = "";
  SyncDefaults("CProfileOptions2", this, CVAR_HINT_PROFILEOPTION);
}

CProfileSystemOptions2::CProfileSystemOptions2() {
  SyncDefaults("CProfileSystemOptions2", this, CVAR_HINT_SYSTEMOPTION);
}

CPlayerProfile::CPlayerProfile() { pp_aplsLevelsStats.SetAllocationStep(16); }

static CPlayerProfile *prj_pppCurrent = nullptr;

CPlayerProfile *prjGetPlayerProfile(void) { return prj_pppCurrent; }

BOOL prjIsTemporaryProfile(const CPlayerProfile *ppp) {
  return ppp != nullptr && ppp->pp_strName == PRJ_TEMPORARY_PROFILE_NAME;
}
void prjSetPlayerProfile(CPlayerProfile *ppp) { prj_pppCurrent = ppp; }

static CPlayerProfile *prj_pppTemporary = nullptr;

void prjStartPlayerProfiles(void) {
  cvarCheckHints();
  if (prj_pppTemporary == nullptr) {
    prj_pppTemporary = prjNewPlayerProfile(PRJ_TEMPORARY_PROFILE_NAME);
  }
  if (prj_pppCurrent == nullptr) prj_pppCurrent = prj_pppTemporary;
}

void prjStopPlayerProfiles(void) {
  if (prj_pppCurrent == prj_pppTemporary) prj_pppCurrent = nullptr;
  delete prj_pppTemporary;
  prj_pppTemporary = nullptr;
}
