// The handler's core as far as the key-item, appearing and beam steps need
// it while the full core is written elsewhere: construction, waits, the
// teleport of a single player and the end of an action. Replaced by the
// handler's own core file.

#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/LevelLogic/LinkAndActionEntities.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"

// Keeps a wait as an absolute end time that the steps poll, moves the owner to its current marker,
// and resets the shared state when an action ends, so that the next one begins at state 0 with no
// wait set. The look-around and scroller methods do no work here, and look-around reports itself
// complete at once.
CVQ1PlayerAutoActionHandler::CVQ1PlayerAutoActionHandler(CPlayerPuppetEntity *penOwner) : pah_penOwner(penOwner) {}

CVQ1PlayerAutoActionHandler::~CVQ1PlayerAutoActionHandler() {
  // The handle gives null once the renderable is gone, so an effect deleted earlier is not deleted
  // again.
  if (CRenderable *pre = pah_hreAppearingEffectRenderable.Get()) pre->DeleteSubtree();
  pah_pctItemTool = nullptr;
}

CDataType *CVQ1PlayerAutoActionHandler::mdGetDataType(void) const { return nullptr; }

void CVQ1PlayerAutoActionHandler::StartWait(FLOAT fSeconds) {
  pah_tmWaitEnd = prjGetCurrentTime() + simSecondsToTime(fSeconds);
}

BOOL CVQ1PlayerAutoActionHandler::WaitPassed(void) const { return prjGetCurrentTime() >= pah_tmWaitEnd; }

// With -1 as the end, WaitPassed holds at any project time from zero up.
void CVQ1PlayerAutoActionHandler::ClearWait(void) { pah_tmWaitEnd = Time{-1}; }

void CVQ1PlayerAutoActionHandler::TeleportToMarker(void) {
  // The marker is used directly here, so it must still exist when this is called.
  if (pah_penOwner == nullptr || pah_penCurrentMarker == nullptr || !prjIsSinglePlayer()) return;
  pah_penOwner->Teleport(pah_penCurrentMarker->GetPlacement(), FALSE);
}

void CVQ1PlayerAutoActionHandler::FinishCurrentAction(void) {
  pah_fVelocityOverride = 0.0f;
  ClearWait();
  pah_iMiscState = 0;
  if (pah_penOwner != nullptr) {
    ReleaseItemTool();
    pah_penOwner->StopAnim();
    if (CModelRenderable *pmr = pah_penOwner->GetModelRenderable()) {
      if (pmr->GetModelInstance() != nullptr) {
        pmr->NewClonedAnimState(pah_penOwner->en_fAnimLerpTime);
        CAnimQueue::RemoveAnimGroup(&pmr->GetModelInstance()->mi_aqAnimQueue, 3);
      }
    }
  }
  // From here on the resets do not depend on the owner, so they also run for a handler that has
  // none.
  pah_pctItemTool = nullptr;
  if (CRenderable *pre = pah_hreAppearingEffectRenderable.Get()) pre->DeleteSubtree();
  pah_hreAppearingEffectRenderable = nullptr;
  pah_qvDesiredUsedItemPlacement = QuatVect::Identity();
  pah_qvStartUsedItemPlacement = QuatVect::Identity();
  en_tmUsedItemAppearTime = Time{-1};
}

BOOL CVQ1PlayerAutoActionHandler::StepLookAround(void) { return TRUE; }
void CVQ1PlayerAutoActionHandler::StartIntroScroller(void) {}
void CVQ1PlayerAutoActionHandler::StartCreditsScroller(void) {}
void CVQ1PlayerAutoActionHandler::StopScroller(void) {}
