/*
 * Walks the project's table of entity classes and registers, under the ID in its row, each weapon
 * kind and the shooter whose entity and properties types reflection can find.
 */
#include "Game/Tests/Weapons/Support/WeaponKindClasses.h"
#include "Game/Project/ProjectEntityClasses.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/World/Properties/EntityClass.h"
#include <cstring>

void twkRegisterKindClasses(CResourceFile *prfModule) {
  INDEX ctRows = 0;
  const SProjectEntityClassRow *aecr = prjGetEntityClassRows(ctRows);
  static const char _strSuffix[] = "WeaponEntity";
  for (INDEX i = 0; i < ctRows; i++) {
    const char *strEntity = aecr[i].ecr_strEntity;
    const size_t ctLength = strlen(strEntity);
    // sizeof counts the terminating zero, so something must precede the suffix: "WeaponEntity"
    // alone has length 12, below 13, and is no kind.
    const BOOL bKind = ctLength >= sizeof(_strSuffix) &&
                       strcmp(strEntity + ctLength - (sizeof(_strSuffix) - 1), _strSuffix) == 0;
    if (!bKind && strcmp(strEntity, "CShooterEntity") != 0) continue;
    // The base class ends in the suffix too, so it is dropped by name.
    if (strcmp(strEntity, "CBaseWeaponEntity") == 0) continue;
    const CString strProperties = prjGetEntityClassPropertiesType(aecr[i]);
    if (mdFindDataTypeByName(strEntity) == nullptr || mdFindDataTypeByName(strProperties.ConstData()) == nullptr) continue;
    CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass(strEntity, strProperties.ConstData());
    CEntityClass::RegisterInModule(pec, prfModule, (ULONG)aecr[i].ecr_iID);
  }
}
