/*
 * Carries a weapon index from the properties into the item lying in the world, and makes the items
 * that fall from players. A level item gets its weapon in OnCreate. A dropped one is built through
 * temporary properties, then has its launch velocity, ammunition and stay time written straight
 * into the entity, and is scheduled to delete itself.
 */
#include "Game/Items/WeaponItemEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>

CDataType *CWeaponItemProperties::mdGetDataType(void) const { return mdTypeOf<CWeaponItemProperties>(); }
CDataType *CWeaponItemEntity::mdGetDataType(void) const { return mdTypeOf<CWeaponItemEntity>(); }

void CWeaponItemEntity::OnCreate(CEntityProperties *pep) {
  CBaseItemEntity::OnCreate(pep);
  // The cast gives null for null properties and for those of another class; the weapon index then
  // keeps its value.
  if (CWeaponItemProperties *pwip = dynamic_cast<CWeaponItemProperties *>(pep)) {
    en_wiWeaponIndex = pwip->ep_wiWeaponIndex;
  }
}

CWeaponItemEntity *wpnCreateDroppedWeaponItem(WeaponIndex wi, const QuatVect &qvPlacement, const Vector3f &vLaunchVelocity,
                                              INDEX ctAmmo, FLOAT fStayTime) {
  // Tested before anything is allocated, so this return has nothing to free.
  if (wi < 0 || wi >= WEAPON_COUNT) return nullptr;
  CWeaponItemProperties *pwip = new (mdTypeOf<CWeaponItemProperties>()) CWeaponItemProperties;
  pwip->ep_wiWeaponIndex = wi;
  pwip->SetPlacement(qvPlacement);
  // The qualified name calls the CBaseProperties version even where a derived class overrides it.
  CEntity *pen = pwip->CBaseProperties::CreateEntity();
  // The properties serve this one creation only. Deleting them before the result is tested frees
  // them on the failing path as well.
  obDeleteObject(pwip);
  if (pen == nullptr) return nullptr;
  // The static_cast below checks nothing, so the type has to be proved here.
  if (!mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CWeaponItemEntity>())) {
    // Another class behind the properties would stay in the world for good.
    pen->Delete();
    return nullptr;
  }
  CWeaponItemEntity *pwie = static_cast<CWeaponItemEntity *>(pen);
  // These values have no counterpart in the properties, so they can be set only once the entity
  // exists.
  pwie->en_bDropped = TRUE;
  pwie->en_vLaunchVelocity = vLaunchVelocity;
  pwie->en_ctAmmo = ctAmmo;
  // A broken stay time would keep the item for ever.
  pwie->en_fStayTime = std::isfinite(fStayTime) && fStayTime > 0.0f ? fStayTime : 0.0f;
  // A stay time of 5.5 schedules the deletion 5.5 seconds ahead; -2, infinity and NaN have all
  // become 0 above.
  pwie->ScheduleThink(pwie->en_fStayTime, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
  return pwie;
}

namespace {
constexpr SDeclMember _admWeaponItemProperties[] = {
  MD_MEMBER(CWeaponItemProperties, ep_wiWeaponIndex, "WeaponIndex").Display("Weapon"),
};
constexpr SDeclMember _admWeaponItemEntity[] = {
  MD_MEMBER(CWeaponItemEntity, en_wiWeaponIndex, "WeaponIndex"),
  MD_MEMBER(CWeaponItemEntity, en_bDropped, "BOOL"),
  MD_MEMBER(CWeaponItemEntity, en_vLaunchVelocity, "Vector3f"),
  MD_MEMBER(CWeaponItemEntity, en_ctAmmo, "INDEX"),
  MD_MEMBER(CWeaponItemEntity, en_fStayTime, "FLOAT"),
};
constexpr SDeclRecord _adrWeaponItem[] = {
  mdStruct<CWeaponItemProperties>("CWeaponItemProperties").Base("CBaseItemProperties").Display("Weapon item")
    .Members(_admWeaponItemProperties),
  mdStruct<CWeaponItemEntity>("CWeaponItemEntity").Base("CBaseItemEntity").Display("Weapon item")
    .Members(_admWeaponItemEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/WeaponItemEntity", _adrWeaponItem);
