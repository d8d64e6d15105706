#pragma once
// Debug values: numbers that code shows by name while it runs. A caller does
// not keep the object; it asks for it every frame by its key (owner, category,
// name) and the accessor finds it in the one global list of debug objects or
// makes it there. The list owns its objects. Main thread only.

#include "Debug/DebugObjects.h"

class CDebugFloat : public CDebugObject {
public:
  FLOAT df_fValue = 0.0f;
  // "name: value".
  CString GetText(void) const override;
};

// Whether the debug configuration allows debug output; false without one.
BOOL dbgIsDebuggingAllowed(void);

// The float of the key, made and listed on first use; its value set.
CDebugFloat *dbgGetDebugFloat(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, FLOAT fValue);
// The first object of the key (any class), or null: without a sub-owner
// and kind, and the full key.
CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, IDENT idCategory, const char *strName);
CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind,
                                 IDENT idCategory, const char *strName);
// Appends an object made with new to the global list, which owns it from
// then on.
void dbgAddDebugObject(CDebugObject *pdo);

// The global list, for the drawing passes, walked first to last.
const CStaticStackArray<CDebugObject *> &dbgGetDebugObjects(void);
INDEX dbgGetDebugObjectCount(void);
CDebugObject *dbgGetDebugObject(INDEX iObject);
// Deletes every listed object (the end of a game, the stop of the debug
// configuration).
void dbgRemoveAllDebugObjects(void);
