/*
 * Removes a module's services, globals and data types, each through its own call. The two
 * module-wide removals walk a shared list backwards and leave changing that list to the
 * single-item functions.
 */
#include "Engine/Files/Modules/ModuleUnregister.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/MetaIndex.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

void modStopModuleServices(CModule *pmod) {
  if (CODEGUARD_CHECK(pmod == nullptr)) return;
  svcStopModuleServices(pmod->mod_idName);
}

void modUnregisterGlobal(CDeclaredGlobal *pdg) {
  if (pdg == nullptr) return;
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    if (apdg[i] != pdg) continue;
    apdg[i] = apdg[apdg.Count() - 1];
    apdg.Pop();
    break;
  }
  // The index entry is removed by the record's name, so this must happen while the record still
  // exists.
  mdGetGlobalMetaIndex().Remove(pdg->dg_idName, pdg);
  mdNoteDeclarationChange();
  pdg->~CDeclaredGlobal();
  memDelete(pdg);
}

void modUnregisterModuleGlobals(CModule *pmod) {
  if (CODEGUARD_CHECK(pmod == nullptr)) return;
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  // Removal moves the last entry into the gap; going backwards, that entry has been examined
  // already. With A, B, C and B removed at 1, C moves to 1 and the loop goes on at 0.
  for (INDEX i = apdg.Count() - 1; i >= 0; i--) {
    if (i < apdg.Count() && apdg[i]->dg_pmodModule == pmod) modUnregisterGlobal(apdg[i]);
  }
}

void modUnregisterDataType(CDataType *pdt) { mdUnregisterDataType(pdt); }

void modUnregisterModuleDataTypes(CModule *pmod) {
  if (CODEGUARD_CHECK(pmod == nullptr)) return;
  CSyncLock slMeta(mdGetMetadataLock());
  CStaticStackArray<CDataType *> &apdt = mdGetDataTypeList();
  for (INDEX i = apdt.Count() - 1; i >= 0; i--) {
    if (i < apdt.Count() && apdt[i]->dt_pmodModule == pmod) modUnregisterDataType(apdt[i]);
  }
}
