#pragma once
// The debug configuration: which debug categories are switched on. It lives
// while the service "DebugConfig" runs; its stop also deletes the category
// list, which nothing uses after that.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CDebugConfig : public CMemoryObject {
public:
  // The category selection: debug objects that name a category are shown
  // only while it is listed here.
  CStaticStackArray<IDENT> dc_aidActiveDebugCategories;
  // The owner selection (none when empty): objects that follow it are shown
  // only when they belong to this owner.
  CMetaHandle dc_mhSelectedOwner;
  // 3D text labels of variables (gfuDrawText3DLabel) are drawn only with this.
  BOOL dc_bPutVariableNameTo3DView = TRUE;
  // Debug output is made only while this is set.
  BOOL dc_bDebuggingAllowed = FALSE;
  // Entity paths: seconds between crumbs, and the most crumbs kept.
  FLOAT dc_fEntityPathPeriod = 0.1f;
  INDEX dc_ctEntityPathMaxCrumbs = 150;
  // The world's links between entity properties are drawn only with this.
  BOOL dc_bShowPropertyLinks = FALSE;
  // A chapter that starts resets the world to itself (to try chapters).
  BOOL dc_bResetWorldOnEachChapter = FALSE;
};

// The configuration while the service runs; null otherwise.
CDebugConfig *dbgGetDebugConfig(void);
// Switches a registered category on or off; false (and no change) for an
// unregistered category or while there is no configuration.
BOOL dbgSetCategoryActive(IDENT idCategory, BOOL bActive);
// Whether the category is switched on; false without a configuration.
BOOL dbgIsCategoryActive(IDENT idCategory);

// Start and stop of the service "DebugConfig".
void svcStartDebugConfig(void);
void svcStopDebugConfig(void);
