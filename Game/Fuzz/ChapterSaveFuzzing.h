#pragma once
// A stored level status from outside bytes, for the fuzz entry point and the
// test that runs it: the bytes are read as a metadata file, the status is
// installed in a test world's game information, and every boot of the
// world's three chapters, with every boot type, applies it. The bytes may
// name any entity, class and count: only markers of the right class change,
// a reset keeps down only entities that exist, and a later chapter start
// stores at most 64 player saves.

#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"
#include "Game/LevelLogic/Progress/SecretEntity.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include <cstdint>
#include <string>

#define CHAPTER_FUZZ_WORLD "Content/Fuzz/Chapters.wld"

// The test world: three chapters (IDs 2 to 4), a beacon (5), an objective
// (6) and a secret (7), made once and kept for the process.
struct SChapterFuzzWorld {
  CSimulation *cfw_psim = nullptr;
  CWorldInfoEntity *cfw_pwie = nullptr;
  CGameInfoEntity *cfw_pgie = nullptr;
  CChapterInfoEntity *cfw_apenChapters[3] = {};
  CNavigationalBeaconEntity *cfw_penBeacon = nullptr;
  CMissionObjectiveEntity *cfw_penObjective = nullptr;
  CSecretEntity *cfw_penSecret = nullptr;
};

// The types of the records and entities, declared once.
inline void gamFuzzDeclareChapterTypes(void) {
  static const bool bDeclared = [] {
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    return true;
  }();
  (void)bDeclared;
}

template<class T> T *gamFuzzNewEntity(ULONG ulID) {
  T *pen = new (mdTypeOf<T>()) T;
  pen->en_ulEntityID = ulID;
  wldAddEntity(pen);
  return pen;
}

// Makes the test world current (its simulation too) until it is destroyed;
// what was current before is current again afterwards.
class CChapterFuzzScope {
public:
  CChapterFuzzScope(SChapterFuzzWorld &cfw) : cfs_psimBefore(simGetCurrentSimulation()) {
    cfs_pwoBefore = wldGetCurrentWorld();
    if (cfs_pwoBefore != nullptr) CSmartObject::AddReference(cfs_pwoBefore);
    simSetCurrentSimulation(cfw.cfw_psim);
  }
  ~CChapterFuzzScope() {
    simSetCurrentSimulation(cfs_psimBefore);
    if (cfs_psimBefore == nullptr) wldSetCurrentWorld(cfs_pwoBefore, FALSE);
    if (cfs_pwoBefore != nullptr) CSmartObject::RemoveReference(cfs_pwoBefore);
  }
  CChapterFuzzScope(const CChapterFuzzScope &) = delete;
  CChapterFuzzScope &operator=(const CChapterFuzzScope &) = delete;

private:
  CSimulation *cfs_psimBefore;
  CWorld *cfs_pwoBefore;
};

inline SChapterFuzzWorld &gamFuzzChapterWorld(void) {
  static SChapterFuzzWorld *pcfw = nullptr;
  if (pcfw != nullptr) return *pcfw;
  gamFuzzDeclareChapterTypes();
  pcfw = new SChapterFuzzWorld;
  pcfw->cfw_psim = memNewObject<CSimulation>();
  pcfw->cfw_psim->sim_pwoWorld = wldCreateEmptyWorldFile();
  pcfw->cfw_psim->sim_strWorldName = CHAPTER_FUZZ_WORLD;
  CChapterFuzzScope cfs(*pcfw);
  CWorld *pwo = wldGetCurrentWorld();
  pcfw->cfw_pwie = gamFuzzNewEntity<CWorldInfoEntity>(1);
  pwo->wo_penWorldInfo = pcfw->cfw_pwie;
  for (INDEX i = 0; i < 3; i++) {
    pcfw->cfw_apenChapters[i] = gamFuzzNewEntity<CChapterInfoEntity>(2 + i);
    pcfw->cfw_apenChapters[i]->en_strName = CString::PrintF("Chapter %1", i);
    if (i > 0) pcfw->cfw_apenChapters[i - 1]->en_henNextChapter = pcfw->cfw_apenChapters[i];
  }
  pcfw->cfw_pwie->en_henFirstChapter = pcfw->cfw_apenChapters[0];
  pcfw->cfw_penBeacon = gamFuzzNewEntity<CNavigationalBeaconEntity>(5);
  pcfw->cfw_penObjective = gamFuzzNewEntity<CMissionObjectiveEntity>(6);
  pcfw->cfw_penSecret = gamFuzzNewEntity<CSecretEntity>(7);
  pcfw->cfw_pwie->en_cenNavBeacons.Add(pcfw->cfw_penBeacon);
  pcfw->cfw_pwie->en_cenMissionObjectives.Add(pcfw->cfw_penObjective);
  pcfw->cfw_pwie->en_cenSecrets.Add(pcfw->cfw_penSecret);
  pcfw->cfw_pgie = gamFuzzNewEntity<CGameInfoEntity>(8);
  return *pcfw;
}

// The bytes of a status as a saved game holds it: three player saves, the
// second chapter's ID, and marker records of which some name nothing or
// another class.
inline std::string gamFuzzChapterSeed(void) {
  gamFuzzDeclareChapterTypes();
  CStoredLevelStatus *psls = new (mdTypeOf<CStoredLevelStatus>()) CStoredLevelStatus;
  CStoredChapterStatus &scs = psls->sls_scsCurrentChapter;
  scs.scs_strWorld = CHAPTER_FUZZ_WORLD;
  scs.scs_ulChapterEntityID = 3;
  for (INDEX i = 0; i < 3; i++) {
    CPlayerSave *pps = new (mdTypeOf<CPlayerSave>()) CPlayerSave;
    pps->ps_strPlayerName = CString::PrintF("Player%1", i);
    pps->ps_slHealth = 50 + i;
    scs.scs_ahpsPlayerData[i * 2] = pps;
  }
  for (ULONG ulID : {5UL, 6UL, 77UL}) scs.scs_ceidUnableToResurrect.ec_aulEntityID.Push(ulID);
  scs.scs_anbdNavigationalBeacons.Push() = {5, TRUE};
  scs.scs_anbdNavigationalBeacons.Push() = {6, TRUE};
  scs.scs_anbdNavigationalBeacons.Push() = {99, TRUE};
  scs.scs_amodMissionObjectives.Push() = {6, MOS_ACCOMPLISHED, 3};
  scs.scs_amodMissionObjectives.Push() = {7, MOS_FAILED, 8};
  scs.scs_asedSecretEntities.Push() = {7, SES_FULFILLED};
  scs.scs_asedSecretEntities.Push() = {5, SES_FULFILLED};
  psls->sls_scsFirstChapter.CopyFrom(scs);
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStoredLevelStatus>(), psls);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(psls);
  return fuzzStreamBytes(strm);
}

// The status the bytes hold; null when they hold none (or something else,
// which is deleted).
inline CStoredLevelStatus *gamFuzzReadLevelStatus(const uint8_t *pubData, size_t ctBytes) {
  CExceptionContext ecMake;
  CStream strm;
  strm.CreateMemoryStream_t(ecMake, pubData, (SLONG)ctBytes);
  FUZZ_CHECK(!ecMake.HasException());
  CExceptionContext ec;
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (ec.HasException() || mp.mp_pvObject == nullptr) return nullptr;
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CStoredLevelStatus>())) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return (CStoredLevelStatus *)mp.mp_pvObject;
}

// Runs the bytes; the number of marker states the boots put back, -1 when
// the bytes hold no status.
inline INDEX gamFuzzChapterSave(const uint8_t *pubData, size_t ctBytes) {
  SChapterFuzzWorld &cfw = gamFuzzChapterWorld();
  CChapterFuzzScope cfs(cfw);
  CStoredLevelStatus *pslsRead = gamFuzzReadLevelStatus(pubData, ctBytes);
  if (pslsRead == nullptr) return -1;
  CGameInfoEntity *pgie = cfw.cfw_pgie;
  CWorldInfoEntity *pwie = cfw.cfw_pwie;
  (void)pslsRead->sls_scsCurrentChapter.FindPlayerSave("Player1");
  (void)pslsRead->sls_scsCurrentChapter.GetDescription();
  CStoredLevelStatus *psls = pgie->SetStoredLevelStatus(pslsRead).Get();
  obDeleteObject(pslsRead);
  FUZZ_CHECK(psls != nullptr);

  INDEX ctRestored = 0;
  const CString strWorld = psls->sls_scsCurrentChapter.scs_strWorld;
  const INDEX iChapterID = psls->sls_scsCurrentChapter.scs_ulChapterEntityID;
  // As read, then aimed at each chapter of the world.
  for (INDEX iAim = -1; iAim < 3; iAim++) {
    if (iAim >= 0) {
      psls->sls_scsCurrentChapter.scs_strWorld = CHAPTER_FUZZ_WORLD;
      psls->sls_scsCurrentChapter.scs_ulChapterEntityID = (INDEX)cfw.cfw_apenChapters[iAim]->en_ulEntityID;
    }
    for (INDEX iBooting = 0; iBooting < 3; iBooting++) {
      for (INDEX iBootType = CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER; iBootType <= CBT_BOOT_TEMPLATES; iBootType++) {
        cfw.cfw_penBeacon->en_bActive = 2;
        cfw.cfw_penObjective->en_iRenderingIndex = -2;
        cfw.cfw_penSecret->en_sesState = (SecretEntityState)-2;
        pwie->en_henChapterInBooting = cfw.cfw_apenChapters[iBooting];
        pwie->en_cbtChapterBootType = (ChapterBootType)iBootType;
        pgie->ApplyChapterSaveOnBoot();
        // Restored states are states the markers know.
        FUZZ_CHECK(cfw.cfw_penBeacon->en_bActive == 2 || cfw.cfw_penBeacon->en_bActive == TRUE ||
                   cfw.cfw_penBeacon->en_bActive == FALSE);
        FUZZ_CHECK(cfw.cfw_penObjective->en_iRenderingIndex == -2 ||
                   (cfw.cfw_penObjective->en_mosMissionObjectiveState >= MOS_NONE &&
                    cfw.cfw_penObjective->en_mosMissionObjectiveState <= MOS_FAILED));
        FUZZ_CHECK(cfw.cfw_penSecret->en_sesState == (SecretEntityState)-2 || cfw.cfw_penSecret->en_sesState == SES_NONE ||
                   cfw.cfw_penSecret->en_sesState == SES_FULFILLED);
        ctRestored += cfw.cfw_penBeacon->en_bActive != 2;
        ctRestored += cfw.cfw_penObjective->en_iRenderingIndex != -2;
        ctRestored += cfw.cfw_penSecret->en_sesState != (SecretEntityState)-2;
      }
    }
  }
  pwie->en_henChapterInBooting = nullptr;
  psls->sls_scsCurrentChapter.scs_strWorld = strWorld;
  psls->sls_scsCurrentChapter.scs_ulChapterEntityID = iChapterID;

  // A reset keeps down only entities that exist.
  CBootKeepList *pbkl = pgie->GetStoredChapterRecord();
  FUZZ_CHECK(pbkl != nullptr);
  for (INDEX i = 0; i < pbkl->bkl_ahenKept.Count(); i++) FUZZ_CHECK(pbkl->bkl_ahenKept[i].Get() != nullptr);
  const INDEX ctListed = psls->sls_scsCurrentChapter.scs_ceidUnableToResurrect.ec_aulEntityID.Count();
  const INDEX ctMarked = pgie->MarkUnableToResurrect(cfw.cfw_apenChapters[0]);
  FUZZ_CHECK(ctMarked == 1 || ctMarked == ctListed + 1);

  // The next chapter start keeps the absent players, never more than the
  // slots hold, each save its own object.
  pwie->en_henCurrentChapter = cfw.cfw_apenChapters[1];
  pgie->StoreChapterState();
  const CStoredChapterStatus &scs = pgie->GetStoredLevelStatus()->sls_scsCurrentChapter;
  for (INDEX i = 0; i < STORED_PLAYER_SAVES; i++) {
    const CPlayerSave *pps = scs.scs_ahpsPlayerData[i].Get();
    for (INDEX j = i + 1; j < STORED_PLAYER_SAVES && pps != nullptr; j++) {
      FUZZ_CHECK(scs.scs_ahpsPlayerData[j].Get() != pps);
    }
  }
  FUZZ_CHECK(scs.scs_ulChapterEntityID == 3);
  pwie->en_henCurrentChapter = nullptr;
  pgie->SetStoredLevelStatus(nullptr);
  FUZZ_CHECK(pgie->GetStoredLevelStatus() == nullptr);
  return ctRestored;
}
