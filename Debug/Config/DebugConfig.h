#pragma once
// The debug configuration: whether debugging is allowed at all, which debug
// categories are switched on, which objects are debugged, and the settings
// of a few debug displays. It lives while the service "DebugConfig" runs; its
// stop also deletes the category list, which nothing uses after that. The
// program changes it only through its reflected members (console, scripts,
// editor), so debugging is off after every start.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CDataType;

class CDebugConfig : public CMemoryObject {
public:
  // Debug output is made only while this is set.
  BOOL dc_bDebuggingAllowed = FALSE;
  // Panel lines name the owner of a value before its name.
  BOOL dc_bDumpObjectNames = FALSE;
  // 3D labels of debug objects (and gfuDrawText3DLabel) only with this.
  BOOL dc_bPutVariableNameTo3DView = FALSE;
  // Entity paths: seconds between crumbs, and the most crumbs kept.
  FLOAT dc_fEntityPathPeriod = 0.1f;
  INDEX dc_ctEntityPathMaxCrumbs = 150;
  // Read by the characters' line-of-sight and action-selection displays.
  FLOAT dc_fLOSStayTime = 1.0f;
  FLOAT dc_fLOSFadeOutRatio = 0.75f;
  FLOAT dc_fActionSelectionQueueTime = 15.0f;
  // A chapter that starts resets the world to itself (to try chapters).
  BOOL dc_bResetWorldOnEachChapter = FALSE;
  // With this only objects of dc_amhDebuggedObjects (and objects without an
  // owner) pass dbgIsObjectDebugged.
  BOOL dc_bDebugOnlySelected = FALSE;
  // Debug objects that name a sub-object (or sub-sub-object) show only
  // while it is the one chosen here.
  INDEX dc_iSubObject = 0;
  INDEX dc_iSubSubObject = 0;
  CStaticStackArray<CMetaHandle> dc_amhDebuggedObjects;
  // Debug objects of a category are made only while it is listed here.
  CStaticStackArray<IDENT> dc_aidActiveDebugCategories;
  // The world's links between entity properties are drawn only with this.
  BOOL dc_bShowPropertyLinks = FALSE;

  CDebugConfig();
  virtual CDataType *mdGetDataType(void) const;
  virtual ~CDebugConfig() = default;
};

// The configuration while the service runs; null otherwise.
CDebugConfig *dbgGetDebugConfig(void);
// Whether the category is switched on (by identity); false without a
// configuration.
BOOL dbgIsCategoryActive(IDENT idCategory);
// Whether debug objects of the owner (its handle and type words) are shown:
// always for the null owner and while dc_bDebugOnlySelected is off, else only
// for an owner listed in dc_amhDebuggedObjects. True without a configuration.
BOOL dbgIsObjectDebugged(ULONG ulOwnerHandle, CDataType *pdtOwner);
// For tests: switches a registered category on or off; false (and no
// change) for an unregistered category or while there is no configuration.
// The program itself changes the configuration only through the reflection.
BOOL dbgSetCategoryActive(IDENT idCategory, BOOL bActive);

// Start and stop of the service "DebugConfig".
void svcStartDebugConfig(void);
void svcStopDebugConfig(void);
