/*
 * Adds a share of one aim angle to the rotation of each listed bone. AddBone fills the list, and
 * both adjusting methods look a bone up with FindBone and turn it with TurnBone, so they agree on
 * the rotation. AdjustQuery works on a whole query and also handles the bone to reset and the root
 * offset; AdjustRotation covers one bone's turn and nothing else. Both read sa_vAdjustAngle as it
 * stands when they are called.
 */
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Base/Math/Algebra/Euler.h"

void CSpineAdjuster::AddBone(const IDENT &idBone, const Matrix33f &mTransform) {
  // Entries are not checked for duplicates: a bone added twice keeps both, but FindBone stops at
  // the first, so the second matrix has no effect.
  CBoneAdjustRatio &bar = sa_abarBones.Push();
  bar.bar_idBone = idBone;
  bar.bar_mTransform = mTransform;
}

const CBoneAdjustRatio *CSpineAdjuster::FindBone(const IDENT &idBone) const {
  for (INDEX i = 0; i < sa_abarBones.Count(); i++) {
    if (sa_abarBones[i].bar_idBone == idBone) return &sa_abarBones[i];
  }
  return nullptr;
}

Quaternion CSpineAdjuster::TurnBone(const CBoneAdjustRatio &bar, const Quaternion &qResult) const {
  // The matrix picks and scales the aim angles before they become a rotation. With 0.5 in the
  // middle and 0 elsewhere, angles of (0.4, 0.2, 0) become (0, 0.1, 0), half the pitch. The turn
  // is multiplied on the right, on top of what the animation or an earlier handler left.
  return qResult * mthAnglesToQuaternion(bar.bar_mTransform * sa_vAdjustAngle);
}

BOOL CSpineAdjuster::AdjustQuery(CEvaluationQuery &eq) {
  const INDEX ctTargets = eq.eq_aidEnvelopes.Count();
  // All counts are compared before the loop, so a query that does not fit is left wholly unchanged
  // rather than half adjusted.
  if (!sa_bActive || eq.eq_apePositions.Count() != ctTargets || eq.eq_areRotations.Count() != ctTargets ||
      eq.eq_afPosLengths.Count() != ctTargets) {
    return FALSE;
  }
  BOOL bAny = FALSE;
  for (INDEX i = 0; i < ctTargets; i++) {
    const IDENT &id = eq.eq_aidEnvelopes[i];
    CRotationEval &re = eq.eq_areRotations[i];
    // The bone to reset wins over its own entry and the root offset.
    if (id == sa_idBoneToReset) {
      // This discards what the animation and earlier handlers made of the rotation.
      re.er_vResult = re.er_vDefault;
      re.er_ulChanged = 1;
      bAny = TRUE;
      continue;
    }
    const CBoneAdjustRatio *pbar = FindBone(id);
    if (pbar != nullptr) {
      re.er_vResult = TurnBone(*pbar, re.er_vResult);
      re.er_ulChanged = 1;
      bAny = TRUE;
    }
    // Not an else: a root bone that is also listed gets both its turn and the offset.
    if (id == sa_idRootBone) {
      CPositionEval &pe = eq.eq_apePositions[i];
      pe.er_vResult = pe.er_vResult + sa_vRootOffset;
      pe.er_ulChanged = 1;
      bAny = TRUE;
    }
  }
  return bAny;
}

BOOL CSpineAdjuster::AdjustRotation(const IDENT &idEnvelope, const Quaternion &, Quaternion &qResult) {
  if (!sa_bActive) return FALSE;
  // A bone without an entry gives FALSE with qResult untouched.
  const CBoneAdjustRatio *pbar = FindBone(idEnvelope);
  if (pbar == nullptr) return FALSE;
  qResult = TurnBone(*pbar, qResult);
  return TRUE;
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBoneAdjustRatio::mdGetDataType(void) const { return mdTypeOf<CBoneAdjustRatio>(); }
CDataType *CSpineAdjuster::mdGetDataType(void) const { return mdTypeOf<CSpineAdjuster>(); }

namespace {

constexpr SDeclMember _admBoneAdjustRatio[] = {
  MD_MEMBER(CBoneAdjustRatio, bar_idBone, "IDENT").Alias("1"),
  MD_MEMBER(CBoneAdjustRatio, bar_mTransform, "Matrix33f").Alias("2"),
};
constexpr SDeclMember _admSpineAdjuster[] = {
  MD_MEMBER(CSpineAdjuster, sa_abarBones, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CSpineAdjuster, sa_vAdjustAngle, "Vector3f").Alias("2"),
  MD_MEMBER(CSpineAdjuster, sa_bActive, "BOOL").Alias("3"),
  MD_MEMBER(CSpineAdjuster, sa_idBoneToReset, "IDENT").Alias("4"),
  MD_MEMBER(CSpineAdjuster, sa_idRootBone, "IDENT").Alias("5"),
  MD_MEMBER(CSpineAdjuster, sa_vRootOffset, "Vector3f").Alias("6"),
};

// The array type's number 0 is the one sa_abarBones refers to through mdByIndex(0).
constexpr SDeclRecord _adrSpineAdjuster[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CBoneAdjustRatio>", "CBoneAdjustRatio"),
  mdStruct<CBoneAdjustRatio>("CBoneAdjustRatio").Format(2).Members(_admBoneAdjustRatio),
  mdStruct<CSpineAdjuster>("CSpineAdjuster").Base("CMotionHandler").Format(6).Members(_admSpineAdjuster),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Animation/Adjusters/SpineAdjuster", _adrSpineAdjuster);
