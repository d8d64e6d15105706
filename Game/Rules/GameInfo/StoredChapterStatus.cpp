/*
 * Copies, hands over, searches and describes the stored snapshots of a chapter and a level. The
 * player saves are the only objects a chapter status owns through handles, so each operation on
 * them must leave one owner per save: copying makes new saves, taking moves the handles, and the
 * destructor deletes what is left. The other lists are plain values, copied into storage that is
 * reused where possible. Entities are remembered by ID and looked up again in the current world.
 */
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <cstring>
#include <type_traits>

// A linear search over all entities of the world, in which null entries are skipped; the first
// match wins.
CEntity *FindEntityByID(ULONG ulEntityID) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return nullptr;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    if (pen != nullptr && pen->en_ulEntityID == ulEntityID) return pen;
  }
  return nullptr;
}

BOOL CEntityIDContainer::ContainsID(ULONG ulEntityID) const {
  for (INDEX i = 0; i < ec_aulEntityID.Count(); i++) {
    if (ec_aulEntityID[i] == ulEntityID) return TRUE;
  }
  return FALSE;
}

// A handle without a live entity counts as not listed.
BOOL CEntityIDContainer::Contains(const Handle<CEntity> &hen) const {
  CEntity *pen = hen.Get();
  return pen != nullptr && ContainsID(pen->en_ulEntityID);
}

// Duplicates are not filtered: adding the same entity twice lists its ID twice.
INDEX CEntityIDContainer::Add(const Handle<CEntity> &hen) {
  CEntity *pen = hen.Get();
  // Only entities of the world's file have IDs a later boot can find.
  if (CODEGUARD_CHECK(pen == nullptr || pen->en_ulEntityID == 0xFFFFFFFFUL)) return ec_aulEntityID.Count();
  ec_aulEntityID.Push(pen->en_ulEntityID);
  return ec_aulEntityID.Count();
}

CDataType *CStoredChapterStatus::mdGetDataType(void) const { return mdTypeOf<CStoredChapterStatus>(); }
CDataType *CStoredLevelStatus::mdGetDataType(void) const { return mdTypeOf<CStoredLevelStatus>(); }

CStoredChapterStatus::~CStoredChapterStatus() { DeletePlayerSaves(); }

void CStoredChapterStatus::DeletePlayerSaves(void) {
  for (INDEX i = 0; i < STORED_PLAYER_SAVES; i++) {
    CPlayerSave *pps = scs_ahpsPlayerData[i].Get();
    // The slot is emptied before the save is deleted, so it never refers to a save being
    // destroyed.
    scs_ahpsPlayerData[i] = nullptr;
    obDeleteObject(pps);
  }
}

// The other's elements, in storage this array keeps when it is large enough.
template<class T> static void CopyKeepingStorage(CStaticStackArray<T> &aDest, const CStaticStackArray<T> &aSource) {
  // The old elements go first, so both branches below fill the array from position 0.
  aDest.PopAll();
  aDest.Reserve(aSource.Count());
  if constexpr (std::is_trivially_copyable_v<T>) {
    // The lists of IDs run to thousands: one block copy.
    if (aSource.Count() > 0) memcpy((void *)aDest.sa_pItems, aSource.sa_pItems, sizeof(T) * (size_t)aSource.Count());
    // The block copy bypasses Push, so the count is set by hand.
    aDest.sa_ctCount = aSource.Count();
  } else {
    for (INDEX i = 0; i < aSource.Count(); i++) aDest.Push(aSource[i]);
  }
}

// Each slot falls into one of three cases: no source save deletes this one, two saves assign the
// values in place, and a source alone makes a new copy. Assigning in place keeps the existing
// object, so handles to it stay valid.
void CStoredChapterStatus::CopyPlayerSavesFrom(const CStoredChapterStatus &scsOther) {
  if (&scsOther == this) return;
  for (INDEX i = 0; i < STORED_PLAYER_SAVES; i++) {
    const CPlayerSave *ppsSource = scsOther.scs_ahpsPlayerData[i].Get();
    CPlayerSave *pps = scs_ahpsPlayerData[i].Get();
    if (ppsSource == nullptr) {
      scs_ahpsPlayerData[i] = nullptr;
      obDeleteObject(pps);
    } else if (pps != nullptr) {
      *pps = *ppsSource;
    } else {
      scs_ahpsPlayerData[i] = new (mdTypeOf<CPlayerSave>()) CPlayerSave(*ppsSource);
    }
  }
}

void CStoredChapterStatus::TakePlayerSavesFrom(CStoredChapterStatus &scsOther) {
  if (&scsOther == this) return;
  // The own saves must go first: the loop overwrites their handles, after which nothing here could
  // delete them.
  DeletePlayerSaves();
  for (INDEX i = 0; i < STORED_PLAYER_SAVES; i++) {
    scs_ahpsPlayerData[i] = scsOther.scs_ahpsPlayerData[i];
    // Emptying the source slot leaves a single owner; otherwise both destructors would delete the
    // same save.
    scsOther.scs_ahpsPlayerData[i] = nullptr;
  }
}

void CStoredChapterStatus::CopyFrom(const CStoredChapterStatus &scsOther) {
  // Copying onto itself must stop here, because CopyKeepingStorage empties the destination before
  // it reads the source.
  if (&scsOther == this) return;
  CopyPlayerSavesFrom(scsOther);
  scs_strWorld = scsOther.scs_strWorld;
  scs_ulChapterEntityID = scsOther.scs_ulChapterEntityID;
  scs_gsGameStats = scsOther.scs_gsGameStats;
  CopyKeepingStorage(scs_ceidUnableToResurrect.ec_aulEntityID, scsOther.scs_ceidUnableToResurrect.ec_aulEntityID);
  CopyKeepingStorage(scs_anbdNavigationalBeacons, scsOther.scs_anbdNavigationalBeacons);
  CopyKeepingStorage(scs_amodMissionObjectives, scsOther.scs_amodMissionObjectives);
  CopyKeepingStorage(scs_asedSecretEntities, scsOther.scs_asedSecretEntities);
}

// The level's parameters are assigned, while the chapters need CopyFrom because their assignment
// is deleted.
void CStoredLevelStatus::CopyFrom(const CStoredLevelStatus &slsOther) {
  if (&slsOther == this) return;
  sls_scsFirstChapter.CopyFrom(slsOther.sls_scsFirstChapter);
  sls_scsCurrentChapter.CopyFrom(slsOther.sls_scsCurrentChapter);
  sls_sgpGameParams = slsOther.sls_sgpGameParams;
}

CPlayerSave *CStoredChapterStatus::FindPlayerSave(const CString &strPlayerName) {
  for (INDEX i = 0; i < STORED_PLAYER_SAVES; i++) {
    CPlayerSave *pps = scs_ahpsPlayerData[i].Get();
    if (pps != nullptr && strCompareNoCase(pps->ps_strPlayerName, strPlayerName) == 0) return pps;
  }
  return nullptr;
}

CString CStoredChapterStatus::GetDescription(void) {
  CString str;
  // The ID is resolved in the current world. No match, or an entity that is not a chapter, gives
  // "<unknown>".
  CChapterInfoEntity *penChapter = dynamic_cast<CChapterInfoEntity *>(FindEntityByID((ULONG)scs_ulChapterEntityID));
  if (penChapter != nullptr) {
    str = "Chapter: \"" + penChapter->en_strName + "\"\n";
  } else {
    str = "Chapter: <unknown>\n";
  }
  str += scs_gsGameStats.GetDescription();
  for (INDEX i = 0; i < STORED_PLAYER_SAVES; i++) {
    // Empty slots are left out but the numbering stays that of the slots: saves in 0 and 2 are
    // headed "Save slot 0)" and "Save slot 2)".
    if (CPlayerSave *pps = scs_ahpsPlayerData[i].Get()) {
      str += CString::PrintF("Save slot %1) ", i) + pps->GetDescription();
    }
  }
  return str;
}
