// The mechanism of a model without a mechanism template: one part whose
// hull is the model's own collision mesh.

#include "Game/LevelLogic/MeshMechanism.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// The caller owns the returned mechanism and ends it with lvlDeleteMechanism.
CMechanism *lvlNewMeshMechanism(CModelRenderable *pmr, BOOL bKinematicBody) {
  if (pmr == nullptr) return nullptr;
  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  pmch->mch_pre = pmr;
  pmch->mch_penOwner = pmr->as_penOwner;
  pmch->mch_qvRenderableOrg = pmr->GetAbsolutePlacement();
  const QuatVect qvPlacement = pmr->GetAbsolutePlacement();
  // A body the renderable hangs from carries the hull along.
  CBody *pboCarrier = dynamic_cast<CBody *>(pmr->as_pasParent);

  CMechanismPart &mp = pmch->mch_aptMechanismParts.Push();
  CBody *pbo = nullptr;
  if (bKinematicBody) {
    pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
    pbo->bo_pmchMechanism = pmch;
    // Body and hull both carry 0, the index of the single part pushed above.
    pbo->bo_iMechanismPart = 0;
    pbo->as_penOwner = pmch->mch_penOwner;
    pbo->SetAbsolutePlacement(qvPlacement);
    pbo->Activate();
    mp.mp_pboBody = pbo;
  }
  CModelHull *phu = new (mdTypeOf<CModelHull>()) CModelHull;
  phu->SetModelConfiguration(pmr->GetModelConfiguration());
  phu->SetStretch(pmr->GetStretch());
  phu->hu_pmchMechanism = pmch;
  phu->hu_iPartIndex = 0;
  phu->as_penOwner = pmch->mch_penOwner;
  phu->SetAbsolutePlacement(qvPlacement);
  // The hull hangs from the new kinematic body if there is one, otherwise from the carrier, and
  // from nothing when both are null.
  CAspect *pasParent = pbo != nullptr ? (CAspect *)pbo : (CAspect *)pboCarrier;
  phu->SetBody(phyGetBodyOfAspect(pasParent));
  phu->SetParent(pasParent);
  phu->Activate();
  // With a body, the part refers to the body and the hull is reached through it; without one, the
  // part names the hull directly.
  if (pbo == nullptr) mp.mp_phuHull = phu;
  // This comes last because it replaces the parent from which the carrier was read, and because
  // the part must already have its body or hull.
  pmr->SetParent(pmch->GetPartAspect(0));
  return pmch;
}

void lvlDeleteMechanism(CMechanism *pmch) {
  if (pmch == nullptr) return;
  pmch->Clear();
  memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
}
