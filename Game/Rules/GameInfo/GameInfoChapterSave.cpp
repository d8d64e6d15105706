// The game information's chapter save: filled when a chapter starts, put
// back when the world boots the chapter it names. The save comes from
// saved games too, so every ID in it is looked up and its class checked
// before it is used.

#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"
#include "Game/LevelLogic/Progress/SecretEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/PlayerConstants.h"
#include "Game/Project/GameConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <unordered_map>

namespace {

// The current world's entities by ID, for restoring many records at once.
class CEntitiesByID {
public:
  CEntitiesByID() {
    CWorld *pwo = wldGetCurrentWorld();
    if (pwo == nullptr) return;
    ebi_mapEntities.reserve((size_t)pwo->wo_cenEntities.Count());
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      CEntity *pen = pwo->wo_cenEntities[i];
      // The first entity of an ID wins, as FindEntityByID finds it.
      if (pen != nullptr) ebi_mapEntities.emplace(pen->en_ulEntityID, pen);
    }
  }
  template<class T> T *Find(ULONG ulEntityID) const {
    const auto it = ebi_mapEntities.find(ulEntityID);
    return it != ebi_mapEntities.end() ? dynamic_cast<T *>(it->second) : nullptr;
  }

private:
  std::unordered_map<ULONG, CEntity *> ebi_mapEntities;
};

// Puts a save into a slot, deleting the one it held.
void PutPlayerSave(CStoredChapterStatus &scs, INDEX iSlot, CPlayerSave *pps) {
  CPlayerSave *ppsOld = scs.scs_ahpsPlayerData[iSlot].Get();
  scs.scs_ahpsPlayerData[iSlot] = pps;
  if (ppsOld != pps) obDeleteObject(ppsOld);
}

// The first live save of the name, ignoring ASCII case; null when none.
const CPlayerSave *FindSaveIn(const CStoredChapterStatus &scs, const CString &strPlayerName) {
  for (INDEX i = 0; i < STORED_PLAYER_SAVES; i++) {
    const CPlayerSave *pps = scs.scs_ahpsPlayerData[i].Get();
    if (pps != nullptr && strCompareNoCase(pps->ps_strPlayerName, strPlayerName) == 0) return pps;
  }
  return nullptr;
}

// Boot types that resume a game in progress, and those that restart the
// level's state.
BOOL ResumesGame(ChapterBootType cbt) { return cbt >= CBT_MAIN_MENU_CONTINUE_PLAYING && cbt <= CBT_GAME_OVER_MENU_CONTINUE_PLAYING; }
BOOL RestartsLevelState(ChapterBootType cbt) {
  switch (cbt) {
    case CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER:
    case CBT_MAIN_MENU_CONTINUE_PLAYING:
    case CBT_INGAME_MENU_RESTART_CHAPTER:
    case CBT_GAME_OVER_MENU_RESTART_LEVEL:
    case CBT_COOP_RESTART_LEVEL:
    case CBT_DEVELOPER_CUSTOM_CHAPTER:
    case CBT_LEVEL_CHANGED:
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

CGameInfoEntity::~CGameInfoEntity() { obDeleteObject(en_hslsStoredLevelStatus.Get()); }

INDEX CGameInfoEntity::MarkUnableToResurrect(const Handle<CEntity> &hen) {
  CStoredLevelStatus *psls = GetStoredLevelStatus();
  if (psls == nullptr) return 0;
  CEntityIDContainer &ceid = psls->sls_scsCurrentChapter.scs_ceidUnableToResurrect;
  if (ceid.Contains(hen)) return 1;
  return ceid.Add(hen);
}

Handle<CStoredLevelStatus> CGameInfoEntity::SetStoredLevelStatus(const Handle<CStoredLevelStatus> &hsls) {
  // The copy is made before the old status goes: the two may be one.
  CObject *pob = static_cast<CObject *>(hndObjectFromHandle(hsls.GetValue()));
  const CStoredLevelStatus *pslsSource = dynamic_cast<const CStoredLevelStatus *>(pob);
  CStoredLevelStatus *pslsCopy = nullptr;
  if (pslsSource != nullptr) {
    pslsCopy = new (mdTypeOf<CStoredLevelStatus>()) CStoredLevelStatus;
    pslsCopy->CopyFrom(*pslsSource);
  }
  obDeleteObject(en_hslsStoredLevelStatus.Get());
  en_hslsStoredLevelStatus = pslsCopy;
  return en_hslsStoredLevelStatus;
}

void CGameInfoEntity::StoreChapterState(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CChapterInfoEntity *penChapter = pwie != nullptr ? pwie->en_henCurrentChapter.Get() : nullptr;
  if (penChapter == nullptr) return;
  const BOOL bFirstChapter = penChapter == pwie->GetChainStart(nullptr);
  CStoredLevelStatus *psls = GetStoredLevelStatus();
  if (psls == nullptr) {
    psls = new (mdTypeOf<CStoredLevelStatus>()) CStoredLevelStatus;
    en_hslsStoredLevelStatus = psls;
  }
  psls->sls_sgpGameParams = en_gamGameParams;
  CStoredChapterStatus &scs = psls->sls_scsCurrentChapter;
  // Only the players of the previous save are read from it. Its saves move
  // out, so no slot keeps a stale save past the ones written anew (a save
  // would otherwise stay beside its copy when the slots had gaps).
  CStoredChapterStatus scsPrevious;
  scsPrevious.TakePlayerSavesFrom(scs);
  scs.scs_gsGameStats = en_gsGameStats;
  if (penChapter->GetNextChapter() != nullptr) {
    scs.scs_ulChapterEntityID = (INDEX)penChapter->en_ulEntityID;
    if (CSimulation *psim = simGetCurrentSimulation()) scs.scs_strWorld = psim->GetWorldFileName();
  } else {
    // The level's last chapter: a restart begins the next world.
    scs.scs_ulChapterEntityID = -1;
    scs.scs_strWorld = penChapter->en_strNextLevel;
  }
  StorePlayersInChapterSave(scs, scsPrevious);
  if (pwie->en_ewrtWorldResetingType != WRT_CURRENT_CHAPTER) scs.scs_ceidUnableToResurrect.ec_aulEntityID.Clear();

  scs.scs_anbdNavigationalBeacons.PopAll();
  for (INDEX i = 0; i < pwie->en_cenNavBeacons.Count(); i++) {
    const CNavigationalBeaconEntity *pen = pwie->en_cenNavBeacons[i];
    CNavigationalBeaconData &nbd = scs.scs_anbdNavigationalBeacons.Push();
    nbd.nbd_ulNavigationalBeaconID = pen->en_ulEntityID;
    nbd.nbd_bActive = pen->en_bActive;
  }
  scs.scs_amodMissionObjectives.PopAll();
  for (INDEX i = 0; i < pwie->en_cenMissionObjectives.Count(); i++) {
    const CMissionObjectiveEntity *pen = pwie->en_cenMissionObjectives[i];
    CMissionObjectiveData &mod = scs.scs_amodMissionObjectives.Push();
    mod.mod_ulMissionObjectiveID = pen->en_ulEntityID;
    mod.mod_mosMissionObjectiveState = pen->en_mosMissionObjectiveState;
    mod.mod_iRenderingIndex = pen->en_iRenderingIndex;
  }
  scs.scs_asedSecretEntities.PopAll();
  for (INDEX i = 0; i < pwie->en_cenSecrets.Count(); i++) {
    const CSecretEntity *pen = pwie->en_cenSecrets[i];
    CSecretEntityData &sed = scs.scs_asedSecretEntities.Push();
    sed.sed_ulSecretID = pen->en_ulEntityID;
    sed.sed_sesState = pen->en_sesState;
  }
  if (bFirstChapter) psls->sls_scsFirstChapter.CopyFrom(scs);
}

void CGameInfoEntity::StorePlayersInChapterSave(CStoredChapterStatus &scs, const CStoredChapterStatus &scsPrevious) {
  INDEX iNext = 0;
  for (INDEX iPlayer = 0; iPlayer < GAME_PLAYER_SLOTS; iPlayer++) {
    CPlayerBrainEntity *pbr = en_ahenPlayers[iPlayer].Get();
    if (pbr == nullptr) continue;
    CPlayerSave *pps = new (mdTypeOf<CPlayerSave>()) CPlayerSave;
    pbr->StoreChapterSaveData(pps);
    if (pbr->GetPuppet() == nullptr) {
      // Without a puppet (between a death and the respawn) the brain fills
      // nothing: the player keeps the save he had. A blank save would carry
      // no name, so every later chapter start would keep it again as a
      // player who left, beside a new blank one, until the slots filled.
      obDeleteObject(pps);
      const CPlayerSave *ppsOld = FindSaveIn(scsPrevious, pbr->en_strPlayerName);
      if (ppsOld == nullptr) continue;
      pps = new (mdTypeOf<CPlayerSave>()) CPlayerSave(*ppsOld);
    }
    PutPlayerSave(scs, iNext++, pps);
  }
  // Players who left keep their state, as far as the slots reach.
  for (INDEX i = 0; i < STORED_PLAYER_SAVES && iNext < STORED_PLAYER_SAVES; i++) {
    const CPlayerSave *ppsOld = scsPrevious.scs_ahpsPlayerData[i].Get();
    if (ppsOld == nullptr) continue;
    BOOL bPresent = FALSE;
    for (INDEX iPlayer = 0; iPlayer < GAME_PLAYER_SLOTS && !bPresent; iPlayer++) {
      const CPlayerBrainEntity *pbr = en_ahenPlayers[iPlayer].Get();
      bPresent = pbr != nullptr && strCompareNoCase(pbr->en_strPlayerName, ppsOld->ps_strPlayerName) == 0;
    }
    if (!bPresent) PutPlayerSave(scs, iNext++, new (mdTypeOf<CPlayerSave>()) CPlayerSave(*ppsOld));
  }
}

void CGameInfoEntity::DumpChapterSavePlayers(void) {
  CStoredLevelStatus *psls = GetStoredLevelStatus();
  if (psls == nullptr) {
    conInfo("GameInfoEntity::DumpChapterSavePlayers() stored level status doesn't exist.\n");
    return;
  }
  conInfo("GameInfoEntity::DumpChapterSavePlayers() chapter save game exists.\n");
  for (INDEX i = 0; i < STORED_PLAYER_SAVES; i++) {
    if (CPlayerSave *pps = psls->sls_scsCurrentChapter.scs_ahpsPlayerData[i].Get()) {
      conInfo("Player named %1 status is saved in chapter save game.\n", pps->ps_strPlayerName);
    }
  }
}

CString CGameInfoEntity::GetDescription(void) {
  CString str;
  if (dbgIsCategoryActive(dbg_idGameInfo)) {
    str += "Game info\n---------\n" + en_gsGameStats.GetDescription() + "\n";
  }
  if (dbgIsCategoryActive(dbg_idPlayersInventory)) {
    CString strPlayers;
    INDEX ctListed = 0;
    for (INDEX iPlayer = 0; iPlayer < GAME_PLAYER_SLOTS; iPlayer++) {
      CPlayerBrainEntity *pbr = en_ahenPlayers[iPlayer].Get();
      CPlayerPuppetEntity *ppup = pbr != nullptr ? dynamic_cast<CPlayerPuppetEntity *>(pbr->en_henPuppet.Get()) : nullptr;
      if (ppup == nullptr) continue;
      strPlayers += CString::PrintF("Player %1 name: ", ctListed++) + pbr->en_strPlayerName + "\n";
      strPlayers += ppup->GetInventoryDescription();
    }
    if (ctListed > 0) str += "Players info\n------------\n" + strPlayers;
  }
  if (dbgIsCategoryActive(dbg_idChapterSave)) {
    str += "Chapter save game\n-----------------\n";
    CStoredLevelStatus *psls = GetStoredLevelStatus();
    str += psls != nullptr ? psls->sls_scsCurrentChapter.GetDescription() : CString("No stored level status\n");
  }
  return str;
}

void CGameInfoEntity::RestoreBeaconsAndObjectives(void) {
  CStoredLevelStatus *psls = GetStoredLevelStatus();
  if (psls == nullptr) return;
  const CStoredChapterStatus &scs = psls->sls_scsCurrentChapter;
  const CEntitiesByID ebi;
  for (INDEX i = 0; i < scs.scs_anbdNavigationalBeacons.Count(); i++) {
    const CNavigationalBeaconData &nbd = scs.scs_anbdNavigationalBeacons[i];
    if (auto *pen = ebi.Find<CNavigationalBeaconEntity>(nbd.nbd_ulNavigationalBeaconID)) {
      pen->en_bActive = nbd.nbd_bActive != 0;
    }
  }
  for (INDEX i = 0; i < scs.scs_amodMissionObjectives.Count(); i++) {
    const CMissionObjectiveData &mod = scs.scs_amodMissionObjectives[i];
    // A state no objective can be in comes from damaged data.
    if (mod.mod_mosMissionObjectiveState < MOS_NONE || mod.mod_mosMissionObjectiveState > MOS_FAILED) continue;
    if (auto *pen = ebi.Find<CMissionObjectiveEntity>(mod.mod_ulMissionObjectiveID)) {
      pen->en_mosMissionObjectiveState = mod.mod_mosMissionObjectiveState;
      pen->en_iRenderingIndex = mod.mod_iRenderingIndex;
    }
  }
}

void CGameInfoEntity::RestoreSecrets(void) {
  CStoredLevelStatus *psls = GetStoredLevelStatus();
  if (psls == nullptr) return;
  const CStoredChapterStatus &scs = psls->sls_scsCurrentChapter;
  const CEntitiesByID ebi;
  for (INDEX i = 0; i < scs.scs_asedSecretEntities.Count(); i++) {
    const CSecretEntityData &sed = scs.scs_asedSecretEntities[i];
    if (sed.sed_sesState != SES_NONE && sed.sed_sesState != SES_FULFILLED) continue;
    if (auto *pen = ebi.Find<CSecretEntity>(sed.sed_ulSecretID)) pen->en_sesState = sed.sed_sesState;
  }
}

void CGameInfoEntity::ApplyChapterSaveOnBoot(void) {
  CSimulation *psim = simGetCurrentSimulation();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CChapterInfoEntity *penBooting = pwie != nullptr ? pwie->en_henChapterInBooting.Get() : nullptr;
  CStoredLevelStatus *psls = GetStoredLevelStatus();
  if (psim == nullptr || penBooting == nullptr || psls == nullptr) return;
  const CStoredChapterStatus &scs = psls->sls_scsCurrentChapter;
  if (strCompareNoCase(psim->GetWorldFileName(), scs.scs_strWorld) != 0) return;
  if (penBooting->en_ulEntityID != (ULONG)scs.scs_ulChapterEntityID) return;
  if (ResumesGame(pwie->en_cbtChapterBootType)) RestoreBeaconsAndObjectives();
  if (RestartsLevelState(pwie->en_cbtChapterBootType)) RestoreSecrets();
}

CBootKeepList *CGameInfoEntity::GetStoredChapterRecord(void) {
  CStoredLevelStatus *psls = GetStoredLevelStatus();
  if (psls == nullptr) return nullptr;
  // IDs that resolve to nothing are left out.
  const CEntityIDContainer &ceid = psls->sls_scsCurrentChapter.scs_ceidUnableToResurrect;
  en_bklUnableToResurrect.bkl_ahenKept.PopAll();
  const CEntitiesByID ebi;
  for (INDEX i = 0; i < ceid.ec_aulEntityID.Count(); i++) {
    if (CEntity *pen = ebi.Find<CEntity>(ceid.ec_aulEntityID[i])) en_bklUnableToResurrect.bkl_ahenKept.Push(pen);
  }
  return &en_bklUnableToResurrect;
}
