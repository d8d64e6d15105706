/*
 * Presents the skeleton of a model instance as a set of envelope targets, one per bone, with six
 * placement channels each. Bones are listed, measured, drawn and related to their parents from one
 * skeleton level, the one found for distance 0, while channel defaults come from a search of all
 * levels. Absolute placements come from the model instance itself. The methods lean on the model
 * pointer and its configuration, and fall back to null, an empty box, identity or the unchanged
 * input when something is absent.
 */
#include "Engine/Model/Instances/ModelEnvelopeProvider.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/SimpleDrawing.h"

// The order is shared with CollectChannelDefaults, which pairs these names by index with position
// x, y, z and then the three angles.
const char *const mdl_astrPlacementChannels[6] = {"Pos.X", "Pos.Y", "Pos.Z", "Rot.H", "Rot.P", "Rot.B"};

CDataType *CModelEnvelopeProvider::mdGetDataType(void) const { return mdTypeOf<CModelEnvelopeProvider>(); }
CObject *CModelEnvelopeProvider::GetProvidedObject(void) { return nullptr; }
CDataType *CModelEnvelopeProvider::GetProvidedObjectType(void) { return nullptr; }

// A model or configuration that is not set trips the code guard, but a configuration without a
// skeleton or a fitting level quietly gives null. The result points into the skeleton's own array,
// so it must not be kept across a change of the levels.
CSkeletonLOD *CModelEnvelopeProvider::GetLevel(void) const {
  if (CODEGUARD_CHECK(maq_pmiModel == nullptr || maq_pmiModel->mi_pmcConfiguration.Get() == nullptr)) return nullptr;
  CSkeleton *psk = maq_pmiModel->mi_pmcConfiguration->mc_psklSkeletion.Get();
  if (psk == nullptr) return nullptr;
  const INDEX iLOD = psk->FindLOD(0.0f);
  if (iLOD < 0) return nullptr;
  return &psk->skl_aslodSkeletonLODs[iLOD];
}

CAnimHost *CModelEnvelopeProvider::GetAnimHost(void) {
  if (maq_pmiModel == nullptr || maq_pmiModel->mi_pmcConfiguration.Get() == nullptr) return nullptr;
  return maq_pmiModel->mi_pmcConfiguration->mc_pahAnimHost.Get();
}

// The queue is part of the model instance, so the pointer is good only as long as that instance
// lives.
CAnimQueue *CModelEnvelopeProvider::GetAnimQueue(void) {
  return maq_pmiModel != nullptr ? &maq_pmiModel->mi_aqAnimQueue : nullptr;
}

void CModelEnvelopeProvider::CollectEnvelopeTargets(CStaticStackArray<CEnvelopeTarget> &aetTargets) {
  CSkeletonLOD *plod = GetLevel();
  if (plod == nullptr) return;
  for (INDEX i = 0; i < plod->slod_asbBones.Count(); i++) {
    CEnvelopeTarget &et = aetTargets.Push();
    et.et_idTargetName = plod->slod_asbBones[i].sb_idName;
    et.et_idParentTargetName = plod->slod_asbBones[i].sb_idParent;
  }
}

// Past the guard, six defaults are appended whatever the name: a bone that no level holds, or a
// model without a skeleton, gives six zeros.
void CModelEnvelopeProvider::CollectChannelDefaults(const IDENT &idTarget,
                                                    CStaticStackArray<CChannelDefault> &acdDefaults) {
  if (CODEGUARD_CHECK(maq_pmiModel == nullptr || maq_pmiModel->mi_pmcConfiguration.Get() == nullptr)) return;
  FLOAT afValues[6] = {0, 0, 0, 0, 0, 0};
  CSkeleton *psk = maq_pmiModel->mi_pmcConfiguration->mc_psklSkeletion.Get();
  // Every level is searched; the last that has the bone gives the values.
  for (INDEX iLOD = 0; psk != nullptr && iLOD < psk->skl_aslodSkeletonLODs.Count(); iLOD++) {
    CSkeletonLOD &lod = psk->skl_aslodSkeletonLODs[iLOD];
    for (INDEX i = 0; i < lod.slod_asbBones.Count(); i++) {
      const SkeletonBone &sb = lod.slod_asbBones[i];
      if (sb.sb_idName != idTarget) continue;
      const Vector3f vAngles = mthQuaternionToAngles(sb.sb_qvRelPlacement.q);
      const FLOAT afBone[6] = {sb.sb_qvRelPlacement.v.x, sb.sb_qvRelPlacement.v.y, sb.sb_qvRelPlacement.v.z,
                               vAngles.x, vAngles.y, vAngles.z};
      for (INDEX iValue = 0; iValue < 6; iValue++) afValues[iValue] = afBone[iValue];
      // Ends the search of this level only, so the first bone of that name counts within a level
      // and a later level can still overwrite its values.
      break;
    }
  }
  for (INDEX i = 0; i < 6; i++) {
    CChannelDefault &cd = acdDefaults.Push();
    cd.cd_idName = IDENT(mdl_astrPlacementChannels[i]);
    cd.cd_fValue = afValues[i];
  }
}

Matrix34f CModelEnvelopeProvider::GetTargetAbsPlacement(const IDENT &idTarget) {
  if (CODEGUARD_CHECK(maq_pmiModel == nullptr || maq_pmiModel->mi_pmcConfiguration.Get() == nullptr)) {
    return Matrix34f::Identity();
  }
  Matrix34f m;
  maq_pmiModel->GetBonePlacement(idTarget, m);
  return m;
}

Matrix34f CModelEnvelopeProvider::TargetAbsoluteToRelative(const IDENT &idTarget, const Matrix34f &mAbsolute) {
  CSkeletonLOD *plod = GetLevel();
  if (plod == nullptr) return mAbsolute;
  const SkeletonBone *psb = CSkeletonLOD::GetBone(plod, idTarget);
  // A root bone, or one whose named parent is not in this level, has nothing to be relative to, so
  // its absolute placement is returned as it is.
  if (psb == nullptr || psb->sb_idParent.IsEmpty() || CSkeletonLOD::GetBone(plod, psb->sb_idParent) == nullptr) {
    return mAbsolute;
  }
  Matrix34f mParent;
  if (!maq_pmiModel->GetBonePlacement(psb->sb_idParent, mParent)) return mAbsolute;
  // Absolute is parent times relative, so the parent's inverse goes on the left. With an unrotated
  // parent at (0, 1, 0), an absolute position of (0, 3, 0) becomes (0, 2, 0). The inverse used is
  // for rigid matrices, so the parent's placement must hold rotation and translation only.
  return mthInvertRigidMatrix(mParent) * mAbsolute;
}

Box3f CModelEnvelopeProvider::GetTargetBBox(const IDENT &idTarget) {
  CSkeletonLOD *plod = GetLevel();
  const SkeletonBone *psb = plod != nullptr ? CSkeletonLOD::GetBone(plod, idTarget) : nullptr;
  if (psb == nullptr) return Box3f::Empty();
  // The box is in the bone's own space, where the bone runs from the origin down negative Z. A
  // length of 18 gives a half-width of 1 and a box from (-1, -1, -18) to (1, 1, 0).
  const FLOAT fL = psb->sb_fLength, fW = fL / 18.0f;
  return Box3f(-fW, -fW, -fL, fW, fW, 0.0f);
}

void CModelEnvelopeProvider::RenderTarget(const Matrix34f &mPlacement, const IDENT &idTarget, BOOL bSelected,
                                          BOOL bActive) {
  CSkeletonLOD *plod = GetLevel();
  const SkeletonBone *psb = plod != nullptr ? CSkeletonLOD::GetBone(plod, idTarget) : nullptr;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (psb == nullptr || pgd == nullptr) return;
  // The points below are already multiplied by the target's placement; an object placement left on
  // the device would move them a second time.
  pgd->SetObjectPlacement(Matrix34f::Identity());
  const COLOR col = bSelected ? (bActive ? 0xFFFFFFC0UL : 0xFFFF0000UL) : (bActive ? 0xFF003080UL : 0xFF000000UL);
  // A pyramid from the head to the apex at the tail, its base a tenth down.
  const FLOAT a = psb->sb_fLength, e = a / 20.0f, b = -a / 10.0f;
  const Vector3f vOrigin = mPlacement * Vector3f(0, 0, 0), vApex = mPlacement * Vector3f(0, 0, -a);
  const Vector3f avCorners[4] = {mPlacement * Vector3f(-e, -e, b), mPlacement * Vector3f(e, -e, b),
                                 mPlacement * Vector3f(e, e, b), mPlacement * Vector3f(-e, e, b)};
  for (const Vector3f &v : avCorners) gfuDrawLine(vOrigin, v, col, 0xFFFFFFFFUL);
  for (const Vector3f &v : avCorners) gfuDrawLine(vApex, v, col, 0xFFFFFFFFUL);
  // The remainder joins the last corner to the first, closing the base.
  for (INDEX i = 0; i < 4; i++) gfuDrawLine(avCorners[i], avCorners[(i + 1) % 4], col, 0xFFFFFFFFUL);
}

static constexpr SDeclMember _admModelEnvelopeProvider[] = {
  MD_MEMBER(CModelEnvelopeProvider, maq_pmiModel, mdByIndex(0)).Alias("1").Flags(MDF_NOTSAVEDORCOPIED),
};
// The member list refers to the pointer type by index 0, so that record has to keep its index when
// others are added.
static constexpr SDeclRecord _adrModelEnvelopeProvider[] = {
  mdPointerType(0, "CModelInstance*", "CModelInstance"),
  mdStruct<CModelEnvelopeProvider>("CModelEnvelopeProvider").Base("CEnvelopeProvider")
    .Members(_admModelEnvelopeProvider),
};
MD_DECLARE_BLOCK("Engine", "Model/Instances/EnvelopeProvider", _adrModelEnvelopeProvider);
