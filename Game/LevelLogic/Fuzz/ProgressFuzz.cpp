// Fuzz entry of secrets, chapters and mission objectives: the first byte
// chooses the kind (its value modulo 3), the rest are its placed settings,
// read by the metadata reader. The entity made from them is found (a
// secret, by a test player, and once more), started and triggered (a
// chapter), or given, done, failed and replicated (an objective, see
// ObjectiveFuzzing.h), and the world's thinks run for 10 s. Whatever the
// values, nothing crashes, a secret ends found and a chapter's link never
// leads back to itself.

#include "Game/LevelLogic/Fuzz/ObjectiveFuzzing.h"
#include "Game/LevelLogic/Fuzz/SpawnerFuzzing.h"
#include "Game/Items/Fuzz/ItemFuzzing.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/LevelLogic/Progress/SecretEntity.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

enum EProgressKind : UBYTE { PFK_SECRET = 0, PFK_CHAPTER = 1, PFK_OBJECTIVE = 2 };

template<class T> std::string ProgressSeed(EProgressKind pfk, T *ppr) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<T>(), ppr);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(ppr);
  return std::string(1, (char)pfk) + fuzzStreamBytes(strm);
}

std::string SecretSeed(void) {
  pupFuzzDeclareTypes();
  CSecretProperties *psp = new (mdTypeOf<CSecretProperties>()) CSecretProperties;
  psp->ep_fHappyMusicPeriod = 1.5f;
  psp->ep_fMessageStay = -2.0f;
  return ProgressSeed(PFK_SECRET, psp);
}

std::string ChapterSeed(void) {
  pupFuzzDeclareTypes();
  CChapterInfoProperties *pcip = new (mdTypeOf<CChapterInfoProperties>()) CChapterInfoProperties;
  pcip->ep_strName = CHAPTER_END_GAME_NAME;
  pcip->ep_strNextLevel = "Content/Levels/Next.wld";
  pcip->ep_ulWeaponsAddedToPlayer = WF_DOUBLE_COLT | WF_SNIPER;
  pcip->ep_wiPreferredWeapon = WI_SNIPER;
  pcip->ep_ctMaxEvilSpawneesAtOnce = 3;
  return ProgressSeed(PFK_CHAPTER, pcip);
}

void FuzzSecret(CSecretProperties *psp, CPlayerPuppetEntity *ppup) {
  CSecretEntity *pen = new (mdTypeOf<CSecretEntity>()) CSecretEntity;
  wldAddEntity(pen);
  pen->OnCreate(psp);
  pen->OnBoot();
  FUZZ_CHECK(pen->en_fHappyMusicPeriod >= 0.0f && pen->en_fMessageStay >= 0.0f);
  const Handle<CEntity> hen(pen);
  pen->MarkFulfilled(Handle<CPlayerPuppetEntity>(ppup));
  pen->MarkFulfilled(Handle<CPlayerPuppetEntity>());
  spnFuzzSteps();
  if (CSecretEntity *penLive = dynamic_cast<CSecretEntity *>(hen.Get())) {
    FUZZ_CHECK(penLive->en_sesState == SES_FULFILLED);
    penLive->OnShutDown();
    penLive->Delete();
  }
}

void FuzzChapter(CChapterInfoProperties *pcip) {
  // Links from outside bytes name nothing of this world.
  pcip->ep_hepTarget = nullptr;
  pcip->ep_hepMessage = nullptr;
  pcip->ep_hepNextChapter = pcip;
  CChapterInfoEntity *pen = new (mdTypeOf<CChapterInfoEntity>()) CChapterInfoEntity;
  pcip->ep_penEntity = pen;
  wldAddEntity(pen);
  pen->OnCreate(pcip);
  FUZZ_CHECK(pcip->ep_hepNextChapter.Get() == nullptr && pen->en_henNextChapter.Get() == nullptr);
  pen->OnUpdateProperties(pcip);
  pen->OnBoot();
  const Handle<CEntity> hen(pen);
  pen->Start();
  SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
  spnFuzzSteps();
  if (CChapterInfoEntity *penLive = dynamic_cast<CChapterInfoEntity *>(hen.Get())) {
    penLive->OnShutDown();
    penLive->Delete();
  }
  pcip->ep_penEntity = nullptr;
}

BOOL FuzzProgress(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 1) return FALSE;
  const UBYTE ubKind = pubData[0] % 3;
  if (ubKind == PFK_OBJECTIVE) return mofFuzzObjective(pubData + 1, ctBytes - 1);
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CPlayerPuppetEntity *ppup = itmFuzzLivingPlayer();
  const Handle<CEntity> henPlayer(ppup);
  const Handle<CEntity> henBrain(ppup->en_henBrain.Get());
  BOOL bRead = FALSE;
  if (ubKind == PFK_CHAPTER) {
    if (CChapterInfoProperties *pcip = filFuzzReadObject<CChapterInfoProperties>(pubData + 1, ctBytes - 1)) {
      resRunPendingResourceTasks();
      FuzzChapter(pcip);
      obDeleteObject(pcip);
      bRead = TRUE;
    }
  } else if (CSecretProperties *psp = filFuzzReadObject<CSecretProperties>(pubData + 1, ctBytes - 1)) {
    resRunPendingResourceTasks();
    FuzzSecret(psp, ppup);
    obDeleteObject(psp);
    bRead = TRUE;
  }
  resRunPendingResourceTasks();
  for (const Handle<CEntity> *phen : {&henPlayer, &henBrain}) {
    if (CEntity *pen = phen->Get()) pen->Delete();
  }
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  return bRead;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  mthInitRandomVectorTable();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("ProgressFuzz", "secret", SecretSeed());
  fuzzWriteSeed("ProgressFuzz", "end-game-chapter", ChapterSeed());
  fuzzWriteSeed("ProgressFuzz", "failed-objective", std::string(1, (char)PFK_OBJECTIVE) + mofObjectiveSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FuzzProgress(pubData, ctData);
  return 0;
}
