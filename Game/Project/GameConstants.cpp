/*
 * Defines the variables that describe how a game is started, with their defaults, and declares
 * most of them as console variables through the table at the end. A value passes from its default
 * here to whatever the console or saved settings put in its place, and is read when a game starts.
 * The hints in the table sort the variables into game options and difficulty options. The
 * variables have no lock or change notice here; a reader sees the value of the moment.
 */
#include "Game/Project/GameConstants.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"

// Holds the path after the file-name marker, ready to be used as a file name. It has no row in the
// table below, so this table does not make it a console variable.
CString prj_strGameOptionMultiplayerModel =
  strSkipFileNameMarker("VEDOContent/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl");
// Rows of the player list and join notices name every player: without a
// user name a fresh profile's player is "Player".
static CString DefaultPlayerName(void) {
  // Windows sets USERNAME for a user's session; where it is missing or empty, the fallback is
  // used.
  const CString strUser = sysGetEnvironmentVariable("USERNAME");
  return strUser.IsEmpty() ? CString("Player") : strUser;
}
// Runs during static initialization, before main, so static objects of other units must not count
// on this name being set yet.
CString prj_strGameOptionPlayerName = DefaultPlayerName();
CString prj_strLogFile;
CString prj_strExecCfg;
CString prj_strGfxUserInfoDate;
CString prj_strConnect;
CString prj_strDisabledVoteTypes;
CString prj_strGraphicCardName;
CString gam_strLevel;
// No game type is chosen until something sets one; unlike the limits below, it is not declared as
// saved.
EGameType gam_gtGameType = GT_NONE;
CString gam_strConnectToIP;
CString gam_strDemoToPlay;
EStartGameAs gam_esgaStartAs = START_SINGLEPLAYER;
BOOL gam_bDedicatedServer = FALSE;
// These four are game options declared with the saved flag, so the defaults count when no stored
// value has replaced them.
INDEX gam_ctMaxPlayers = 4;
INDEX gam_ctPrivateSlots = 0;
INDEX gam_ctFragsLimit = 20;
INDEX gam_ctTimeLimit = 10;

// From here to gam_bInfiniteAmmo the variables are the difficulty options. A new one needs its row
// with _adhDifficultyOption below as well, or the copy by hint passes it over.
EGameDifficulty gam_gdDifficulty = GD_NORMAL;
BOOL gam_bCustomizedDifficulty = FALSE;
BOOL gam_bExtraMPEnemies = TRUE;
BOOL gam_bWeaponsStay = TRUE;
BOOL gam_bAmmoStays = TRUE;
BOOL gam_bHealthStays = TRUE;
BOOL gam_bArmorStays = TRUE;
BOOL gam_bPowerupsStay = TRUE;
INDEX gam_iRespawnCredits = -1;
BOOL gam_bFriendlyFire = FALSE;
INDEX gam_iExtraEnemyStrength = 0;
INDEX gam_iExtraEnemyStrengthPerPlayer = 0;
BOOL gam_bRespawnInPlace = TRUE;
BOOL gam_bInvulnerableAfterSpawning = TRUE;
BOOL gam_bAllowHealthItems = TRUE;
BOOL gam_bAllowArmorItems = TRUE;
BOOL gam_bAllowPowerupItems = TRUE;
BOOL gam_bAllowBrovikBombItems = FALSE;
BOOL gam_bInfiniteAmmo = FALSE;
CString mod_strForcedMod;
// Switches kept as INDEX, unlike the BOOL ones above. The type named in a variable's row must
// match its definition, so changing one means changing both.
INDEX prj_bStartAsServer = 0;
INDEX prj_bStartDemoPlayback = 0;
INDEX prj_bLANServer = 0;
INDEX prj_bJoinAsPrivate = 0;
INDEX prj_bJoinAsObserver = 0;
INDEX men_bDisableMenuSystem = 0;
INDEX men_bUseMenuSimulation = 1;
FLOAT gfx_fAspectRatio = 0.0f;
INDEX bmk_bAutoQuit = 0;

static constexpr ULONG ulStartCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
// Adds saving to the console flags. The difficulty options, player counts and limits have it; the
// level, game type, start mode and connection address do not, as they belong to a single start.
static constexpr ULONG ulSavedCvar = ulStartCvar | MDGF_SAVED;
// The start of a game copies these into its parameters (prjFillParamsFromCvars):
// one variable per member of CProjectParams and of CDifficultyOptions.
static constexpr SDeclHint _adhGameOption[] = {{"gameoption", ""}};
// Keeps the two groups apart: gam_gdDifficulty is found by this hint and gam_ctFragsLimit by the
// one above. Rows with neither, such as prj_strConnect, are console variables that the copy by
// hint leaves alone.
static constexpr SDeclHint _adhDifficultyOption[] = {{"difficultyoption", ""}};
// Each row ties a variable to its type name, flags and hints. An alias adds a short name for the
// console, as "level" for gam_strLevel or "prj_server" for prj_bStartAsServer.
static constexpr SDeclRecord _adrStartingGames[] = {
  MD_GLOBAL(gam_strLevel, "CString").Alias("level").Flags(ulStartCvar).Hints(_adhGameOption),
  MD_GLOBAL(gam_gtGameType, "EGameType").Alias("gametype").Flags(ulStartCvar).Hints(_adhGameOption),
  MD_GLOBAL(gam_esgaStartAs, "EStartGameAs").Alias("startas").Flags(ulStartCvar).Hints(_adhGameOption),
  MD_GLOBAL(gam_bDedicatedServer, "BOOL").Flags(ulStartCvar).Hints(_adhGameOption),
  MD_GLOBAL(gam_strConnectToIP, "CString").Flags(ulStartCvar).Hints(_adhGameOption),
  MD_GLOBAL(gam_ctMaxPlayers, "INDEX").Flags(ulSavedCvar).Hints(_adhGameOption),
  MD_GLOBAL(gam_ctPrivateSlots, "INDEX").Flags(ulSavedCvar).Hints(_adhGameOption),
  MD_GLOBAL(gam_ctFragsLimit, "INDEX").Flags(ulSavedCvar).Hints(_adhGameOption),
  MD_GLOBAL(gam_ctTimeLimit, "INDEX").Flags(ulSavedCvar).Hints(_adhGameOption),
  MD_GLOBAL(gam_gdDifficulty, "EGameDifficulty").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bCustomizedDifficulty, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bExtraMPEnemies, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bWeaponsStay, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bAmmoStays, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bHealthStays, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bArmorStays, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bPowerupsStay, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_iRespawnCredits, "INDEX").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bFriendlyFire, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_iExtraEnemyStrength, "INDEX").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_iExtraEnemyStrengthPerPlayer, "INDEX").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bRespawnInPlace, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bInvulnerableAfterSpawning, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bAllowHealthItems, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bAllowArmorItems, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bAllowPowerupItems, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bAllowBrovikBombItems, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(gam_bInfiniteAmmo, "BOOL").Flags(ulSavedCvar).Hints(_adhDifficultyOption),
  MD_GLOBAL(prj_strConnect, "CString").Alias("connect").Flags(ulStartCvar),
  MD_GLOBAL(prj_bStartAsServer, "INDEX").Alias("prj_server").Flags(ulStartCvar),
  MD_GLOBAL(prj_bStartDemoPlayback, "INDEX").Alias("prj_demo").Flags(ulStartCvar),
  MD_GLOBAL(gam_strDemoToPlay, "CString").Flags(ulStartCvar).Hints(_adhGameOption),
  MD_GLOBAL(prj_bLANServer, "INDEX").Alias("lan").Flags(ulStartCvar),
  MD_GLOBAL(prj_bJoinAsPrivate, "INDEX").Flags(ulStartCvar),
  MD_GLOBAL(prj_bJoinAsObserver, "INDEX").Flags(ulStartCvar),
  MD_GLOBAL(men_bDisableMenuSystem, "INDEX").Flags(ulStartCvar),
  MD_GLOBAL(men_bUseMenuSimulation, "INDEX").Flags(ulStartCvar),
  MD_GLOBAL(gfx_fAspectRatio, "FLOAT").Alias("aspect").Flags(ulStartCvar),
  MD_GLOBAL(bmk_bAutoQuit, "INDEX").Flags(ulStartCvar),
};
// Takes the array as a whole, so a new row needs no change here.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Project/StartingGames", _adrStartingGames);
