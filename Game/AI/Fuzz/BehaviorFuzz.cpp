// Fuzz entry of a character behaviour file: any bytes as a ".cb" obtained
// through the stock, then a brain with a foe decides on it (see
// BehaviorFuzzing.h).

#include "Game/AI/Fuzz/BehaviorFuzzing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzDeclareEngine();
  thrRegisterMainThread();
  if (fuzzSeedFolder() == nullptr) return 0;
  CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  CCharacterState *pcs = memNewTypedObject<CCharacterState>(mdTypeOf<CCharacterState>());
  pcb->cb_acsCharacterStates.Add(pcs);
  CCustomBehaviorArea *pcba = memNewTypedObject<CCustomBehaviorArea>(mdTypeOf<CCustomBehaviorArea>());
  pcba->cba_fDistance = 50.0f;
  pcs->cs_dcLand.dca_ccbaCustomBehaviorAreas.Add(pcba);
  pcba->cba_mhAIMomentHandler.caimh_amhMomentHandlers.Push().bal_idMoment = IDENT("Action");
  fuzzWriteSeed("BehaviorFuzz", "one-area", aiFuzzBehaviorFileBytes(pcb));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 64 * 1024) return 0;
  fuzzQuietLog();
  FUZZ_CHECK(aiFuzzBehavior(pubData, ctData));
  return 0;
}
