#include "Game/Project/GameConstants.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"

CString prj_strGameOptionMultiplayerModel =
  strSkipFileNameMarker("VEDOContent/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl");
// Rows of the player list and join notices name every player: without a
// user name a fresh profile's player is "Player".
static CString DefaultPlayerName(void) {
  const CString strUser = sysGetEnvironmentVariable("USERNAME");
  return strUser.IsEmpty() ? CString("Player") : strUser;
}
CString prj_strGameOptionPlayerName = DefaultPlayerName();
CString prj_strLogFile;
CString prj_strExecCfg;
CString prj_strGfxUserInfoDate;
CString prj_strConnect;
CString prj_strDisabledVoteTypes;
CString prj_strGraphicCardName;
CString gam_strLevel;
EGameType gam_gtGameType = GT_NONE;
CString gam_strConnectToIP;
CString gam_strDemoToPlay;
CString mod_strForcedMod;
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
static constexpr SDeclHint _adhGameOption[] = {{"gameoption", ""}};
static constexpr SDeclRecord _adrStartingGames[] = {
  MD_GLOBAL(gam_strLevel, "CString").Alias("level").Flags(ulStartCvar),
  MD_GLOBAL(gam_gtGameType, "EGameType").Alias("gametype").Flags(ulStartCvar).Hints(_adhGameOption),
  MD_GLOBAL(prj_strConnect, "CString").Alias("connect").Flags(ulStartCvar),
  MD_GLOBAL(prj_bStartAsServer, "INDEX").Alias("prj_server").Flags(ulStartCvar),
  MD_GLOBAL(prj_bStartDemoPlayback, "INDEX").Alias("prj_demo").Flags(ulStartCvar),
  MD_GLOBAL(gam_strDemoToPlay, "CString").Flags(ulStartCvar),
  MD_GLOBAL(prj_bLANServer, "INDEX").Alias("lan").Flags(ulStartCvar),
  MD_GLOBAL(prj_bJoinAsPrivate, "INDEX").Flags(ulStartCvar),
  MD_GLOBAL(prj_bJoinAsObserver, "INDEX").Flags(ulStartCvar),
  MD_GLOBAL(men_bDisableMenuSystem, "INDEX").Flags(ulStartCvar),
  MD_GLOBAL(men_bUseMenuSimulation, "INDEX").Flags(ulStartCvar),
  MD_GLOBAL(gfx_fAspectRatio, "FLOAT").Alias("aspect").Flags(ulStartCvar),
  MD_GLOBAL(bmk_bAutoQuit, "INDEX").Flags(ulStartCvar),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Project/StartingGames", _adrStartingGames);
