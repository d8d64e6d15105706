// Fuzz entry of the trigger: any bytes as a trigger's placed settings, read
// by the metadata reader; three triggers made from them are wired to each
// other (each one's targets are the three, with the events the bytes hold)
// and fired by a trigger and a start event. Whatever the values, every
// chain ends and leaves no nesting depth behind.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/LevelLogic/Logic/VQ1TriggerEntity.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr INDEX tfz_ctTriggers = 3;

std::string TriggerSeed(void) {
  pupFuzzDeclareTypes();
  CVQ1TriggerProperties *ptp = new (mdTypeOf<CVQ1TriggerProperties>()) CVQ1TriggerProperties;
  ptp->ep_eetEvent2 = EET_START;
  ptp->ep_eetEvent3 = EET_DEACTIVATE;
  ptp->ep_bUseCount = TRUE;
  ptp->ep_iCount = 2;
  ptp->ep_bReuseCount = TRUE;
  ptp->ep_eetRange = EET_ACTIVATE;
  ptp->ep_fSendRange = 5.0f;
  ptp->ep_fScore = 2.5f;
  ptp->ep_ctMaxTrigs = 4;
  ptp->ep_tsMessage.ts_strValue = "Seed";
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CVQ1TriggerProperties>(), ptp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(ptp);
  return fuzzStreamBytes(strm);
}

BOOL FuzzTriggers(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CVQ1TriggerProperties *ptp = filFuzzReadObject<CVQ1TriggerProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (ptp == nullptr) return FALSE;
  Handle<CVQ1TriggerEntity> ahen[tfz_ctTriggers];
  for (INDEX i = 0; i < tfz_ctTriggers; i++) {
    CVQ1TriggerEntity *pen = new (mdTypeOf<CVQ1TriggerEntity>()) CVQ1TriggerEntity;
    wldAddEntity(pen);
    pen->OnCreate(ptp);
    pen->OnBoot();
    ahen[i] = pen;
  }
  // Handles from outside bytes name nothing of this world: the triggers
  // target each other instead.
  for (INDEX i = 0; i < tfz_ctTriggers; i++) {
    CVQ1TriggerEntity *pen = ahen[i].Get();
    for (INDEX iTarget = 0; iTarget < VQ1TRIGGER_TARGETS; iTarget++) {
      pen->*CVQ1TriggerEntity::en_apmTargets[iTarget] = ahen[(i + iTarget) % tfz_ctTriggers].Get();
    }
  }
  SendEntityEvent(nullptr, ahen[0].Get(), EET_TRIGGER, nullptr);
  SendEntityEvent(nullptr, ahen[1].Get(), EET_START, ahen[2].Get());
  for (INDEX i = 0; i < tfz_ctTriggers; i++) {
    CVQ1TriggerEntity *pen = ahen[i].Get();
    FUZZ_CHECK(pen != nullptr && pen->en_ctInfiniteRecursionProtection == 0);
    pen->Delete();
  }
  obDeleteObject(ptp);
  return TRUE;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  pupFuzzDeclareTypes();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("TriggerFuzz", "counted-range-trigger", TriggerSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FuzzTriggers(pubData, ctData);
  return 0;
}
