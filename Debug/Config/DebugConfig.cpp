/*
 * Owns the single configuration object and answers whether a category is switched on. The
 * service's start makes the object and its stop deletes it; outside that span the pointer is null
 * and the category functions answer FALSE.
 */
#include "Debug/Config/DebugConfig.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"

static CDebugConfig *dbg_pdcConfig = nullptr;

CDebugConfig *dbgGetDebugConfig(void) { return dbg_pdcConfig; }

BOOL dbgSetCategoryActive(IDENT idCategory, BOOL bActive) {
  if (dbg_pdcConfig == nullptr || !dbgIsDebugCategory(idCategory)) return FALSE;
  CStaticStackArray<IDENT> &aid = dbg_pdcConfig->dc_aidActiveDebugCategories;
  const BOOL bListed = dbgIsCategoryActive(idCategory);
  // Pushed only when not listed, so a category stands here once and one removal switches it off.
  // Asking for the present state also returns TRUE.
  if (bActive && !bListed) aid.Push(idCategory);
  if (!bActive && bListed) aid.RemoveValue(idCategory);
  return TRUE;
}

BOOL dbgIsCategoryActive(IDENT idCategory) {
  if (dbg_pdcConfig == nullptr) return FALSE;
  const CStaticStackArray<IDENT> &aid = dbg_pdcConfig->dc_aidActiveDebugCategories;
  for (INDEX i = 0; i < aid.Count(); i++) {
    if (aid[i] == idCategory) return TRUE;
  }
  return FALSE;
}

void svcStartDebugConfig(void) {
  // A second start keeps the existing configuration and its selection.
  if (dbg_pdcConfig == nullptr) dbg_pdcConfig = memNewObject<CDebugConfig>();
  dbgRegisterDebugObjectPasses();
}

void svcStopDebugConfig(void) {
  // The passes are unregistered before the objects and the configuration go.
  dbgUnregisterDebugObjectPasses();
  dbgSetDebugFont(nullptr);
  dbgRemoveAllDebugObjects();
  dbgDeleteDebugCategories();
  memDeleteObject(dbg_pdcConfig);
  dbg_pdcConfig = nullptr;
}
