/*
 * Keeps the module list and makes one module current between modCreateModule and
 * modFinishCurrentModule; the list lives here, the current pointer behind mdSetCurrentModule.
 */
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"
#include <new>

// The list is built on the first call, so callers need no particular initialisation order.
CStaticStackArray<CModule *> &modGetModules(void) {
  static CStaticStackArray<CModule *> apmod;
  return apmod;
}

INDEX modCreateModule(const char *strName) {
  CModule *pmod = new (memAllocate(sizeof(CModule), nullptr)) CModule;
  pmod->mod_idName = IDENT::FromString(strName != nullptr ? strName : "");
  mdSetCurrentModule(pmod);
  CStaticStackArray<CModule *> &apmod = modGetModules();
  apmod.Push(pmod);
  return apmod.Count();
}

void modFinishCurrentModule(void) {
  if (CODEGUARD_CHECK(mdGetCurrentModule() == nullptr)) return;
  mdSetCurrentModule(nullptr);
}

CModule *modFindModule(const char *strName) {
  if (strName == nullptr || strName[0] == 0) return nullptr;
  const IDENT idName = IDENT::FromNonNull(strName);
  CStaticStackArray<CModule *> &apmod = modGetModules();
  // Creation does not check for duplicate names; of several equal ones the oldest is found.
  for (INDEX i = 0; i < apmod.Count(); i++) {
    if (apmod[i]->mod_idName == idName) return apmod[i];
  }
  return nullptr;
}
