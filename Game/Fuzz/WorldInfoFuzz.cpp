// Fuzz entry of the world information and its chapters: the input is a
// world's file, loaded and started fresh by a simulation (the world
// information, when the file has one, resets the world to its first
// chapter). Then the world is reset to each chapter of its list, and the
// current chapter is set to every chapter of the list, from the current
// one and from its chain's start. Chains from files may loop or break:
// every step ends, and a reset leaves no reset running.

#include "Engine/World/Fuzz/FuzzLevel.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include <cstddef>
#include <cstdint>

// A world information with a main chain of three chapters, the last one
// linked back to the second, and a secret chain of one.
static std::string MakeSeed(void) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  CResourceFile *prf = pwo->GetFile();
  CWorldInfoEntity *pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  pwie->en_ulEntityID = 1;
  pwo->wo_cenEntities.Add(pwie);
  pwo->wo_penWorldInfo = pwie;
  CChapterInfoEntity *apen[4];
  for (INDEX i = 0; i < 4; i++) {
    apen[i] = new (mdTypeOf<CChapterInfoEntity>()) CChapterInfoEntity;
    apen[i]->en_ulEntityID = 2 + i;
    apen[i]->en_strName = CString::PrintF("Chapter %1", i);
    apen[i]->en_strDescription = "No description";
    pwo->wo_cenEntities.Add(apen[i]);
  }
  apen[0]->en_henNextChapter = apen[1];
  apen[1]->en_henNextChapter = apen[2];
  apen[2]->en_henNextChapter = apen[1];
  pwie->en_henFirstChapter = apen[0];
  pwie->en_henFirstSecreetChapter = apen[3];
  return fuzzWorldFileBytes(prf);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzStartLevels();
  fuzzWriteSeed("WorldInfoFuzz", "chapters", MakeSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 1024 * 1024) return 0;
  fuzzStartLevels();
  const std::vector<std::string> astrFiles = fuzzFillFolder(pubData, ctData, ".wld");
  CSimulation *psim = fuzzStartSimulation(astrFiles[0].c_str(), nullptr);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr) {
    FUZZ_CHECK(!pwie->en_bResetChapterInProgress);
    const INDEX ctChapters = pwie->GetChaptersCount();
    FUZZ_CHECK(ctChapters <= 3 * WORLD_CHAPTER_CHAIN_LIMIT);
    for (INDEX i = 0; i < ctChapters; i++) {
      pwie->srvResetWorldToChapter(pwie->GetChapter(i), CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
      FUZZ_CHECK(!pwie->en_bResetChapterInProgress);
      FUZZ_CHECK(pwie->en_ewrtWorldResetingType == WRT_INVALID);
    }
    for (INDEX i = 0; i < ctChapters; i++) {
      pwie->SetCurrentChapter(pwie->GetChapter(i), FALSE);
      pwie->SetCurrentChapter(pwie->GetChapter(i), TRUE);
      (void)pwie->GetNextChapter(pwie->GetChapter(i));
      (void)pwie->GetPreviousChapter(pwie->GetChapter(i));
      (void)pwie->GetChapterIndex(pwie->GetChapter(i));
    }
    pwie->JumpToNextLevel();
  }
  fuzzTicks(psim, 5);
  psim->Stop();
  delete psim;
  fuzzForgetFiles();
  return 0;
}
