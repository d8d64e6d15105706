// How a weapon finds its two parameter resources: by its class identifier in
// the entity-parameter path table, with the deathmatch variant of the
// weapon parameters.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/GameData/EntityParamPathTable.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/Exception.h"

namespace {

// The deathmatch variant: every ".ep" becomes "_DM.ep".
CString DeathmatchWeaponParamsPath(const CString &strPath) {
  CString str = strPath;
  str.ReplaceAll(".ep", "_DM.ep");
  return str;
}

// The resource of the file as the type, or null. A file that is not there is
// not tried (and not reported): the weapon then runs with its defaults.
template<class T> Ptr<T> ObtainWeaponParams(const CString &strPath) {
  if (strPath.IsEmpty() || !filFileExists(strPath)) return Ptr<T>();
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<T>(), 0, TRUE, TRUE, 3, strPath.ConstData(), "");
  return Ptr<T>(dynamic_cast<T *>(pres.Get()));
}

// A weapon without its file runs with the defaults of its kind's own class
// (CColtWeaponParams for the "ColtWeapon"), else with the base defaults.
template<class T> Ptr<T> DefaultWeaponParams(const IDENT &idClass, const char *strSuffix) {
  if (!idClass.IsEmpty()) {
    const CString strType = CString("C") + idClass.GetName() + strSuffix;
    CDataType *pdt = mdFindDataTypeByName(strType.ConstData());
    if (pdt != nullptr && mdIsDerivedFrom(pdt, mdTypeOf<T>())) {
      CExceptionContext ec;
      CMetaPointer mp;
      mdCreateObject_t(mp, ec, pdt);
      if (!ec.HasException() && mp.mp_pvObject != nullptr) return Ptr<T>(static_cast<T *>(mp.mp_pvObject));
    }
  }
  return Ptr<T>(new (mdTypeOf<T>()) T);
}

}  // namespace

IDENT CBaseWeaponEntity::GetClassIdentifier(void) const {
  CDataType *pdt = mdGetDataType();
  if (pdt == nullptr) return IDENT();
  CString strName(pdt->GetNameText());
  strName.RemovePrefix("C");
  strName.RemoveSuffix("Entity");
  return IDENT::FromString(strName);
}

void CBaseWeaponEntity::RefreshParams(void) {
  const CEntityParamPathTable ept = gdGetEntityParamPathTable();
  const IDENT idClass = GetClassIdentifier();
  CString strParams = ept.FindPath(idClass);
  if (!strParams.IsEmpty() && prjIsDeathmatch()) strParams = DeathmatchWeaponParamsPath(strParams);
  CString strRendering =
    idClass.IsEmpty() ? CString() : ept.FindPath(IDENT::FromString(CString(idClass.GetName()) + "Rendering"));
  en_pbwpWeaponParams = ObtainWeaponParams<CBaseWeaponParams>(strParams);
  if (en_pbwpWeaponParams.Get() == nullptr) en_pbwpWeaponParams = DefaultWeaponParams<CBaseWeaponParams>(idClass, "Params");
  en_pbwrpWeaponRenderingParams = ObtainWeaponParams<CBaseWeaponRenderingParams>(strRendering);
  if (en_pbwrpWeaponRenderingParams.Get() == nullptr) {
    en_pbwrpWeaponRenderingParams = DefaultWeaponParams<CBaseWeaponRenderingParams>(idClass, "RenderingParams");
  }
}

// Ptr follows a replaced resource on every read and moves its reference to
// the successor.
CBaseWeaponParams *CBaseWeaponEntity::GetParams(void) { return en_pbwpWeaponParams.Get(); }
CBaseWeaponRenderingParams *CBaseWeaponEntity::GetRenderingParams(void) { return en_pbwrpWeaponRenderingParams.Get(); }
