/*
 * Ties a mechanism to its renderable through one motion handler, which mch_pmmhMotionHandler holds
 * between the add call and the remove call.
 */
#include "Engine/Physics/Mechanisms/MechanismMotionLink.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismMotionHandler.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Project/Running/ProjectGame.h"

void phyAddMechanismMotionHandler(CMechanism &mch) {
  // A second call does nothing, so a mechanism has at most one handler.
  if (mch.mch_pre == nullptr || mch.mch_pmmhMotionHandler != nullptr) return;
  CMechanismMotionHandler *pmmh = new (mdTypeOf<CMechanismMotionHandler>()) CMechanismMotionHandler;
  pmmh->mmh_pmchMechanism = &mch;
  pmmh->mmh_timStartTime = prjGetCurrentTime();
  mch.mch_pre->AddMotionHandler(pmmh);
  mch.mch_pmmhMotionHandler = pmmh;
}

void phyRemoveMechanismMotionHandler(CMechanism &mch) {
  CMechanismMotionHandler *pmmh = mch.mch_pmmhMotionHandler;
  if (pmmh == nullptr) return;
  // Taken off the renderable first, so that it never holds a deleted handler.
  if (mch.mch_pre != nullptr) mch.mch_pre->RemoveMotionHandler(pmmh);
  obDeleteObject(pmmh);
  mch.mch_pmmhMotionHandler = nullptr;
}
