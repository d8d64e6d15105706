/*
 * Finds the absolute placement of a weapon's effect for the view being drawn. GetEffectPlacement
 * goes from the weapon's handle to its puppet owner and picks the first-person or the third-person
 * helper by who is looking. Both helpers multiply placements from the world inwards to the
 * attachment, refuse a result whose position is not finite, and write qvPlacement only on success,
 * so the caller's value survives a FALSE. Nothing is cached, so the next call follows a change of
 * viewer.
 */
#include "Game/Weapons/AnimEvents/WeaponEffectPlacementProvider.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

// The attachment of the first-person model at the weapon's place before
// the owner's eyes.
BOOL WeppFirstPersonPlacement(CBaseWeaponEntity *penWeapon, CPuppetEntity *penOwner, const IDENT &idAttachment,
                              QuatVect &qvPlacement) {
  CModelInstance *pmi = penWeapon->en_hmiWeapon.Get();
  QuatVect qvAttachment;
  // The tests run from left to right: the instance is known to exist and the name to be non-empty
  // before the model is asked.
  if (pmi == nullptr || idAttachment.IsEmpty() || !pmi->GetAttachmentPlacement(idAttachment, qvAttachment)) {
    return FALSE;
  }
  // The owner's view gives the weapon's world matrix, and the attachment is multiplied on its
  // right because it is given within the weapon; swapped factors would turn the weapon's offset by
  // the attachment's rotation.
  const Matrix34f mWeapon = penWeapon->GetWorldPlacement(penOwner->GetViewPlacement().ToMatrix());
  const QuatVect qv = mthMatrixToPlacement(mWeapon * pfxOrthonormalized(qvAttachment.ToMatrix()));
  if (!mthIsFiniteVector(qv.v)) return FALSE;
  qvPlacement = qv;
  return TRUE;
}

// The "_TP" attachment of the hand tool's model on the owner's model.
BOOL WeppThirdPersonPlacement(CBaseWeaponEntity *penWeapon, CPuppetEntity *penOwner, const IDENT &idAttachment,
                              QuatVect &qvPlacement) {
  CCharacterTool *pct = penWeapon->GetHandTool();
  // GetHandTool also gives null when the weapon has no parameters.
  if (CODEGUARD_CHECK(pct == nullptr)) return FALSE;
  CModelRenderable *pmrOwner = penOwner->GetModelRenderable();
  CModelInstance *pmiOwner = pmrOwner != nullptr ? pmrOwner->GetModelInstance() : nullptr;
  // A null from one step passes on to the next, so the single test below covers a missing
  // renderable, instance and tool; pmrOwner can be used without a test after it.
  CModelConfigChild *pmccTool = pmiOwner != nullptr ? pmiOwner->FindAttachedChild(pct->GetToolID()) : nullptr;
  if (pmccTool == nullptr) return FALSE;
  // An attachment named "Barrel" is looked up on the tool as "Barrel_TP".
  const IDENT idThirdPerson(CString::PrintF("%1_TP", idAttachment.GetName()).ConstData());
  QuatVect qvInTool;
  if (!pmccTool->GetModelInstance()->GetAttachmentPlacement(idThirdPerson, qvInTool)) return FALSE;
  // The tool hangs at its offset from its bone of the owner's model.
  const Matrix34f mMount = pmrOwner->GetBoneModelMatrix(pmccTool->GetTargetBone()) * pmccTool->GetTargetOffset().ToMatrix();
  // mMount places the tool within the owner's model and qvInTool the attachment within the tool;
  // the owner's placement then brings both into the world. With shifts along one axis only, an
  // owner at 10, a mount at 1 and an attachment at 0.5 give 11.5.
  QuatVect qvOwner;
  penOwner->GetPlacement(qvOwner);
  const QuatVect qv = qvOwner * mthMatrixToPlacement(mMount * qvInTool.ToMatrix());
  if (!mthIsFiniteVector(qv.v)) return FALSE;
  qvPlacement = qv;
  return TRUE;
}

}  // namespace

CDataType *CWeaponEffectPlacementProvider::mdGetDataType(void) const {
  return mdTypeOf<CWeaponEffectPlacementProvider>();
}

BOOL CWeaponEffectPlacementProvider::GetEffectPlacement(const IDENT &idEffect, QuatVect &qvPlacement) {
  CEntity *pen = wepp_henWeapon.Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CBaseWeaponEntity>())) return FALSE;
  CBaseWeaponEntity *penWeapon = static_cast<CBaseWeaponEntity *>(pen);
  CPuppetEntity *penOwner = penWeapon->GetOwnerPuppet();
  // This return must come before the comparison: a null owner would equal a null viewer and be
  // taken for the first-person case.
  if (penOwner == nullptr) return FALSE;
  if (renGetViewerEntity() == penOwner) return WeppFirstPersonPlacement(penWeapon, penOwner, idEffect, qvPlacement);
  return WeppThirdPersonPlacement(penWeapon, penOwner, idEffect, qvPlacement);
}

namespace {
// mdByIndex(0) refers to the handle type declared under number 0 in the record table below; the
// two numbers must agree.
constexpr SDeclMember _admWeaponEffectPlacementProvider[] = {
  MD_MEMBER(CWeaponEffectPlacementProvider, wepp_henWeapon, mdByIndex(0)),
};
constexpr SDeclRecord _adrWeaponEffectPlacementProvider[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CWeaponEffectPlacementProvider>("CWeaponEffectPlacementProvider").Base("CEffectPlacementProvider")
    .Members(_admWeaponEffectPlacementProvider),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/WeaponEffectPlacementProvider", _adrWeaponEffectPlacementProvider);
