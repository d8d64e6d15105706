// What the running game tells others: rich presence, the session properties
// that a hosted game advertises, the connection data of its game and the
// blood-and-gore substitutes.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Text/StringMap.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

// The connection data is two numbers; anything longer is no such data.
#define PRJ_MAX_CONNECTION_DATA 64

// What the running game shows of itself, as name and value pairs: only
// "Presence" = "InMenus" while no world runs.
static void GetPresenceValues(CSimulation *psim, const CProjectParams &pp, CStringMap &smValues) {
  smValues.Clear();
  if (psim == nullptr || !psim->IsRunning()) {
    smValues.SetValue("Presence", "InMenus");
    return;
  }
  const CDifficultyOptions &dop = pp.sgp_doDifficulty;
  smValues.SetValue("Presence", pp.sgp_gtGameType == GT_SINGLEPLAYER ? "PlayingSingleplayer" : "PlayingCooperative");
  smValues.SetValue("GameType", "Standard");
  smValues.SetValue("GameMode", "Cooperative");
  smValues.SetValue("Difficulty", mdGetEnumValueName(IDENT("EGameDifficulty"), dop.do_gdDifficulty));
  smValues.SetValue("DifficultyCustomized", dop.do_bCustomizedDifficulty ? "1" : "0");
  CString strName = psim->GetName();
  if (strName.IsEmpty()) strName = psim->GetWorldFileName();
  smValues.SetValue("Level", strName.GetFileBaseName());
}

void CProjectInstance::UpdatePresence(void) {
  const INDEX iUser = genvGetActiveUserIndex();
  if (iUser < 0) return;
  CGameEnvInterface *pgei = genvGetCurrent();
  CStringMap smValues;
  GetPresenceValues(pi_psimSimulation, *pi_pppParams, smValues);
  for (INDEX i = 0; i < smValues.Count(); i++) {
    pgei->SetRichPresence(iUser, smValues.sm_astrKeys[i].ConstData(), smValues.sm_astrValues[i].ConstData());
  }
}

void CProjectInstance::PublishSessionProperties(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  CStringMap smValues;
  GetPresenceValues(pi_psimSimulation, *pi_pppParams, smValues);
  const CGameInfoEntity *pgie = pi_psimSimulation != nullptr && pi_psimSimulation->IsRunning() ? wldGetGameInfo() : nullptr;
  smValues.SetValue("Scoremultiplier", (SQUAD)(pgie != nullptr ? pgie->en_iScoreMultiplier : 0));
  for (INDEX i = 0; i < smValues.Count(); i++) {
    pgei->SetSessionProperty(smValues.sm_astrKeys[i].ConstData(), smValues.sm_astrValues[i].ConstData());
  }
}

CString CProjectInstance::GetConnectionData(void) {
  return CString::PrintF("%1 %2", (INDEX)pi_pppParams->sgp_doDifficulty.do_gdDifficulty,
                         (INDEX)pi_pppParams->sgp_gtGameType);
}

// The next blank-separated word of the text at the pointer as one whole
// INDEX; -1 when it is missing, is no number or lies outside INDEX. The
// pointer moves past the word either way.
static INDEX ReadConnectionNumber(const char *&pch) {
  while (*pch == ' ' || *pch == '\t') pch++;
  const char *pchStart = pch;
  while (*pch != 0 && *pch != ' ' && *pch != '\t') pch++;
  const std::string strWord(pchStart, pch);
  if (strWord.empty()) return -1;
  size_t iDigits = (strWord[0] == '-' || strWord[0] == '+') ? 1 : 0;
  if (iDigits == strWord.size()) return -1;
  for (size_t i = iDigits; i < strWord.size(); i++) {
    if (strWord[i] < '0' || strWord[i] > '9') return -1;
  }
  errno = 0;
  const long long llValue = strtoll(strWord.c_str(), nullptr, 10);
  if (errno == ERANGE || llValue < INT_MIN || llValue > INT_MAX) return -1;
  return (INDEX)llValue;
}

void CProjectInstance::SetConnectionData(const CString &strData) {
  INDEX iDifficulty = -1, iGameType = -1;
  if (strData.Length() <= PRJ_MAX_CONNECTION_DATA) {
    const char *pch = strData.ConstData();
    iDifficulty = ReadConnectionNumber(pch);
    iGameType = ReadConnectionNumber(pch);
  }
  if (iDifficulty < GD_CASUAL || iDifficulty > GD_FRANTIC || iGameType < GT_SINGLEPLAYER ||
      iGameType > GT_CAPTURETHEFLAG) {
    conWarning("Invalid difficulty and/or game type received via custom connection data (difficulty = %1, game type = "
           "%2)!\n",
           iDifficulty, iGameType);
    return;
  }
  pi_pppParams->sgp_doDifficulty.do_gdDifficulty = (EGameDifficulty)iDifficulty;
  pi_pppParams->sgp_gtGameType = (EGameType)iGameType;
  UpdateActiveSpawnFlags();
}

CStaticStackArray<CStaticStackArray<CString>> &prjGetBloodAndGoreSkins(void) {
  static CStaticStackArray<CStaticStackArray<CString>> aastrSkins;
  return aastrSkins;
}

const CString *CProjectInstance::GetBloodAndGoreSubstitute(const CString &strElement) {
  if (prj_iBloodAndGoreSkin == 0) return &strElement;
  CStaticStackArray<CStaticStackArray<CString>> &aastrSkins = prjGetBloodAndGoreSkins();
  if (aastrSkins.Count() == 0) return nullptr;
  if (strElement.IsEmpty()) return &strElement;
  // Any INDEX may be set: below the first set is the first, past the last
  // the last.
  const INDEX iSet = std::clamp<SQUAD>((SQUAD)prj_iBloodAndGoreSkin - 1, 0, aastrSkins.Count() - 1);
  CStaticStackArray<CString> &astrSet = aastrSkins[iSet];
  for (INDEX i = 0; i < astrSet.Count(); i++) {
    if (strcmp(astrSet[i].ConstData(), strElement.ConstData()) == 0) return &astrSet[i];
  }
  return nullptr;
}

INDEX &prjGetActiveUserIndex(void) { return genvGetCurrent()->gei_iActiveUser; }
