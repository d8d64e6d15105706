#pragma once
// Debug categories: identifiers that name one kind of debugging output (a
// visualisation or a log) that the debug configuration can switch on. Every
// category is registered by a global before main (DEBUG_CATEGORY); the list
// is kept sorted by name, ignoring ASCII case, and holds each identifier once.
//
// The list is made by its first registration and takes no lock: it is written
// only while static construction runs on one thread, and read on the main
// thread afterwards.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// A sorted list of category identifiers. The program has one (behind the dbg*
// functions below); tests make their own.
class CDebugCategoryList {
public:
  CStaticStackArray<IDENT> *dcl_paidCategories = nullptr;  // made on first registration

  constexpr CDebugCategoryList() = default;

  // Lists the identifier unless it is there already: before the first listed
  // name that compares greater ignoring ASCII case, else at the end. Returns
  // the identifier.
  IDENT Register(IDENT idCategory);
  INDEX Count(void) const;
  // The empty identifier for an index out of range.
  IDENT GetAt(INDEX iCategory) const;
  BOOL Contains(IDENT idCategory) const;
  // Frees the list; it counts as empty afterwards.
  void Delete(void);
};

// Registers a category in the program's list; called by DEBUG_CATEGORY globals.
IDENT dbgRegisterDebugCategory(IDENT idCategory);
// The program's list, sorted by name.
INDEX dbgGetDebugCategoryCount(void);
IDENT dbgGetDebugCategory(INDEX iCategory);
BOOL dbgIsDebugCategory(IDENT idCategory);
// Deletes the program's list; the stop of the debug configuration calls it at
// shutdown, after which no category is registered or looked up.
void dbgDeleteDebugCategories(void);
