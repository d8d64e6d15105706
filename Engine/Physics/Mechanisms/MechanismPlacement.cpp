// Where a mechanism and its parts are: a part's placement from its aspect,
// moving the whole mechanism (with its move test), and placing the parts on
// the model's bones.

#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <cmath>
#include <vector>

// A unit quaternion; the identity for one of length 0.
static Quaternion MchNormalized(const Quaternion &q) {
  const FLOAT fLength2 = Dot(q, q);
  // Written as a negated test so that a NaN length also ends in the identity instead of reaching
  // Normalize.
  if (!(fLength2 > 0.0f)) return Quaternion::Identity();
  return Normalize(q);
}

// The conjugate is the inverse only for a unit quaternion, so callers must pass normalised
// rotations. Without rotation, (1, 2, 3) becomes (-1, -2, -3).
static QuatVect MchInverse(const QuatVect &qv) {
  const Quaternion qInverse = qv.q.Conjugate();
  return QuatVect(qInverse, -qInverse.Rotate(qv.v));
}

QuatVect CMechanismPart::GetPlacement(void) const {
  const CAspect *pas = GetAspect();
  const QuatVect qvAspect = pas != nullptr ? pas->GetAbsolutePlacement() : QuatVect::Identity();
  // The aspect sits at part * offset, so the part is aspect * inverse(offset). With no rotation,
  // an aspect at (5, 3, 0) and an offset of (0, 1, 0) give a part at (5, 2, 0). GetAspectPlacement
  // is the opposite step, and the two must stay in agreement.
  const QuatVect qvPart = qvAspect * MchInverse(mp_qvAspectOffset);
  return QuatVect(MchNormalized(qvPart.q), qvPart.v);
}

QuatVect CMechanismPart::GetAspectPlacement(const QuatVect &qvPart) const {
  return QuatVect(MchNormalized(qvPart.q * mp_qvAspectOffset.q), qvPart.TransformPoint(mp_qvAspectOffset.v));
}

void CMechanismPart::SetPlacement(const QuatVect &qvPart) {
  if (CAspect *pas = GetAspect()) pas->SetAbsolutePlacement(GetAspectPlacement(qvPart));
}

QuatVect CMechanism::GetPlacement(void) const {
  return mch_pre != nullptr ? mch_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

QuatVect CMechanism::GetPartPlacement(const CMechanismPartTemplate &mpt, const QuatVect &qvParent) const {
  const Vector3f vStretch = mch_pre != nullptr ? mch_pre->GetStretch() : Vector3f(1, 1, 1);
  const Vector3f &vRel = mpt.mpt_qvRelPlacement.v;
  // The stretch scales the offset along the parent's axes, before the parent's rotation is
  // applied: (1, 2, 0) under a stretch of (2, 1, 1) becomes (2, 2, 0). The rotation is not
  // stretched.
  const QuatVect qvRel(mpt.mpt_qvRelPlacement.q, Vector3f(vRel.x * vStretch.x, vRel.y * vStretch.y, vRel.z * vStretch.z));
  const QuatVect qvPart = qvParent * qvRel;
  return QuatVect(MchNormalized(qvPart.q), qvPart.v);
}

FLOAT CMechanism::TestPartMove(INDEX iPart, const QuatVect &qvNewPart) {
  const CMechanismPart &mp = mch_aptMechanismParts[iPart];
  CAspect *pas = mp.GetAspect();
  SContactNotification cn;
  if (pas == nullptr) return cn.cn_fDepth;
  // Tests the aspect's way and not the part's, since the two differ by the aspect offset. Nothing
  // is moved here.
  pas->CheckMove(pas->GetAbsolutePlacement(), mp.GetAspectPlacement(qvNewPart), nullptr, &cn, nullptr);
  return cn.cn_fDepth;
}

BOOL CMechanism::SetPlacement(const QuatVect &qvNew, ULONG ulFlags) {
  const QuatVect qvOld = GetPlacement();
  const INDEX ctParts = mch_aptMechanismParts.Count();
  // Without parts there is nothing to carry the move, so the renderable itself is placed, and
  // MSP_TESTMOVE has no effect.
  if (mch_pre != nullptr && ctParts == 0) {
    mch_pre->SetAbsolutePlacement(qvNew);
    return TRUE;
  }
  // Every part that moves on its own keeps its placement relative to the
  // mechanism: the root, and the parts with a body. The others hang below
  // them and follow.
  const QuatVect qvChange = qvNew * MchInverse(qvOld);
  // All targets are worked out before the first part moves, because moving one could shift the
  // hulls below it and spoil later readings. If the mechanism goes from (1, 0, 0) to (4, 0, 0)
  // unrotated, a part at (1, 2, 0) gets the target (4, 2, 0).
  std::vector<std::pair<INDEX, QuatVect>> aMoves;
  for (INDEX i = 0; i < ctParts; i++) {
    const CMechanismPart &mp = mch_aptMechanismParts[i];
    if (i != 0 && mp.mp_pboBody == nullptr) continue;
    aMoves.emplace_back(i, qvChange * mp.GetPlacement());
  }
  if (ulFlags & MSP_TESTMOVE) {
    // The tests all come before the first move, so a refusal leaves the whole mechanism where it
    // was. A depth of 1 or more lets a part pass.
    for (const auto &move : aMoves) {
      if (TestPartMove(move.first, move.second) < 1.0f) return FALSE;
    }
  }
  for (const auto &move : aMoves) {
    CMechanismPart &mp = mch_aptMechanismParts[move.first];
    mp.SetPlacement(move.second);
    if (mp.mp_phuHull != nullptr && mp.mp_phuHull->hu_pboBody != nullptr) mp.mp_phuHull->hu_pboBody->WakeUp();
  }
  // Joints to bodies outside the mechanism carry their other end along.
  for (INDEX i = 0; i < ctParts; i++) {
    CMechanismPart &mp = mch_aptMechanismParts[i];
    // The root is looked at first, and if it has a body the loop ends there. Otherwise the parts
    // directly below the root are gone through in its place.
    if (i != 0 && mp.mp_iParent != 0) continue;
    CJoint *pjo = mp.mp_pjoJoint;
    if (mp.mp_pboBody != nullptr && pjo != nullptr && pjo->jo_pboSrc != nullptr) {
      QuatVect qvInSrc, qvInDst;
      pjo->GetAnchors(qvInSrc, qvInDst);
      const QuatVect qvDst = pjo->jo_pboDst != nullptr ? pjo->jo_pboDst->GetAbsolutePlacement() : QuatVect::Identity();
      const QuatVect qvAnchor = qvDst * qvInDst;
      // The anchor goes to world space, takes the change and returns to the other body's frame.
      // With that body at (10, 0, 0) and an anchor of (1, 0, 0), a change of +3 in x takes the
      // world point from 11 to 14 and the anchor to (4, 0, 0). Without a second body the anchor is
      // already in world space.
      qvInDst = MchInverse(qvDst) * qvChange * qvAnchor;
      qvInDst.q = MchNormalized(qvInDst.q);
      pjo->SetAnchors(qvInSrc, qvInDst);
    }
    if (i == 0 && mp.mp_pboBody != nullptr) break;
  }
  return TRUE;
}

void CMechanism::PlacePartsOnBones(void) {
  if (mch_pre == nullptr || mch_pre->GetModelInstance() == nullptr) return;
  CModelInstance *pmi = mch_pre->GetModelInstance();
  const QuatVect qvRenderable = mch_pre->GetAbsolutePlacement();
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    CMechanismPart &mp = mch_aptMechanismParts[i];
    Matrix34f mBone;
    // A part whose name matches no bone keeps its placement.
    if (!pmi->GetBonePlacement(mp.mp_idPartName, mBone)) continue;
    // The bone's rotation made orthonormal before it becomes a quaternion.
    const Matrix33f mR = mBone.Rotation();
    // X keeps its direction, Z is made square to X and the second column, and Y follows from both,
    // which drops scale and shear. Columns (2, 0, 0) and (1, 3, 0) give X (1, 0, 0), Z (0, 0, 1)
    // and Y (0, 1, 0). The third column is not read, so the result is right-handed even for a
    // mirrored bone.
    const Vector3f vX = Normalize(mR.Column(0));
    const Vector3f vZ = Normalize(Cross(vX, mR.Column(1)));
    const Vector3f vY = Normalize(Cross(vZ, vX));
    const Matrix34f mOrtho(Matrix33f::FromColumns(vX, vY, vZ), mBone.Translation());
    mp.SetPlacement(qvRenderable * mthMatrixToPlacement(mOrtho));
  }
}
