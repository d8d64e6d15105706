#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CGameInfoProperties::mdGetDataType(void) const { return mdTypeOf<CGameInfoProperties>(); }
CDataType *CGameInfoEntity::mdGetDataType(void) const { return mdTypeOf<CGameInfoEntity>(); }

CPlayerBrainEntity *CGameInfoEntity::GetPlayerBrain(INDEX iPlayer) {
  (void)iPlayer;
  return nullptr;
}
INDEX CGameInfoEntity::GetPlayerSlotCount(void) { return GAME_PLAYER_SLOTS; }
void CGameInfoEntity::AddPlayer(INDEX iPlayer, const CString &strName) {
  (void)iPlayer;
  (void)strName;
}
INDEX CGameInfoEntity::GetGameType(void) { return GT_SINGLEPLAYER; }
BOOL CGameInfoEntity::AllowsCheating(void) { return FALSE; }
void CGameInfoEntity::OnKillAllCheat(void) {}
CVotingInfoEntity *CGameInfoEntity::GetVotingInfo(void) { return nullptr; }

INDEX CGameInfoEntity::GetPlayerCount(void) {
  INDEX ct = 0;
  for (INDEX i = 0; i < GetPlayerSlotCount(); i++) {
    if (GetPlayerBrain(i) != nullptr) ct++;
  }
  return ct;
}
void CGameInfoEntity::RestartLevelStats(void) {}
void CGameInfoEntity::TakeEffectiveDifficultyParams(void) {}
void CGameInfoEntity::TakeChapterSettings(CChapterInfoEntity *penChapter) { (void)penChapter; }
CString CGameInfoEntity::GetLevelFileName(void) { return CString(); }
BOOL CGameInfoEntity::AreCheatsInUse(void) { return FALSE; }
CBootKeepList *CGameInfoEntity::GetStoredChapterRecord(void) { return nullptr; }

static constexpr SDeclRecord _adrGameInfo[] = {
  mdStruct<CGameInfoProperties>("CGameInfoProperties").Base("CBaseProperties").Display("Game info"),
  mdStruct<CGameInfoEntity>("CGameInfoEntity").Base("SBaseEntity").Display("Game info"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/GameInfo/GameInfoEntity", _adrGameInfo);
