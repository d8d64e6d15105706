/*
 * Keeps the program-wide relation words between collision categories and answers how one category
 * acts towards another. Constructing or resolving a category looks its name up and appends it when
 * new, so an index follows the order of first use. SetRelation and SetDefaultRelation mark what
 * they store with HCF_REGISTERED, and GetRelation relies on that bit to tell an explicit word from
 * an unset one, for which it falls back to the acting category's default.
 */
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Base/Log/Log.h"
#include <vector>

namespace {

// The program's category tables: names in order of first use, one default
// word each, and the N x N matrix (row = acting category), all growing
// together. Kept for the whole run.
struct SCategoryTables {
  std::vector<IDENT> ct_aidNames;
  std::vector<ULONG> ct_aulDefaults;
  std::vector<ULONG> ct_aulMatrix;
  // Each category's word towards hulls without a category (the unnamed one).
  std::vector<ULONG> ct_aulToUnnamed;

  INDEX Count(void) const { return (INDEX)ct_aidNames.size(); }
  // The row stride is the current name count, so names and matrix must have grown together before
  // this is called. It checks no range, and Register replaces the storage, so a reference must not
  // be kept across a registration.
  ULONG &Word(INDEX iFrom, INDEX iTo) { return ct_aulMatrix[(size_t)iFrom * ct_aidNames.size() + (size_t)iTo]; }
};

// Built on the first call, so categories constructed during another file's static initialization
// already find the tables.
SCategoryTables &Tables(void) {
  static SCategoryTables ct;
  return ct;
}

BOOL InRange(INDEX i) { return i >= 0 && i < Tables().Count(); }

// Appends a category: a default word 0 and a matrix one row and one column
// larger, the old words kept at their row and column.
INDEX Register(const IDENT &idName) {
  SCategoryTables &ct = Tables();
  const size_t ctOld = ct.ct_aidNames.size();
  const size_t ctNew = ctOld + 1;
  std::vector<ULONG> aulMatrix(ctNew * ctNew, 0);
  for (size_t iRow = 0; iRow < ctOld; iRow++) {
    for (size_t iColumn = 0; iColumn < ctOld; iColumn++) {
      // The stride changes, so words move: growing from 2 to 3 categories takes row 1, column 0
      // from position 2 to position 3.
      aulMatrix[iRow * ctNew + iColumn] = ct.ct_aulMatrix[iRow * ctOld + iColumn];
    }
  }
  ct.ct_aulMatrix.swap(aulMatrix);
  ct.ct_aidNames.push_back(idName);
  ct.ct_aulDefaults.push_back(0);
  ct.ct_aulToUnnamed.push_back(0);
  return (INDEX)ctOld;
}

}  // namespace

CCollisionCategory::CCollisionCategory(const char *strName) : ca_idCategory(strName) { Resolve(); }

CCollisionCategory::CCollisionCategory(const IDENT &idName) : ca_idCategory(idName) { Resolve(); }

void CCollisionCategory::Resolve(void) {
  if (ca_idCategory.IsEmpty()) {
    ca_iIndex = -1;
    return;
  }
  const INDEX iFound = phyFindCollisionCategory(ca_idCategory);
  // Searching before appending keeps names unique.
  ca_iIndex = iFound >= 0 ? iFound : Register(ca_idCategory);
}

void CCollisionCategory::SetDefaultRelation(const CCollisionCategory &ca, ULONG ulFlags) {
  if (!InRange(ca.ca_iIndex)) return;
  ULONG &ulDefault = Tables().ct_aulDefaults[ca.ca_iIndex];
  if (ulDefault & HCF_REGISTERED) return;
  ulDefault = ulFlags | HCF_REGISTERED;
}

void CCollisionCategory::SetRelation(const CCollisionCategory &caFrom, const CCollisionCategory &caTo, ULONG ulFlags) {
  if (!InRange(caFrom.ca_iIndex)) return;
  SCategoryTables &ct = Tables();
  // Decided by the name, not the index: a named category that has no index is dropped by the range
  // check below instead of being taken for the unnamed one.
  if (caTo.ca_idCategory.IsEmpty()) {
    ct.ct_aulToUnnamed[caFrom.ca_iIndex] = ulFlags | HCF_REGISTERED;
    return;
  }
  if (!InRange(caTo.ca_iIndex)) return;
  // At most one direction of a pair may be one-sided.
  if ((ulFlags & HCF_SINGLESIDED) && (ct.Word(caTo.ca_iIndex, caFrom.ca_iIndex) & HCF_SINGLESIDED)) {
    conWarning("Trying to set single sided collision from category '%1' to category '%2', but single sided collision "
               "is already set from category '%2' to category '%1!'\n",
               caFrom.ca_idCategory, caTo.ca_idCategory);
    return;
  }
  ct.Word(caFrom.ca_iIndex, caTo.ca_iIndex) = ulFlags | HCF_REGISTERED;
}

void CCollisionCategory::CopyRelations(const CCollisionCategory &caFrom, const CCollisionCategory &caTo) {
  if (!InRange(caFrom.ca_iIndex) || !InRange(caTo.ca_iIndex)) return;
  SCategoryTables &ct = Tables();
  const INDEX iFrom = caFrom.ca_iIndex, iTo = caTo.ca_iIndex;
  // Unlike the words below, the default is replaced even when it was already set.
  ct.ct_aulDefaults[iTo] = ct.ct_aulDefaults[iFrom];
  if (ct.ct_aulToUnnamed[iTo] == 0) ct.ct_aulToUnnamed[iTo] = ct.ct_aulToUnnamed[iFrom];
  for (INDEX i = 0; i < ct.Count(); i++) {
    if (ct.Word(iTo, i) == 0) ct.Word(iTo, i) = ct.Word(iFrom, i);
  }
  // Runs after the row pass and builds on it. Copying 0 to 1 with only word (0, 0) set, the row
  // pass fills (1, 0), then this pass fills (0, 1) and, from (1, 0), also (1, 1).
  for (INDEX i = 0; i < ct.Count(); i++) {
    if (ct.Word(i, iTo) == 0) ct.Word(i, iTo) = ct.Word(i, iFrom);
  }
}

ULONG CCollisionCategory::GetRelation(INDEX iFrom, INDEX iTo) {
  if (!InRange(iFrom)) return 0;
  SCategoryTables &ct = Tables();
  const ULONG ulWord = InRange(iTo) ? ct.Word(iFrom, iTo) : ct.ct_aulToUnnamed[iFrom];
  // An explicit HCF_COLLIDE is stored as 16, not 0, so it overrides a default of HCF_NOTIFY
  // (stored as 18); an unset word 0 yields that 18.
  return (ulWord & HCF_REGISTERED) ? ulWord : ct.ct_aulDefaults[iFrom];
}

SCategoryRelations CCollisionCategory::GetRelations(const CCollisionCategory &caA, const CCollisionCategory &caB) {
  SCategoryRelations cr;
  cr.cr_ulAToB = GetRelation(caA.ca_iIndex, caB.ca_iIndex);
  cr.cr_ulBToA = GetRelation(caB.ca_iIndex, caA.ca_iIndex);
  return cr;
}

INDEX phyGetCollisionCategoryCount(void) { return Tables().Count(); }

IDENT phyGetCollisionCategoryName(INDEX iCategory) {
  return InRange(iCategory) ? Tables().ct_aidNames[iCategory] : IDENT();
}

ULONG phyGetDefaultRelation(INDEX iCategory) { return InRange(iCategory) ? Tables().ct_aulDefaults[iCategory] : 0; }

// Gives the raw word without falling back to the default, unlike GetRelation.
ULONG phyGetRelationWord(INDEX iFrom, INDEX iTo) {
  return InRange(iFrom) && InRange(iTo) ? Tables().Word(iFrom, iTo) : 0;
}

INDEX phyFindCollisionCategory(const IDENT &idName) {
  const SCategoryTables &ct = Tables();
  for (INDEX i = 0; i < ct.Count(); i++) {
    if (ct.ct_aidNames[i] == idName) return i;
  }
  return -1;
}
