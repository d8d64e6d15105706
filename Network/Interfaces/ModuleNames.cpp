/*
 * Keeps the ordered list that turns a resource file name into a number and back. Collect fills it
 * from the loaded files, while Set puts single names at given positions. A position has meaning
 * only until the list is cleared or collected again.
 */
#include "Network/Interfaces/ModuleNames.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include <strings.h>

void CModuleNames::Collect(void) {
  mn_astrNames.Clear();
  CDataType *pdtEntityClass = mdFindDataType(IDENT("CEntityClass"));
  // The old names are already gone here, so without the CEntityClass type the list ends up empty.
  if (pdtEntityClass == nullptr) return;
  CDynamicContainer<CResourceFile> cFiles;
  resCopyStockList(cFiles);
  for (INDEX iFile = 0; iFile < cFiles.Count(); iFile++) {
    CResourceFile *prf = cFiles[iFile];
    if (prf == nullptr) continue;
    for (INDEX iRes = 0; iRes < prf->rf_crsShared.Count(); iRes++) {
      CResource *pres = prf->rf_crsShared[iRes];
      if (pres == nullptr || !mdIsDerivedFrom(pres->mdGetDataType(), pdtEntityClass)) continue;
      const CString strName = prf->GetName();
      // Find ignores letter case, so two files whose names differ only in case share one entry,
      // the first.
      if (!strName.IsEmpty() && Find(strName) < 0) mn_astrNames.Push() = strName;
      // One entity class is enough to list the file; its other resources need no look.
      break;
    }
  }
}

INDEX CModuleNames::Find(const CString &strFileName) const {
  for (INDEX i = 0; i < mn_astrNames.Count(); i++) {
    if (strcasecmp(mn_astrNames[i].ConstData(), strFileName.ConstData()) == 0) return i;
  }
  return -1;
}

CString CModuleNames::Get(INDEX iModule) const {
  if (CODEGUARD_CHECK(iModule < 0 || iModule >= mn_astrNames.Count())) return CString();
  return mn_astrNames[iModule];
}

void CModuleNames::Set(INDEX iModule, const CString &strName) {
  // The upper limit bounds the growth below. Set(3, name) on an empty list pushes four empty names
  // and then fills the last.
  if (CODEGUARD_CHECK(iModule < 0 || iModule > 0xFFFF)) return;
  while (mn_astrNames.Count() <= iModule) mn_astrNames.Push() = CString();
  mn_astrNames[iModule] = strName;
}
