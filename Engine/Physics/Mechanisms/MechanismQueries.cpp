// What a built mechanism answers about its parts: their aspects, names,
// box, masses and velocities; and the settings given to all parts at once.

#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Math/Matrix.h"
#include <algorithm>
#include <vector>

CMechanism::CMechanism() {
  mch_aptMechanismParts.SetAllocationStep(1);
  mch_aubIntercollisionTable.SetAllocationStep(16);
  mch_cmechIgnoreList.SetAllocationStep(16);
}

CAspect *CMechanismPart::GetAspect(void) const {
  if (mp_pboBody != nullptr) return mp_pboBody;
  return mp_phuHull;
}

INDEX CMechanism::GetPartIndex(const IDENT &idPart) const {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (mch_aptMechanismParts[i].mp_idPartName == idPart) return i;
  }
  return -1;
}

CBody *CMechanism::GetRootAspect(void) const {
  return mch_aptMechanismParts.Count() > 0 ? mch_aptMechanismParts[0].mp_pboBody : nullptr;
}

CAspect *CMechanism::GetPartAspect(INDEX iPart) const { return mch_aptMechanismParts[iPart].GetAspect(); }

void CMechanism::CollectPartAspects(CDynamicContainer<CAspect> &cas) const {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) cas.Add(mch_aptMechanismParts[i].GetAspect());
}

FLOAT CMechanism::GetMass(void) const {
  FLOAT fMass = 0.0f;
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (const CBody *pbd = mch_aptMechanismParts[i].mp_pboBody) fMass += pbd->bo_fMass;
  }
  return fMass;
}

Vector3f CMechanism::GetLinearVelocity(void) const {
  Vector3f vMomentum(0, 0, 0);
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (const CBody *pbd = mch_aptMechanismParts[i].mp_pboBody) vMomentum += pbd->bo_vVelocity * pbd->bo_fMass;
  }
  const FLOAT fMass = GetMass();
  return fMass > 0.0f ? vMomentum * (1.0f / fMass) : Vector3f(0, 0, 0);
}

BOOL CMechanism::IsRelatedTo(const CMechanism *pmchOther) const {
  if (pmchOther == nullptr) return FALSE;
  if (mch_hmchParentMechanism.Get() == pmchOther || pmchOther->mch_hmchParentMechanism.Get() == this) return TRUE;
  return mch_cmechIgnoreList.Contains(pmchOther) || pmchOther->mch_cmechIgnoreList.Contains(this);
}
