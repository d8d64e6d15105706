#pragma once
// The player profile: the signed-in player's options (mouse and look,
// game-play options, system options), level statistics and the player's
// binding map. New profiles take their option members from the defaults of
// the console variables hinted "profileoption" and "systemoption".

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Game/Rules/ProjectParams.h"

class CInputBindings;

// ProfileOptionFlags
#define POF_MOUSE_LOOK             0x01UL
#define POF_MOUSE_INVERT_LOOK      0x02UL
#define POF_ORVANTA_MESSAGES       0x20UL
#define POF_PICK_ONLY_NEEDED_ITEMS 0x40UL

class CProfileOptions {
public:
  FLOAT pop_fMouseSensitivity = 0.3f;
  ULONG po_ulFlags = POF_MOUSE_LOOK | POF_ORVANTA_MESSAGES;
  CInputBindings *po_pibBindings = nullptr;  // owned

  CProfileOptions() = default;
  CProfileOptions(const CProfileOptions &) = delete;
  CProfileOptions &operator=(const CProfileOptions &) = delete;
  ~CProfileOptions();
};

class CProfileOptions2 {
public:
  INDEX po_iBloodAndGoreSkin = 0;
  BOOL po_bAllowGibs = TRUE;
  BOOL po_bSubtitles = TRUE;
  BOOL po_bVoices = TRUE;
  BOOL po_bGameOptionViewBobbing = TRUE;
  BOOL po_bGameOptionPrefer3rdPersonView = FALSE;
  INDEX po_iGameOptionWeaponModelPlacement = 0;
  INDEX po_iGameOptionAutoChangeWeapon = 1;
  INDEX po_iGameOptionCrosshair = 4;
  CString po_strGameOptionMultiplayerModel;
  CString po_strGameOptionPlayerName;
  INDEX po_iOrvantaInvoke = 1;
  BOOL po_bMustConfirmQuickLoad = TRUE;
  INDEX po_ctMaxQuickSaves = 10;
  INDEX po_iGamepadStickLayout = 14;
  INDEX po_iGamepadButtonLayout = 3;
  BOOL po_bGamepadInvertLook = FALSE;
  FLOAT po_fGamepadLookSensitivity = 0.5f;
  FLOAT po_fGamepadVibrationStrength = 0.5f;
  BOOL po_bGamepadAutoCenterView = FALSE;
  BOOL po_bGamepadPitchSnapping = TRUE;
  INDEX po_iGamepadAutoAiming = 1;
  BOOL po_bGamepadEnableCrouch = FALSE;
  BOOL po_bLookAcceleration = TRUE;
  BOOL po_bInvertMouseY = FALSE;
  BOOL po_bMouseSmoothing = FALSE;
  FLOAT po_fMouseSensitivity = 1.0f;
  BOOL po_bMouseAcceleration = TRUE;
  BOOL po_bFreeLook = TRUE;
  BOOL po_bShowInfo = TRUE;
  BOOL po_bShowWeapon = TRUE;
  BOOL po_bShowTime = FALSE;
  FLOAT po_fCustomScale = 1.0f;

  // Empty texts, then every member from the default of its hinted variable
  // (the built-in values above stand only before the declarations ran).
  CProfileOptions2();
};

class CProfileSystemOptions2 {
public:
  FLOAT pso_fBrightness = 0.0f;
  FLOAT pso_fContrast = 1.0f;
  FLOAT pso_fSaturation = 0.0f;
  FLOAT pso_fGammaCorrection = 1.0f;
  FLOAT pso_fSafeAreaX = 1.0f;
  FLOAT pso_fSafeAreaY = 1.0f;
  FLOAT pso_fMasterVolume = 0.9f;
  FLOAT pso_fEffectsVolume = 0.8f;
  FLOAT pso_fMusicVolume = 0.6f;

  CProfileSystemOptions2();
};

// GameTypeLevelFlags (gtls_ulFlags).
#define GTLF_WRITTENTOLEADERBOARDS 0x01UL  // the platform confirmed the board write
// ProfileLevelStatsFlags (pls_ulLevelStatsFlags).
#define PLSF_UNLOCKED 0x01UL
// PlayerProfileFlags (pp_ulFlags): the total boards the platform confirmed.
#define GTLF_SP_WRITTENTOLEADERBOARDS   0x01UL
#define GTLF_COOP_WRITTENTOLEADERBOARDS 0x02UL
#define GTLF_RESERVED                   0x04UL
// EGameDifficultyFlags (pls_ulDifficultyFlags): bit n for difficulty n.
#define GDF_NONE    0x00UL
#define GDF_CASUAL  0x02UL
#define GDF_EASY    0x04UL
#define GDF_NORMAL  0x08UL
#define GDF_HARD    0x10UL
#define GDF_BROVIK  0x20UL
#define GDF_FRANTIC 0x40UL

// Write handles of leaderboard writes, kept while the game runs.
#define LBW_NONE    (-1)  // nothing written or being written
#define LBW_WRITTEN (-2)  // written before, confirmed at the next retry

// What one kind of game (single-player or cooperative) achieved in a level.
class CGameTypeLevelStats {
public:
  CSyncedSQUAD gtls_uqScore;
  ULONG gtls_ulEnemiesKIA = 0;
  ULONG gtls_ulEnemiesMAX = 0;
  ULONG gtls_ulSecretsFound = 0;
  ULONG gtls_ulSecretsMAX = 0;
  SLONG gtls_slPlayTime = 0;
  INDEX gtls_gdDifficulty = GD_NONE;  // GD_NONE: never played
  ULONG gtls_ulScoreMultiplier = 0;
  ULONG gtls_ulFlags = 0;             // GameTypeLevelFlags
  // The platform write of the level's board: LBW_ or a pending handle.
  INDEX gtls_iWriteHandle = LBW_NONE;

  CGameTypeLevelStats() = default;
  CGameTypeLevelStats(const CGameTypeLevelStats &) = default;
  CGameTypeLevelStats &operator=(const CGameTypeLevelStats &) = default;
  // A block let go verifies its score, so that a copy edited in memory (the
  // menus' copies of the profile's blocks) marks the game as tampered too.
  ~CGameTypeLevelStats() { gtls_uqScore.Check(); }
};

// One level's statistics, keyed by its world file name.
class CProfileLevelStats {
public:
  CString pls_strLevelPath;
  CGameTypeLevelStats pls_gtlsSingle;
  CGameTypeLevelStats pls_gtlsCoop;
  ULONG pls_ulDifficultyFlags = 0;   // EGameDifficultyFlags
  ULONG pls_ulLevelStatsFlags = 0;   // ProfileLevelStatsFlags
};

class CPlayerProfile {
public:
  INDEX pp_iLastLevel = -1;
  // The profile's name (not saved with it); "<TMP>" for the temporary one.
  CString pp_strName;
  INDEX pp_gdDifficulty = GD_NONE;
  CProfileOptions po_poOptions;
  CProfileOptions2 pp_poOptions2;
  CProfileSystemOptions2 pp_psoSystemOptions;
  CStaticStackArray<CProfileLevelStats> pp_aplsLevelsStats;
  ULONG pp_ulFlags = 0;  // PlayerProfileFlags
  // The platform writes of the "SpAll" and "CoopAll" boards (LBW_ or a
  // pending handle).
  INDEX pp_iSpTotalWriteHandle = LBW_NONE;
  INDEX pp_iCoopTotalWriteHandle = LBW_NONE;

  CPlayerProfile();
  CPlayerProfile(const CPlayerProfile &) = delete;
  CPlayerProfile &operator=(const CPlayerProfile &) = delete;

  const CString &GetPlayerName(void) const { return pp_poOptions2.po_strGameOptionPlayerName; }
};

// The name of the temporary profile used while nobody is signed in, and of
// a profile signed in at start-up.
#define PRJ_TEMPORARY_PROFILE_NAME "<TMP>"
#define PRJ_DEFAULT_PROFILE_NAME   "Player"

// Whether the profile is the temporary one (never saved).
BOOL prjIsTemporaryProfile(const CPlayerProfile *ppp);

// The current profile; while none is current the default one, the
// temporary profile of the profiles service. Null only while neither exists.
CPlayerProfile *prjGetPlayerProfile(void);
void prjSetPlayerProfile(CPlayerProfile *ppp);

// A new profile's binding map: the player table at the current version, the
// default keys and the standard game-pad layouts.
void prjSetupNewProfileBindings(CPlayerProfile &pp);
// A new profile of that name (owned by the caller) with a new binding map as
// above. It is charged to its data type, as the profiles the reader makes;
// prjDestroyProfile deletes either kind.
CPlayerProfile *prjNewPlayerProfile(const char *strName);
void prjDestroyProfile(CPlayerProfile *ppp);
// The temporary profile while the service "PlayerProfiles" runs, else null.
CPlayerProfile *prjGetTemporaryProfile(void);
// After loading: attaches the loaded map (or a new one when it has none) and
// resets maps older than the current version to the defaults.
void prjCheckLoadedProfileBindings(CPlayerProfile &pp);
// On the profile's map, the "GamepadX" bindings become the two layouts. No
// profile or map trips the code guard and changes nothing.
void inpApplyGamepadLayouts(CPlayerProfile *ppp, INDEX iAxisLayout, INDEX iButtonLayout);

// The service "PlayerProfiles": its start checks the hints of the console
// variables and makes the temporary profile "<TMP>" (with the default
// bindings) the current one; its stop signs the player out (ProfileSignIn.h)
// and deletes it.
void prjStartPlayerProfiles(void);
void prjStopPlayerProfiles(void);
