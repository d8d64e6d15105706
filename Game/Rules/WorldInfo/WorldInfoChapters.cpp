// The chapter chains of the world information: walks, queries, the current
// chapter, the favourite chapter, the level's end, the players' teleport and
// the camera bookkeeping. Chains come from files and may loop or break:
// every walk stops after WORLD_CHAPTER_CHAIN_LIMIT links and treats the
// chain as ending there.

#include "Game/Rules/WorldInfoEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Network/NetworkState.h"

// The name is kept in a function static, so all world informations share it and it outlasts each
// of them. As a name and not a handle, it has to be looked up again when it is restored.
CString &wieFavoriteChapter(void) {
  static CString strFavorite;
  return strFavorite;
}

// The chapters of the chain from the start, in order, as far as the links
// resolve and the bound allows.
static void WalkChain(CChapterInfoEntity *penStart, CDynamicContainer<CChapterInfoEntity> &cenChain) {
  CChapterInfoEntity *pen = penStart;
  // Chapters A, B, C with C linking back to B give the list A, B, C: each chapter is listed once.
  for (INDEX ct = 0; pen != nullptr && ct < WORLD_CHAPTER_CHAIN_LIMIT; ct++) {
    cenChain.Add(pen);
    pen = pen->GetNextChapter();
    // A chain that comes back to a chapter it passed ends there.
    if (pen != nullptr && cenChain.Contains(pen)) break;
  }
}

// Uses the same bounded walk, so a chapter that lies beyond the limit counts as outside the chain.
static BOOL IsInChain(CChapterInfoEntity *penStart, CChapterInfoEntity *penChapter) {
  CDynamicContainer<CChapterInfoEntity> cenChain;
  WalkChain(penStart, cenChain);
  return cenChain.Contains(penChapter);
}

// Finds the start of the chain that holds the chapter, trying the three starts in the order
// listed. Null, or a chapter in none of the chains, falls back to the first chapter, and without
// one to a chapter entity in the world with the fixed name below. The start returned therefore
// need not lead to the chapter, and callers still have to look for it.
CChapterInfoEntity *CWorldInfoEntity::GetChainStart(CChapterInfoEntity *penChapter) {
  if (penChapter != nullptr) {
    for (CChapterInfoEntity *penStart :
         {en_henFirstChapter.Get(), en_henFirstSecreetChapter.Get(), en_henFirstCutSceneChapter.Get()}) {
      if (penStart != nullptr && IsInChain(penStart, penChapter)) return penStart;
    }
  }
  if (CChapterInfoEntity *penFirst = en_henFirstChapter.Get()) return penFirst;
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return nullptr;
  CDataType *pdtChapter = mdTypeOf<CChapterInfoEntity>();
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    // The type must match exactly, so an entity of a derived class is passed over. The match is
    // also what makes the static cast valid.
    if (pen->mdGetDataType() == pdtChapter && pen->en_strName == "Player Start - ") {
      return static_cast<CChapterInfoEntity *>(pen);
    }
  }
  return nullptr;
}

// Joins the three chains in this order, and GetChapter's index counts through the result: chains
// of 5, 2 and 1 chapters take the indices 0 to 4, 5 to 6 and 7. Repeats are dropped only within
// one chain, so a chapter reached from two starts is listed twice.
void CWorldInfoEntity::CollectChapters(CDynamicContainer<CChapterInfoEntity> &cenChapters) {
  for (CChapterInfoEntity *penStart :
       {en_henFirstChapter.Get(), en_henFirstSecreetChapter.Get(), en_henFirstCutSceneChapter.Get()}) {
    CDynamicContainer<CChapterInfoEntity> cenChain;
    WalkChain(penStart, cenChain);
    for (INDEX i = 0; i < cenChain.Count(); i++) cenChapters.Add(cenChain[i]);
  }
}

// Walks the links from the start to the wanted chapter, finishes every chapter passed on the way
// and then starts the wanted one. With A, B, C in a chain and A current, asking for C finishes A
// and B and starts C. A null chapter skips the walk and only clears the current one.
void CWorldInfoEntity::SetCurrentChapter(CChapterInfoEntity *penChapter, BOOL bFromChainStart) {
  CChapterInfoEntity *penWalkStart = nullptr;
  if (bFromChainStart) penWalkStart = GetChainStart(penChapter);
  else penWalkStart = en_henCurrentChapter.Get() != nullptr ? en_henCurrentChapter.Get() : penChapter;

  if (penChapter != nullptr && penWalkStart != nullptr) {
    CDynamicContainer<CChapterInfoEntity> cenPassed;
    CChapterInfoEntity *pen = penWalkStart;
    for (INDEX ct = 0; pen != penChapter; ct++) {
      if (ct >= WORLD_CHAPTER_CHAIN_LIMIT) {
        conWarning("Inifinite loop found in chapters info chain. Unable to set current chapter info.\n");
        return;
      }
      // The passed chapters are only noted during the walk. Both failure paths return before any
      // OnFinished call, so a failed request leaves the current chapter as it was.
      cenPassed.Add(pen);
      pen = pen->GetNextChapter();
      if (pen == nullptr) {
        CGameInfoEntity *pgie = GetGameInfo();
        const CString strLevel = pgie != nullptr ? pgie->GetLevelFileName() : CString();
        conWarning("WorldInfo::SetCurrentChapter() Level \"%1\", chapter \"%2\", ID=\"%3\" can't be started because "
                   "it can't be found in chain of next chapters.\n",
                   strLevel, penChapter->en_strName, penChapter->en_ulEntityID);
        return;
      }
    }
    for (INDEX i = 0; i < cenPassed.Count(); i++) cenPassed[i]->OnFinished();
  }
  // Set before OnStarted, so that code run from there already sees the new chapter as the current
  // one.
  en_henCurrentChapter = penChapter;
  if (CChapterInfoEntity *penCurrent = en_henCurrentChapter.Get()) penCurrent->OnStarted();
}

void CWorldInfoEntity::SetCurrentChapterEntity(CChapterInfoEntity *penChapter) { SetCurrentChapter(penChapter, FALSE); }

INDEX CWorldInfoEntity::GetChaptersCount(void) {
  CDynamicContainer<CChapterInfoEntity> cenChapters;
  CollectChapters(cenChapters);
  return cenChapters.Count();
}

CChapterInfoEntity *CWorldInfoEntity::GetChapter(INDEX iChapter) {
  CDynamicContainer<CChapterInfoEntity> cenChapters;
  CollectChapters(cenChapters);
  // An index out of range gives null, which the name and description queries turn into an empty
  // string.
  if (iChapter < 0 || iChapter >= cenChapters.Count()) {
    conWarning("WorldInfo::GetChapter() Chapter with given index doesn't exist.\n");
    return nullptr;
  }
  return cenChapters[iChapter];
}

CChapterInfoEntity *CWorldInfoEntity::GetChapterByName(const CString &strName) {
  CDynamicContainer<CChapterInfoEntity> cenChapters;
  CollectChapters(cenChapters);
  for (INDEX i = 0; i < cenChapters.Count(); i++) {
    // The first match in the joined order wins when several chapters share a name.
    if (cenChapters[i]->en_strName == strName) return cenChapters[i];
  }
  return nullptr;
}

CString CWorldInfoEntity::GetChapterName(INDEX iChapter) {
  CChapterInfoEntity *pen = GetChapter(iChapter);
  return pen != nullptr ? pen->en_strName : CString();
}

CString CWorldInfoEntity::GetChapterDescription(INDEX iChapter) {
  CChapterInfoEntity *pen = GetChapter(iChapter);
  if (pen == nullptr) return CString();
  // This text stands for a description nobody filled in, so the index is shown in its place:
  // chapter 3 gives "3".
  if (pen->en_strDescription == "No description") return CString::PrintF("%1", iChapter);
  return pen->en_strDescription;
}

INDEX CWorldInfoEntity::GetChapterIndex(const Handle<CChapterInfoEntity> &henChapter) {
  CChapterInfoEntity *penChapter = henChapter.Get();
  if (penChapter == nullptr) {
    conWarning("WorldInfo::GetChapterIndex() Invalid chapter handle argument.\n");
    return -1;
  }
  CDynamicContainer<CChapterInfoEntity> cenChain;
  // The index is the position within the chapter's own chain, so the first chapter of any of the
  // chains gives 0. It is -1 when the chain found does not hold the chapter.
  WalkChain(GetChainStart(penChapter), cenChain);
  return cenChain.IndexOf(penChapter);
}

CChapterInfoEntity *CWorldInfoEntity::GetNextChapter(CChapterInfoEntity *penChapter) {
  CDynamicContainer<CChapterInfoEntity> cenChain;
  WalkChain(GetChainStart(penChapter), cenChain);
  // A null chapter still yields a chain, that of the fallback start, so the index is forced to -1
  // to give null.
  const INDEX i = penChapter != nullptr ? cenChain.IndexOf(penChapter) : -1;
  if (i < 0) return nullptr;
  // Wraps around at the end: in a chain of 4, index 3 gives (3 + 1) % 4 = 0.
  return cenChain[(i + 1) % cenChain.Count()];
}

CChapterInfoEntity *CWorldInfoEntity::GetPreviousChapter(CChapterInfoEntity *penChapter) {
  CDynamicContainer<CChapterInfoEntity> cenChain;
  WalkChain(GetChainStart(penChapter), cenChain);
  const INDEX i = penChapter != nullptr ? cenChain.IndexOf(penChapter) : -1;
  if (i < 0) return nullptr;
  // Adding the count first keeps the dividend from going negative: in a chain of 4, index 0 gives
  // (0 + 4 - 1) % 4 = 3.
  return cenChain[(i + cenChain.Count() - 1) % cenChain.Count()];
}

// Walks only the chain of the fallback start. The limit is tested before the chapter, so a chapter
// is not before itself. If the limit is null or not in the chain, every chapter within the walk's
// bound counts as before it.
BOOL CWorldInfoEntity::IsChapterBefore(CChapterInfoEntity *penChapter, CChapterInfoEntity *penLimit) {
  CChapterInfoEntity *pen = GetChainStart(nullptr);
  for (INDEX ct = 0; pen != nullptr && pen != penLimit && ct < WORLD_CHAPTER_CHAIN_LIMIT; ct++) {
    if (pen == penChapter) return TRUE;
    pen = pen->GetNextChapter();
  }
  return FALSE;
}

BOOL CWorldInfoEntity::IsChapterAfter(CChapterInfoEntity *penChapter, CChapterInfoEntity *penFrom,
                                      CChapterInfoEntity *penLimit) {
  // The walk begins one link after the start and stops at the limit, so in a straight chain
  // neither end counts: in A, B, C, D from A to D, only B and C give TRUE. A null limit leaves the
  // far end open.
  CChapterInfoEntity *pen = penFrom != nullptr ? penFrom->GetNextChapter() : nullptr;
  for (INDEX ct = 0; pen != nullptr && pen != penLimit && ct < WORLD_CHAPTER_CHAIN_LIMIT; ct++) {
    if (pen == penChapter) return TRUE;
    pen = pen->GetNextChapter();
  }
  return FALSE;
}

// Resets to the chapter when there is one, and logs "Started chapter:
// <name> (<description>)" of the chapter then current.
static void ResetToChapterAndLog(CWorldInfoEntity *pwie, CChapterInfoEntity *penChapter) {
  if (penChapter == nullptr) return;
  pwie->ResetWorldToChapter(penChapter);
  CChapterInfoEntity *pen = pwie->en_henCurrentChapter.Get();
  if (pen == nullptr) return;
  conInfo("Started chapter: %1 (%2)\n", pen->en_strName, pen->en_strDescription);
}

void CWorldInfoEntity::ResetWorldToPreviousChapter(void) {
  // Does nothing on a client or without a current chapter. From the first chapter of a chain it
  // wraps to the last one.
  if (!netIsClient()) ResetToChapterAndLog(this, GetPreviousChapter(en_henCurrentChapter.Get()));
}

void CWorldInfoEntity::ResetWorldToNextChapter(void) {
  if (!netIsClient()) ResetToChapterAndLog(this, GetNextChapter(en_henCurrentChapter.Get()));
}

void CWorldInfoEntity::StoreFavoriteChapter(void) {
  if (netIsClient()) return;
  CChapterInfoEntity *pen = en_henCurrentChapter.Get();
  if (pen == nullptr) {
    conInfo("There is no current chapter, can't store favorite chapter.\n");
    return;
  }
  wieFavoriteChapter() = pen->en_strName;
  conInfo("Chapter \"%1\" (%2) stored as favorite chapter.\n", pen->en_strName, pen->en_strDescription);
}

void CWorldInfoEntity::RestoreFavoriteChapter(void) {
  if (netIsClient()) return;
  if (wieFavoriteChapter().IsEmpty()) {
    conInfo("Save favorite chapter first.\n");
    return;
  }
  // The name is searched in this world's chains, so one stored in another level may find nothing
  // here.
  CChapterInfoEntity *pen = GetChapterByName(wieFavoriteChapter());
  if (pen == nullptr) {
    conInfo("Chapter with name stored as favorite chapter can't be found in chain of chapters.\n");
    return;
  }
  ResetToChapterAndLog(this, pen);
}

void CWorldInfoEntity::JumpToNextLevel(void) {
  if (netIsClient()) return;
  CDynamicContainer<CChapterInfoEntity> cenChain;
  WalkChain(GetChainStart(nullptr), cenChain);
  if (cenChain.Count() == 0) return;
  // Activates the last chapter of the chain directly, with no OnFinished call here for the
  // chapters skipped. In a looping chain the last one is the chapter before the first repeat.
  cenChain[cenChain.Count() - 1]->ActivateBy(this);
}

void CWorldInfoEntity::AssureThatIsBooted(const Handle<CEntity> &hen) {
  CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(hen.Get());
  if (pbe == nullptr) {
    conWarning("WorldInfo::AssureThatIsBooted() Called with NULL entity argument.\n");
    return;
  }
  if (!(pbe->en_ulBaseFlags & BEF_SHUTEDDOWN)) return;
  pbe->OnBoot();
  // OnBoot may remove the entity, so the handle is asked again before the flag is written. Until
  // then the entity still carries the shut-down flag.
  if (hen.Get() != nullptr) pbe->en_ulBaseFlags &= ~BEF_SHUTEDDOWN;
}

void CWorldInfoEntity::TeleportPlayersToCurentChapter(void) {
  CGameInfoEntity *pgie = GetGameInfo();
  CChapterInfoEntity *penChapter = en_henCurrentChapter.Get();
  if (pgie == nullptr || penChapter == nullptr) return;
  INDEX iTeleported = 0;
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerBrainEntity *pbr = pgie->GetPlayerBrain(iSlot);
    CPlayerPuppetEntity *ppup = pbr != nullptr ? pbr->GetPuppet() : nullptr;
    if (ppup == nullptr || ppup->GetEntity() == nullptr) continue;
    // Counts only the players actually moved, so puppets in slots 0 and 2 take the start
    // placements 0 and 1 without a gap.
    plrTeleportPuppet(ppup, penChapter->GetPlayerStartPlacement(iTeleported++));
  }
}

void CWorldInfoEntity::ClearRuntimeLists(void) {
  en_cenPuppetsInExisting.Clear();
  en_eaRidesInExisting.Clear();
  for (CEntityArray *pea :
       {&en_eaSpawnSlotsEvil, &en_eaSpawnSlotsGood, &en_eaSpawnSlotsMisc, &en_eaWaitingForSpawnSlotEvil,
        &en_eaWaitingForSpawnSlotGood, &en_eaWaitingForSpawnSlotMisc, &en_eaRequire2DRendering,
        &en_eaRequireOpaqueRendering, &en_eaRequireTranslucentRendering}) {
    pea->Clear();
  }
  en_henLastSpawnerThatSpawned = nullptr;
  en_henLastUser = nullptr;
  en_henBoss = nullptr;
  en_strBossName.Clear();
  // -1 means that no time factor is requested. Only a pending request sets the global factor back
  // to 1; otherwise it is left alone.
  if (en_fDesiredRTF != -1.0f) {
    simRealTimeFactor = 1.0f;
    en_fDesiredRTF = -1.0f;
  }
}

// ---- Cameras ----

// The link is stored as an entity's: what it names is checked to be a camera.
static CCameraEntity *CameraOf(const Handle<CCameraEntity> &hcam) {
  return dynamic_cast<CCameraEntity *>(Handle<CEntity>(hcam).Get());
}

void CWorldInfoEntity::StartAutoStartCamera(void) {
  // Cleared first, so a link that names no camera leaves none active.
  en_henCamera = nullptr;
  if (CameraOf(en_henAutoStartCamera) != nullptr) en_henCamera = en_henAutoStartCamera;
}

void CWorldInfoEntity::StartCameraAfterBoot(void) { StartAutoStartCamera(); }

void CWorldInfoEntity::SetCamera(const Handle<CCameraEntity> &hcamCamera) {
  // While a camera is active the handle is replaced unchecked, so one that names no camera ends
  // the sequence. With none active, only a real camera is accepted, and the fire buttons are
  // released before it takes over.
  if (IsCameraActive()) {
    en_henCamera = hcamCamera;
    return;
  }
  if (CameraOf(hcamCamera) == nullptr) return;
  // Nobody keeps shooting through the sequence.
  if (CGameInfoEntity *pgie = GetGameInfo()) {
    for (INDEX iPlayer = 0; iPlayer < GAME_PLAYER_SLOTS; iPlayer++) {
      if (CPlayerPuppetEntity *ppup = pgie->GetPlayerPuppet(iPlayer)) ppup->ReleaseBothFireButtons();
    }
  }
  en_henCamera = hcamCamera;
}

void CWorldInfoEntity::UnsetCamera(const Handle<CCameraEntity> &hcamCamera) {
  // Only the camera in use can take itself off, so one that was already replaced does not end its
  // successor's sequence.
  if (en_henCamera == hcamCamera) en_henCamera = nullptr;
}

CCameraEntity *CWorldInfoEntity::GetCamera(void) { return CameraOf(en_henCamera); }

// Follows from the handle alone, so once it no longer resolves to a camera the sequence counts as
// over, even without an UnsetCamera call.
BOOL CWorldInfoEntity::IsCameraActive(void) { return GetCamera() != nullptr; }

Handle<CChapterInfoEntity> CWorldInfoEntity::GetChapterInWorld(INDEX iChapter) { return GetChapter(iChapter); }

Handle<CChapterInfoEntity> CWorldInfoEntity::ScriptGetChapterByName(const CString &strName) {
  return GetChapterByName(strName);
}
