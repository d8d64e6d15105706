#pragma once
// An action list from outside bytes (a metadata file whose object is an
// SBAList), run for a brain with a puppet on random action-selection data
// like a decision would run it, its behaviours then stepped with the world.
// Whatever the bytes hold, nothing crashes, nested lists stop at their
// depth limit and no run is left counted.

#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Streams/Stream.h"
#include <cstdint>
#include <functional>
#include <string>

#define AI_FUZZ_LIST_RUNS 8
#define AI_FUZZ_LIST_STEPS 4

// The bytes of the list as a metadata file holds it.
inline std::string aiFuzzActionListBytes(SBAList *pbal) {
  const std::string str = filFuzzObjectBytes(pbal->mdGetDataType(), pbal);
  FUZZ_CHECK(!str.empty());
  return str;
}

// Runs the list in the bytes for the brain; fnStep moves the world on by
// one step. FALSE when the bytes hold no list.
inline BOOL aiFuzzActionList(const uint8_t *pubData, size_t ctBytes, CBrainEntity *pbr,
                             const std::function<void(void)> &fnStep) {
  SBAList *pbal = filFuzzReadObject<SBAList>(pubData, ctBytes);
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (pbal == nullptr) return FALSE;
  for (INDEX iRun = 0; iRun < AI_FUZZ_LIST_RUNS; iRun++) {
    CActionSelectionData &asd = pbr->en_asd;
    asd.asd_pbenCharacterBrain = pbr;
    asd.asd_fHealthRatio = mthRndF();
    asd.asd_fAreaRatio = mthRndF();
    asd.asd_fDistanceRatio = mthRndF();
    asd.asd_fFoeDistance = mthRndF() < 0.25f ? -1.0f : 50.0f * mthRndF();
    asd.asd_fRnd = mthRndF();
    pbr->en_ulExecutionAbilities = EAF_ALL;
    pbal->Execute(pbr);
    FUZZ_CHECK(aiRunningActionListDepth() == 0);
    for (INDEX iStep = 0; iStep < AI_FUZZ_LIST_STEPS; iStep++) fnStep();
  }
  pbr->SetBehaviorEntity(nullptr);
  fnStep();
  obDeleteObject(pbal);
  return TRUE;
}
