// Interim: the parameter files of a weapon.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/Params/WeaponParamsFiles.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"

void CBaseWeaponEntity::RefreshParams(void) {
  const CString strParams = wpnGetWeaponParamsFile(en_wiWeaponIndex);
  if (!strParams.IsEmpty()) {
    Ptr<CResource> pres;
    resObtainResource(pres, mdTypeOf<CBaseWeaponParams>(), 0, TRUE, TRUE, 3, strParams.ConstData(), "");
    en_pbwpWeaponParams = Ptr<CBaseWeaponParams>(dynamic_cast<CBaseWeaponParams *>(pres.Get()));
  }
  if (en_pbwpWeaponParams.Get() == nullptr) en_pbwpWeaponParams = Ptr<CBaseWeaponParams>(new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams);
  if (en_pbwrpWeaponRenderingParams.Get() == nullptr) {
    en_pbwrpWeaponRenderingParams =
      Ptr<CBaseWeaponRenderingParams>(new (mdTypeOf<CBaseWeaponRenderingParams>()) CBaseWeaponRenderingParams);
  }
}
CBaseWeaponParams *CBaseWeaponEntity::GetParams(void) { return en_pbwpWeaponParams.Get(); }
CBaseWeaponRenderingParams *CBaseWeaponEntity::GetRenderingParams(void) { return en_pbwrpWeaponRenderingParams.Get(); }
IDENT CBaseWeaponEntity::GetClassIdentifier(void) const { return IDENT(); }
