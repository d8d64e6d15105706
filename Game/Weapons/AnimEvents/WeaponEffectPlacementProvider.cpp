#include "Game/Weapons/AnimEvents/WeaponEffectPlacementProvider.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CDataType *CWeaponEffectPlacementProvider::mdGetDataType(void) const {
  return mdTypeOf<CWeaponEffectPlacementProvider>();
}

BOOL CWeaponEffectPlacementProvider::GetEffectPlacement(const IDENT &idEffect, QuatVect &qvPlacement) {
  CEntity *pen = wepp_henWeapon.Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CBaseWeaponEntity>())) return FALSE;
  CBaseWeaponEntity *penWeapon = static_cast<CBaseWeaponEntity *>(pen);
  CModelInstance *pmi = penWeapon->en_hmiWeapon.Get();
  QuatVect qvRelative = QuatVect::Identity();
  if (pmi == nullptr || idEffect.IsEmpty() || !pmi->GetAttachmentPlacement(idEffect, qvRelative)) return FALSE;
  QuatVect qvWeapon = QuatVect::Identity();
  penWeapon->GetPlacement(qvWeapon);
  qvPlacement = qvWeapon * qvRelative;
  return TRUE;
}

namespace {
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
