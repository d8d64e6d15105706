#include "Debug/Config/DebugConfig.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Reflection/Declare/Declare.h"

#define DC_ALLOCATIONSTEP 16

static CDebugConfig *dbg_pdcConfig = nullptr;

CDebugConfig::CDebugConfig() {
  dc_amhDebuggedObjects.SetAllocationStep(DC_ALLOCATIONSTEP);
  dc_aidActiveDebugCategories.SetAllocationStep(DC_ALLOCATIONSTEP);
}

CDataType *CDebugConfig::mdGetDataType(void) const { return mdTypeOf<CDebugConfig>(); }

CDebugConfig *dbgGetDebugConfig(void) { return dbg_pdcConfig; }

BOOL dbgSetCategoryActive(IDENT idCategory, BOOL bActive) {
  if (dbg_pdcConfig == nullptr || !dbgIsDebugCategory(idCategory)) return FALSE;
  CStaticStackArray<IDENT> &aid = dbg_pdcConfig->dc_aidActiveDebugCategories;
  const BOOL bListed = dbgIsCategoryActive(idCategory);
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

BOOL dbgIsObjectDebugged(ULONG ulOwnerHandle, CDataType *pdtOwner) {
  if (ulOwnerHandle == 0 && pdtOwner == nullptr) return TRUE;
  if (dbg_pdcConfig == nullptr || !dbg_pdcConfig->dc_bDebugOnlySelected) return TRUE;
  const CStaticStackArray<CMetaHandle> &amh = dbg_pdcConfig->dc_amhDebuggedObjects;
  for (INDEX i = 0; i < amh.Count(); i++) {
    if (amh[i].mh_ulHandle == ulOwnerHandle && amh[i].mh_pdtDataType == pdtOwner) return TRUE;
  }
  return FALSE;
}

void svcStartDebugConfig(void) {
  if (dbg_pdcConfig == nullptr) dbg_pdcConfig = memNewTypedObject<CDebugConfig>(mdTypeOf<CDebugConfig>());
  dbgRegisterDebugObjectPasses();
}

void svcStopDebugConfig(void) {
  dbgUnregisterDebugObjectPasses();
  dbgSetDebugFont(nullptr);
  dbgRemoveAllDebugObjects();
  dbgDeleteDebugCategories();
  memDeleteObject(dbg_pdcConfig);
  dbg_pdcConfig = nullptr;
}

namespace {
// The member ids are what saved settings and the editor know them by.
constexpr SDeclMember _admDebugConfig[] = {
  MD_MEMBER(CDebugConfig, dc_bDebuggingAllowed, "BOOL").Alias("1").Display("Debugging allowed"),
  MD_MEMBER(CDebugConfig, dc_bDumpObjectNames, "BOOL").Alias("2").Display("Dump object names"),
  MD_MEMBER(CDebugConfig, dc_bPutVariableNameTo3DView, "BOOL").Alias("3").Display("Put variables names in 3D view"),
  MD_MEMBER(CDebugConfig, dc_fEntityPathPeriod, "FLOAT").Alias("4").Display("Entity path period"),
  MD_MEMBER(CDebugConfig, dc_ctEntityPathMaxCrumbs, "INDEX").Alias("5").Display("Entity path max crumbs"),
  MD_MEMBER(CDebugConfig, dc_fLOSStayTime, "FLOAT").Alias("6").Display("LOS stay"),
  MD_MEMBER(CDebugConfig, dc_fLOSFadeOutRatio, "FLOAT").Alias("7").Display("LOS fade out ratio"),
  MD_MEMBER(CDebugConfig, dc_fActionSelectionQueueTime, "FLOAT").Alias("8").Display("Action selection queue time"),
  MD_MEMBER(CDebugConfig, dc_bResetWorldOnEachChapter, "BOOL").Alias("9").Display("Reset world on each chapter"),
  MD_MEMBER(CDebugConfig, dc_bDebugOnlySelected, "BOOL").Alias("11").Display("Debug only selected objects"),
  MD_MEMBER(CDebugConfig, dc_iSubObject, "INDEX").Alias("13").Display("Subobject"),
  MD_MEMBER(CDebugConfig, dc_iSubSubObject, "INDEX").Alias("14").Display("Subsubobject"),
  MD_MEMBER(CDebugConfig, dc_amhDebuggedObjects, mdByIndex(0)).Alias("12"),
  MD_MEMBER(CDebugConfig, dc_aidActiveDebugCategories, mdByIndex(1)).Alias("100"),
  MD_MEMBER(CDebugConfig, dc_bShowPropertyLinks, "BOOL").Alias("101").Display("Show property links"),
};
constexpr SDeclRecord _adrDebugConfig[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CMetaHandle>", "CMetaHandle"),
  mdStaticStackArrayType(1, "CStaticStackArray<IDENT>", "IDENT"),
  mdStruct<CDebugConfig>("CDebugConfig").Members(_admDebugConfig),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Debug/Config/DebugConfig", _adrDebugConfig);
