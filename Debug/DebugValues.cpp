/*
 * Holds the global list of debug objects and finds them by key with a linear search.
 * dbgGetDebugFloat makes the list and the object when they are missing, and
 * dbgRemoveAllDebugObjects deletes both, after which the next request starts a new list. While
 * there is no list, the count is 0 and searches find nothing.
 */
#include "Debug/DebugValues.h"
#include "Debug/DebugConfig.h"
#include "Engine/Base/StringFunctions.h"

static CStaticStackArray<CDebugObject *> *dbg_papdoObjects = nullptr;

CString CDebugFloat::GetText(void) const { return CString::PrintF("%1: %2\n", do_strName, df_fValue); }

BOOL dbgIsDebuggingAllowed(void) {
  CDebugConfig *pdc = dbgGetDebugConfig();
  return pdc != nullptr && pdc->dc_bDebuggingAllowed;
}

CDebugObject *dbgFindDebugObject(const CMetaHandle &mhOwner, IDENT idCategory, const char *strName) {
  if (dbg_papdoObjects == nullptr || strName == nullptr) return nullptr;
  for (INDEX i = 0; i < dbg_papdoObjects->Count(); i++) {
    CDebugObject *pdo = (*dbg_papdoObjects)[i];
    // Owner and category must be equal; only the name ignores case, so "Speed" and "speed" are the
    // same value.
    if (pdo->do_mhOwner == mhOwner && pdo->do_idCategory == idCategory &&
        strCompareNoCase(pdo->do_strName.ConstData(), strName) == 0) {
      return pdo;
    }
  }
  return nullptr;
}

CDebugFloat *dbgGetDebugFloat(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName, FLOAT fValue) {
  CDebugFloat *pdf = dynamic_cast<CDebugFloat *>(dbgFindDebugObject(mhOwner, idCategory, strName.ConstData()));
  if (pdf == nullptr) {
    if (dbg_papdoObjects == nullptr) {
      dbg_papdoObjects = new CStaticStackArray<CDebugObject *>;
      dbg_papdoObjects->SetAllocationStep(16);
    }
    pdf = new CDebugFloat;
    pdf->do_mhOwner = mhOwner;
    pdf->do_idCategory = idCategory;
    pdf->do_strName = strName;
    dbg_papdoObjects->Push(pdf);
  }
  // Set for a found object as well as a new one, so the object shows the value of the latest call.
  pdf->df_fValue = fValue;
  return pdf;
}

INDEX dbgGetDebugObjectCount(void) { return dbg_papdoObjects != nullptr ? dbg_papdoObjects->Count() : 0; }

CDebugObject *dbgGetDebugObject(INDEX iObject) {
  // A missing list counts 0 objects, so this test also guards the access below.
  if (iObject < 0 || iObject >= dbgGetDebugObjectCount()) return nullptr;
  return (*dbg_papdoObjects)[iObject];
}

// Pointers handed out earlier are invalid after this. The list pointer is reset so that the next
// request makes a new list.
void dbgRemoveAllDebugObjects(void) {
  if (dbg_papdoObjects == nullptr) return;
  for (INDEX i = 0; i < dbg_papdoObjects->Count(); i++) delete (*dbg_papdoObjects)[i];
  delete dbg_papdoObjects;
  dbg_papdoObjects = nullptr;
}
