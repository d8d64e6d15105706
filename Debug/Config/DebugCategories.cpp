/*
 * Keeps the category list sorted while it is being filled, so that readers can walk it by index
 * without sorting. The list object is made by the first Register and torn down by Delete; in
 * between, the dbg functions at the end pass their calls to the one static list. While there is no
 * list, Count gives 0, which is what keeps GetAt and Contains away from the null pointer.
 */
#include "Debug/Config/DebugCategories.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <new>

#define DCL_ALLOCATIONSTEP 16

IDENT CDebugCategoryList::Register(IDENT idCategory) {
  if (dcl_paidCategories == nullptr) {
    // Built in raw memory, so Delete has to run the destructor itself before it frees the block.
    dcl_paidCategories = new (memAllocateRaw(sizeof(CStaticStackArray<IDENT>))) CStaticStackArray<IDENT>;
    dcl_paidCategories->SetAllocationStep(DCL_ALLOCATIONSTEP);
  }
  CStaticStackArray<IDENT> &aid = *dcl_paidCategories;
  const INDEX ct = aid.Count();
  INDEX iInsert = ct;
  for (INDEX i = 0; i < ct; i++) {
    if (aid[i] == idCategory) return idCategory;
    // iInsert equal to ct means that no place is found yet. The loop still goes on to the end,
    // since the same identifier may be listed further on.
    if (iInsert == ct && strCompareNoCase(aid[i].GetName(), idCategory.GetName()) > 0) iInsert = i;
  }
  // The push only makes room. With A and C listed, B gets iInsert 1: the push gives A C B, the
  // shift A C C, and the last store A B C.
  aid.Push(idCategory);
  for (INDEX i = ct; i > iInsert; i--) aid[i] = aid[i - 1];
  aid[iInsert] = idCategory;
  return idCategory;
}

INDEX CDebugCategoryList::Count(void) const {
  return dcl_paidCategories != nullptr ? dcl_paidCategories->Count() : 0;
}

IDENT CDebugCategoryList::GetAt(INDEX iCategory) const {
  if (iCategory < 0 || iCategory >= Count()) return IDENT();
  return (*dcl_paidCategories)[iCategory];
}

BOOL CDebugCategoryList::Contains(IDENT idCategory) const {
  for (INDEX i = 0; i < Count(); i++) {
    if ((*dcl_paidCategories)[i] == idCategory) return TRUE;
  }
  return FALSE;
}

void CDebugCategoryList::Delete(void) {
  if (dcl_paidCategories == nullptr) return;
  dcl_paidCategories->~CStaticStackArray<IDENT>();
  memFree(dcl_paidCategories);
  dcl_paidCategories = nullptr;
}

// Constant-initialised and never destroyed, so a category registered by any
// global finds it ready.
static constinit CDebugCategoryList dbg_dclCategories;

IDENT dbgRegisterDebugCategory(IDENT idCategory) { return dbg_dclCategories.Register(idCategory); }
INDEX dbgGetDebugCategoryCount(void) { return dbg_dclCategories.Count(); }
IDENT dbgGetDebugCategory(INDEX iCategory) { return dbg_dclCategories.GetAt(iCategory); }
BOOL dbgIsDebugCategory(IDENT idCategory) { return dbg_dclCategories.Contains(idCategory); }
void dbgDeleteDebugCategories(void) { dbg_dclCategories.Delete(); }
