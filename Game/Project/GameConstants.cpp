#include "Game/Project/GameConstants.h"
#include "Engine/Base/Text/StringFunctions.h"

CString prj_strGameOptionMultiplayerModel =
  strSkipFileNameMarker("VEDOContent/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl");
CString prj_strGameOptionPlayerName = sysGetEnvironmentVariable("USERNAME");
CString prj_strLogFile;
CString prj_strExecCfg;
CString prj_strGfxUserInfoDate;
CString prj_strConnect;
CString prj_strDisabledVoteTypes;
CString prj_strGraphicCardName;
CString gam_strLevel;
CString gam_strConnectToIP;
CString gam_strDemoToPlay;
CString mod_strForcedMod;
