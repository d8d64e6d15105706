#pragma once
// The translation store as the loader keeps it: the loaded tables, each with
// its own copy of its pairs; the pairs of all tables in the order they were
// loaded; and the index that finds a pair's position in that list by its
// key (strHash of the key, newest pair of a key first).
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CHashTable;

struct STranslationPair {
  CString tp_strKey;
  CString tp_strText;
};

struct STranslationTable {
  CString tt_strName;                             // the table's file name
  CStaticStackArray<STranslationPair> tt_atpPairs;  // allocation step 16
  INDEX tt_iFirstPair = 0;                        // where its pairs begin in the list of all pairs

  STranslationTable();
};

const CStaticStackArray<STranslationTable> &strGetTranslationTables(void);
// Only grows while tables are loaded: the index refers to pairs by position.
const CStaticStackArray<STranslationPair> &strGetTranslationPairs(void);
// Null until the first table is loaded.
const CHashTable *strGetTranslationIndex(void);
