// The mechanism of a model that has no mechanism template of the wanted
// name: one part whose hull is the model itself.

#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Memory/MemoryObjects.h"

void CMechanism::CreateFromModelHull(CModelRenderable *pmr, BOOL bWithBody) {
  Clear();
  if (pmr == nullptr) return;
  mch_pre = pmr;
  mch_penOwner = pmr->as_penOwner;
  mch_qvRenderableOrg = pmr->GetAbsolutePlacement();
  const QuatVect qvPlacement = pmr->GetAbsolutePlacement();
  // A body the renderable hangs from carries the hull along.
  CBody *pboCarrier = dynamic_cast<CBody *>(pmr->as_pasParent);

  CMechanismPart &mp = mch_aptMechanismParts.Push();
  CBody *pbo = nullptr;
  if (bWithBody) {
    pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
    pbo->bo_pmchMechanism = this;
    pbo->bo_iMechanismPart = 0;
    pbo->as_penOwner = mch_penOwner;
    pbo->SetAbsolutePlacement(qvPlacement);
    pbo->Activate();
    mp.mp_pboBody = pbo;
  }
  CModelHull *phu = new (mdTypeOf<CModelHull>()) CModelHull;
  phu->SetModelConfiguration(pmr->GetModelConfiguration());
  phu->SetStretch(pmr->GetStretch());
  phu->hu_pmchMechanism = this;
  phu->hu_iPartIndex = 0;
  phu->as_penOwner = mch_penOwner;
  phu->SetAbsolutePlacement(qvPlacement);
  CAspect *pasParent = pbo != nullptr ? (CAspect *)pbo : (CAspect *)pboCarrier;
  phu->SetBody(phyGetBodyOfAspect(pasParent));
  phu->SetParent(pasParent);
  phu->Activate();
  if (pbo == nullptr) mp.mp_phuHull = phu;
  pmr->SetParent(GetPartAspect(0));
}
