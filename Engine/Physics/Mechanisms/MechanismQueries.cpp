// What a built mechanism answers about its parts: their aspects, names,
// box, masses and velocities; and the settings given to all parts at once.

#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include <algorithm>
#include <vector>

CMechanism::CMechanism() {
  mch_aptMechanismParts.SetAllocationStep(1);
  mch_aubIntercollisionTable.SetAllocationStep(16);
  mch_cmechIgnoreList.SetAllocationStep(16);
}

// The body wins when a part has both, so placements and move tests go by the body. The result is
// null for a part with neither, and callers have to check for it.
CAspect *CMechanismPart::GetAspect(void) const {
  if (mp_pboBody != nullptr) return mp_pboBody;
  return mp_phuHull;
}

// With duplicate names the first part wins; -1 means that no part has the name.
INDEX CMechanism::GetPartIndex(const IDENT &idPart) const {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (mch_aptMechanismParts[i].mp_idPartName == idPart) return i;
  }
  return -1;
}

// Gives only the root's body: null for an empty mechanism and also for a root that has just a
// hull.
CBody *CMechanism::GetRootAspect(void) const {
  return mch_aptMechanismParts.Count() > 0 ? mch_aptMechanismParts[0].mp_pboBody : nullptr;
}

// The index is not checked here: a -1 from GetPartIndex must be caught by the caller, as
// GetPartBody does.
CAspect *CMechanism::GetPartAspect(INDEX iPart) const { return mch_aptMechanismParts[iPart].GetAspect(); }

CBody *CMechanism::GetPartBody(const IDENT &idPart) const {
  const INDEX iPart = GetPartIndex(idPart);
  return iPart >= 0 ? mch_aptMechanismParts[iPart].mp_pboBody : nullptr;
}

void CMechanism::SetFallProtection(void) {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (CAspect *pas = mch_aptMechanismParts[i].GetAspect()) pas->as_ulFlags |= ASF_FALLPROTECTION;
  }
}

void CMechanism::CollectPartAspects(CDynamicContainer<CAspect> &cas) const {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) cas.Add(mch_aptMechanismParts[i].GetAspect());
}

// Only bodies count; a part with just a hull adds nothing to the sum.
FLOAT CMechanism::GetMass(void) const {
  FLOAT fMass = 0.0f;
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (const CBody *pbd = mch_aptMechanismParts[i].mp_pboBody) fMass += pbd->bo_fMass;
  }
  return fMass;
}

// The velocity of the common centre of mass, as total momentum over total mass: 10 units of mass
// at speed 2 and 30 at speed 6 give (20 + 180) / 40 = 5. GetVelocity answers from the root alone
// and can differ.
Vector3f CMechanism::GetLinearVelocity(void) const {
  Vector3f vMomentum(0, 0, 0);
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (const CBody *pbd = mch_aptMechanismParts[i].mp_pboBody) vMomentum += pbd->bo_vVelocity * pbd->bo_fMass;
  }
  const FLOAT fMass = GetMass();
  // Guards the division for a mechanism without bodies or with massless ones.
  return fMass > 0.0f ? vMomentum * (1.0f / fMass) : Vector3f(0, 0, 0);
}

BOOL CMechanism::IsRelatedTo(const CMechanism *pmchOther) const {
  if (pmchOther == nullptr) return FALSE;
  // The parent link counts in either direction, but only one step: a grandparent is not found this
  // way.
  if (mch_hmchParentMechanism.Get() == pmchOther || pmchOther->mch_hmchParentMechanism.Get() == this) return TRUE;
  // The lists are kept on both sides, so the shorter one answers.
  if (pmchOther->mch_cmechIgnoreList.Count() < mch_cmechIgnoreList.Count()) {
    return pmchOther->mch_cmechIgnoreList.Contains(this);
  }
  return mch_cmechIgnoreList.Contains(pmchOther);
}

// Every hull in the aspect's subtree (whoever owns it), each once.
static void MchCollectHulls(CAspect *pas, std::vector<CHull *> &aphu) {
  // Walks the siblings of the given aspect too, so it has to be started from a first child.
  // Started from a part's own aspect, it would also take in whatever hangs beside that part.
  for (; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (CHull *phu = dynamic_cast<CHull *>(pas)) {
      if (std::find(aphu.begin(), aphu.end(), phu) == aphu.end()) aphu.push_back(phu);
    }
    MchCollectHulls(pas->as_pasFirstChild, aphu);
  }
}

// The box is in the renderable's frame, or in world space without a renderable. It stays empty
// when no hull is found.
void CMechanism::GetBoundingBox(Box3f &box) const {
  box = Box3f::Empty();
  Matrix34f mInverse = Matrix34f::Identity();
  if (mch_pre != nullptr) {
    const QuatVect &qv = mch_pre->GetAbsolutePlacement();
    const Quaternion qInverse = qv.q.Conjugate();
    mInverse = QuatVect(qInverse, -qInverse.Rotate(qv.v)).ToMatrix();
  }
  std::vector<CHull *> aphu;
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    CAspect *pas = mch_aptMechanismParts[i].GetAspect();
    if (pas == nullptr) continue;
    if (CHull *phu = dynamic_cast<CHull *>(pas)) {
      // One part's aspect can lie in the subtree of another, so the same hull may be met twice.
      if (std::find(aphu.begin(), aphu.end(), phu) == aphu.end()) aphu.push_back(phu);
    }
    MchCollectHulls(pas->as_pasFirstChild, aphu);
  }
  for (CHull *phu : aphu) {
    Box3f boxLocal;
    phu->GetLocalBox(boxLocal);
    const Matrix34f m = mInverse * phu->GetAbsolutePlacement().ToMatrix();
    for (INDEX iCorner = 0; iCorner < 8; iCorner++) {
      // Bits 0, 1 and 2 of the counter choose the x, y and z side: corner 5 (binary 101) is x1,
      // y0, z1. All eight are needed, since a rotated box can have its extremes at any of them.
      const Vector3f vCorner((iCorner & 1) ? boxLocal.x1 : boxLocal.x0, (iCorner & 2) ? boxLocal.y1 : boxLocal.y0,
                             (iCorner & 4) ? boxLocal.z1 : boxLocal.z0);
      box.Include(m.TransformPoint(vCorner));
    }
  }
}

// The category on a hull and on every hull among its direct children.
static void MchSetHullCategory(CAspect *pas, const CCollisionCategory &ca, BOOL bSelf) {
  if (bSelf) {
    if (CHull *phu = dynamic_cast<CHull *>(pas)) phu->SetCollisionType(ca);
  }
  for (CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
    if (CHull *phu = dynamic_cast<CHull *>(pasChild)) phu->SetCollisionType(ca);
  }
}

void CMechanism::SetCollisionType(const IDENT &idType) {
  const CCollisionCategory ca(idType);
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    CMechanismPart &mp = mch_aptMechanismParts[i];
    if (mp.mp_pboBody != nullptr) {
      // A body carries its hulls as children, so only those are set; a part without a body has its
      // own hull set as well.
      MchSetHullCategory(mp.mp_pboBody, ca, FALSE);
    } else if (mp.mp_phuHull != nullptr) {
      MchSetHullCategory(mp.mp_phuHull, ca, TRUE);
    }
  }
}

void CMechanism::SetLinearVelocity(const Vector3f &v) {
  // Kept in the mechanism even when no part has a body to take it. Angular velocities are left
  // alone.
  mch_vVelocity = v;
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (CBody *pbo = mch_aptMechanismParts[i].mp_pboBody) pbo->SetLinearVelocity(v);
  }
}

Vector3f CMechanism::GetVelocity(void) const {
  if (mch_aptMechanismParts.Count() == 0) return Vector3f(0, 0, 0);
  const CMechanismPart &mp = mch_aptMechanismParts[0];
  if (mp.mp_pboBody != nullptr) return mp.mp_pboBody->GetLinearVelocity();
  // A root with only a hull moves with the body that hull belongs to, so that body's velocity is
  // the answer.
  if (mp.mp_phuHull != nullptr && mp.mp_phuHull->hu_pboBody != nullptr) {
    return mp.mp_phuHull->hu_pboBody->GetLinearVelocity();
  }
  return Vector3f(0, 0, 0);
}
