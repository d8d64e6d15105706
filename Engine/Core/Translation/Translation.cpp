/*
 * Keeps the loaded translation tables in one static store and answers text lookups from it.
 * Loading a table file appends its pairs to a shared list and enters each pair's position in a
 * hash index, while the table keeps its own copy and the position of its first pair. Translating
 * cuts the key out of the string and asks the index, falling back to the default text. Switching
 * locale checks the folder, sets the current name, then unloads and reloads, so the root has to be
 * set before a locale is chosen.
 */
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Core/Translation/TranslationStore.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Containers/HashTable.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileOperations.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include <algorithm>
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <cstring>

BOOL str_bRememberLocale = FALSE;

namespace {

struct CTranslationStore {
  CString trs_strLocalesRoot;
  CStaticStackArray<CString> trs_astrLocales;
  CString trs_strCurrentLocale;
  // Only grows: the lookup and the tables refer to pairs by index.
  CStaticStackArray<STranslationPair> trs_atpPairs;
  CStaticStackArray<STranslationTable> trs_attTables;
  CHashTable *trs_phtPairs = nullptr;

  // The body runs before the members are destroyed, so the index is deleted while the pair array
  // it refers to still exists.
  ~CTranslationStore() { CHashTable::Delete(trs_phtPairs); }
};

// Built on the first call, so code that runs during static initialisation can use it too.
CTranslationStore &Store(void) {
  static CTranslationStore trs;
  return trs;
}

// A key as a byte range, so a translation string is looked up in place.
struct STranslationKey {
  const char *tk_pchKey;
  INDEX tk_ctLength;
};

// Hash entries hold pair indices; the context is the store's pair array.
struct STranslationKeys {
  typedef STranslationKey Key;
  // The index stores no key text: each comparison goes from the stored number to the pair, so
  // ht_pvContext has to be set before the first Add or Find.
  static Key KeyOf(const CHashTable &ht, UQUAD uqValue) {
    const CStaticStackArray<STranslationPair> &atp = *(const CStaticStackArray<STranslationPair> *)ht.ht_pvContext;
    const CString &strKey = atp[(INDEX)uqValue].tp_strKey;
    return {strKey.ConstData(), strKey.Length()};
  }
  // strHash of the key, over its bytes in place.
  static ULONG Hash(const Key &key) {
    ULONG ulHash = 0;
    for (INDEX i = 0; i < key.tk_ctLength; i++) {
      // Bytes count as signed: 0xE9 adds -23, not 233, and the sum wraps. For "ab" the steps give
      // 97, then 97 * 65599 + 98 = 6363201.
      ulHash = ulHash * 65599UL + (ULONG)(SLONG)(SBYTE)key.tk_pchKey[i];
    }
    return ulHash;
  }
  static BOOL Equal(const Key &key1, const Key &key2) {
    // Lengths are compared first, so memcmp stays inside both keys. The bytes are compared
    // exactly, which makes keys case-sensitive.
    return key1.tk_ctLength == key2.tk_ctLength && memcmp(key1.tk_pchKey, key2.tk_pchKey, (size_t)key1.tk_ctLength) == 0;
  }
};

// Returns -1 when no table has the name. The match is case-sensitive, so the same file spelled in
// another case counts as a different table.
INDEX FindTable(const char *strFileName) {
  const CTranslationStore &trs = Store();
  for (INDEX i = 0; i < trs.trs_attTables.Count(); i++) {
    if (strcmp(trs.trs_attTables[i].tt_strName, strFileName) == 0) return i;
  }
  return -1;
}

// The stored text of a key, or null.
const char *LookUp(const char *pchKey, INDEX ctLength) {
  CTranslationStore &trs = Store();
  // There is no index until a first table file has been read, and none after strClearTranslations.
  if (trs.trs_phtPairs == nullptr) return nullptr;
  UQUAD uqPair = 0;
  if (!trs.trs_phtPairs->Find<STranslationKeys>({pchKey, ctLength}, uqPair)) return nullptr;
  return trs.trs_atpPairs[(INDEX)uqPair].tp_strText;
}

// The entries of a folder, files or folders (without their "/"), sorted by
// name ignoring case.
void ListFolder(const char *strFolder, const char *strPattern, BOOL bFolders, CStaticStackArray<CString> &astrOut) {
  astrOut.PopAll();
  CStaticStackArray<CString> astrAll;
  filFindFiles(astrAll, strFolder, strPattern);
  for (INDEX i = 0; i < astrAll.Count(); i++) {
    CString str = astrAll[i];
    // RemoveSuffix both strips the "/" and tells whether there was one, which is what marks an
    // entry as a folder.
    if (str.RemoveSuffix("/") == bFolders) astrOut.Push(str);
  }
  std::sort(astrOut.sa_pItems, astrOut.sa_pItems + astrOut.Count(), [](const CString &str1, const CString &str2) {
    const INDEX iOrder = strCompareNoCase(str1, str2);
    // Names equal but for case are ordered by their bytes, so the order does not depend on how the
    // file system lists them. It is also the load order, which decides whose pair is newest when
    // two tables share a key.
    return iOrder != 0 ? iOrder < 0 : strcmp(str1, str2) < 0;
  });
}

void ListTables(const char *strFolder, CStaticStackArray<CString> &astrFiles) {
  ListFolder(strFolder, "*.tbl", FALSE, astrFiles);
}

}  // namespace

void strSetLocalesRoot(const char *strFolder) {
  CTranslationStore &trs = Store();
  strFolder = strNonNull(strFolder);
  // Setting the same root again keeps the locale list as it is, so new sub-folders are not picked
  // up. In a fresh store an empty folder ends here too, since the root starts empty.
  if (strCompareNoCase(strFolder, trs.trs_strLocalesRoot) == 0) {
    conWarning("Locales root directory \"%1\" already set.", strFolder);
    return;
  }
  trs.trs_strLocalesRoot = strFolder;
  CStaticStackArray<CString> astrFolders;
  ListFolder(strFolder, "*", TRUE, astrFolders);
  trs.trs_astrLocales.PopAll();
  for (INDEX i = 0; i < astrFolders.Count(); i++) {
    // Just the folder's own name is kept, because the root is put in front again whenever a
    // locale's path is built.
    trs.trs_astrLocales.Push(astrFolders[i].GetFileName());
  }
}

void strLoadTranslationTables(const char *strLocale) {
  CTranslationStore &trs = Store();
  const CString strLocaleName(strNonNull(strLocale));
  // Nothing is inserted between root and name, so the root has to end in "/": "L/" and "en" give
  // "L/en/".
  const CString strFolder = CString::PrintF("%1%2/", trs.trs_strLocalesRoot, strLocaleName);
  if (!filIsContentPath(strFolder) || !filIsFolder(strFolder)) {
    conWarning("Specified locale is not supported.\n");
    return;
  }
  CStaticStackArray<CString> astrTables;
  ListTables(strFolder, astrTables);
  // All checks come before any change to the store, so a refused locale leaves the current one and
  // its tables in place.
  if (astrTables.Count() == 0) {
    conWarning("Missing translation table for the \"%1\" locale.", strLocaleName);
    return;
  }
  if (str_bRememberLocale) {
    const CString strData = CString("\xEF\xBB\xBF") + strLocaleName + "\r\n";
    CExceptionContext ec;
    filSaveContentFile_t(ec, trs.trs_strLocalesRoot + "CurrentLocale.txt", strData.ConstData(), strData.Length());
    // When the name cannot be saved the switch is given up as well, and the old locale stays
    // loaded.
    if (ec.HasException()) {
      conError("%1\n", ec.GetText());
      return;
    }
  }
  // Has to be set before the reload, which derives the folder to load from it.
  trs.trs_strCurrentLocale = strLocaleName;
  strReloadTranslationTables();
}

void strSetCurrentLocale(const char *strLocale) {
  strLoadTranslationTables(strLocale);
}

void strReloadTranslationTables(void) {
  CTranslationStore &trs = Store();
  const CString strFolder = strGetCurrentLocaleFolder();
  CStaticStackArray<CString> astrLoaded;
  // The names are copied first because each unload removes an element from the array being walked
  // here.
  for (INDEX i = 0; i < trs.trs_attTables.Count(); i++) astrLoaded.Push(trs.trs_attTables[i].tt_strName);
  for (INDEX i = 0; i < astrLoaded.Count(); i++) strUnloadTranslationTable(astrLoaded[i]);
  strLoadTranslationFolder(strFolder);
}

// Adds to what is loaded and unloads nothing; a file in the folder that is already loaded is
// skipped by strLoadTranslationTable.
void strLoadTranslationFolder(const char *strFolder) {
  const CString strRoot = Store().trs_strLocalesRoot;
  const CString strDir = strIsEmpty(strFolder) ? strRoot : CString(strFolder);
  // Until archives are mounted there is one file source, so the root's own
  // listing and the merged search are the same listing.
  CStaticStackArray<CString> astrTables;
  ListTables(strDir, astrTables);
  for (INDEX i = 0; i < astrTables.Count(); i++) strLoadTranslationTable(astrTables[i]);
}

void strLoadTranslationTable(const char *strFileName) {
  CTranslationStore &trs = Store();
  const CString strFile(strNonNull(strFileName));
  // Loading a file twice would index its pairs twice, and an unload by name would then take out
  // just one of the two sets.
  if (CODEGUARD_CHECK(FindTable(strFile) >= 0)) return;

  CExceptionContext ec;
  CStream strm;
  filLoadContentToMemory_t(ec, strFile, strm, FRK_TEXT);
  if (!ec.HasException()) strm.SkipUTF8Mark_t(ec);
  if (ec.HasException()) {
    conWarning("%1", ec.GetText());
    return;
  }

  if (trs.trs_phtPairs == nullptr) {
    trs.trs_phtPairs = CHashTable::NewWithContext();
    // Points at the array object, not at its items, so it stays valid when the array grows and
    // moves them.
    trs.trs_phtPairs->ht_pvContext = &trs.trs_atpPairs;
    trs.trs_phtPairs->Init(TRANS_HASH_BUCKETS, 2, 1);
  }

  INDEX ctEntries = 0;
  if (strm.FScanF_t(ec, "%1\n", &ctEntries) < 0 || ec.HasException()) {
    conWarning("Missing entries number from the '%1' translation table.\n", strFile);
    return;
  }

  STranslationTable tt;
  tt.tt_strName = strFile;
  tt.tt_iFirstPair = trs.trs_atpPairs.Count();
  // The count only reserves room; a pair's line takes about two bytes at
  // least (its "=" and its line end), which bounds what a bad count can ask.
  const SLONG slLeft = (strm.GetSize() - strm.GetPos()) / 2;
  // With 100 bytes left, a count of 1000000 reserves 50 pairs, a count of 10 reserves 10 and a
  // negative one none.
  tt.tt_atpPairs.Reserve(ctEntries < 0 ? 0 : ctEntries < slLeft ? ctEntries : slLeft);

  while (!strm.IsAtEOF()) {
    CString strText = strm.ReadLine_t(ec);
    if (ec.HasException()) {
      conWarning("%1", ec.GetText());
      // Leaves the loop but not the function: the pairs read so far are already indexed, and the
      // table has to be pushed below for an unload to find them.
      break;
    }
    // Done before the split, so the replacement applies to keys as well as texts.
    strText.ReplaceAll("\\n", "\n");
    if (strchr(strText, '=') == nullptr) continue;
    const INDEX iPair = trs.trs_atpPairs.Count();
    STranslationPair tp;
    // Leaves the part after the first "=" in strText: "A=B=C" becomes key "A" and text "B=C".
    tp.tp_strKey = CString::SplitAtFirst(strText, "=");
    tp.tp_strText = static_cast<CString &&>(strText);
    tt.tt_atpPairs.Push(tp);
    // The pair has to be in the shared list before Add, which reads the key through its position.
    // Pushing to both lists in step keeps tt_iFirstPair + i pointing at the table's pair i.
    trs.trs_atpPairs.Push(tp);
    trs.trs_phtPairs->Add<STranslationKeys>((UQUAD)iPair);
  }
  trs.trs_attTables.Push(tt);
}

void strUnloadTranslationTable(const char *strFileName) {
  CTranslationStore &trs = Store();
  const INDEX iTable = FindTable(strNonNull(strFileName));
  if (CODEGUARD_CHECK(iTable < 0)) return;
  // Removes this table's own entries, so a key another table also defines
  // keeps resolving to that table.
  const STranslationTable &tt = trs.trs_attTables[iTable];
  for (INDEX i = 0; i < tt.tt_atpPairs.Count(); i++) {
    // A table whose first pair is at 3 removes 3, 4 and so on. The pairs themselves stay in the
    // shared list, so the positions held by other tables remain right.
    trs.trs_phtPairs->Remove<STranslationKeys>((UQUAD)(tt.tt_iFirstPair + i));
  }
  // Comes last, because tt refers to the element removed here.
  trs.trs_attTables.RemoveAtKeepOrder(iTable);
}

const char *strTranslate(const char *strTransString) {
  strTransString = strNonNull(strTransString);
  // A lone "=" is shown as it is; the split below would turn it into an empty text.
  if (strcmp(strTransString, "=") == 0) return strTransString;
  const char *pchEquals = strchr(strTransString, '=');
  if (pchEquals == nullptr) {
    conReportOnce(LL_WARNING, "Invalid translation string: %1\n", strTransString);
    return strTransString;
  }
  // Markers hold no "=", so a marker found here lies within the key.
  const char *pchKey = strTransString;
  // Tried one after the other in this order, ignoring case. For "RORUMenu.Back=Back" the "=" is at
  // 13 and the key starts at 4, so the 9 characters "Menu.Back" are looked up.
  for (const char *strMarker : {"DTRS", "RORU", "TTRS:"}) {
    if (strHasPrefixNoCase(pchKey, strMarker)) pchKey += strlen(strMarker);
  }
  const char *strText = LookUp(pchKey, (INDEX)(pchEquals - pchKey));
  return strText != nullptr ? strText : pchEquals + 1;
}

const char *strTranslate(const CTransString &ts) {
  // The header is already the bare key, so no marker is skipped. Without a header there is nothing
  // to look up and the value is used.
  const char *strText = ts.ts_strHeader.IsEmpty() ? nullptr : LookUp(ts.ts_strHeader, ts.ts_strHeader.Length());
  return strText != nullptr ? strText : ts.ts_strValue.ConstData();
}

CString strLoadText(const char *strFileName) {
  CExceptionContext ec;
  CStream strm;
  filLoadContentToMemory_t(ec, strNonNull(strFileName), strm, FRK_TEXT);
  CString strText;
  if (!ec.HasException()) strText.ReadFromStream_t(ec, strm, FRK_TEXT);
  // Returns a new empty string, so text read before a failure is not passed on.
  if (ec.HasException()) return CString();
  return strText;
}

void strSaveText(const char *strFileName, const char *strText) {
  const CString strData = CString("\xEF\xBB\xBF") + strNonNull(strText);
  CExceptionContext ec;
  filSaveContentFile_t(ec, strNonNull(strFileName), strData.ConstData(), strData.Length());
}

const CString &strGetLocalesRoot(void) {
  return Store().trs_strLocalesRoot;
}

const CString &strGetCurrentLocale(void) {
  return Store().trs_strCurrentLocale;
}

// Pauses have to nest: an inner one saves the empty name and puts it back, and the outer one then
// restores the locale.
CLocalePause::CLocalePause() : lp_strLocale(Store().trs_strCurrentLocale) { Store().trs_strCurrentLocale.Clear(); }

// Overwrites whatever locale was set during the pause.
CLocalePause::~CLocalePause() { Store().trs_strCurrentLocale = lp_strLocale; }

const CStaticStackArray<CString> &strGetLocaleList(void) {
  return Store().trs_astrLocales;
}

INDEX strGetTranslationTableCount(void) {
  return Store().trs_attTables.Count();
}

void strClearTranslations(void) {
  CTranslationStore &trs = Store();
  CHashTable::Delete(trs.trs_phtPairs);
  // Makes LookUp miss and the next load build a new index, and keeps the store's destructor from
  // deleting the old one again.
  trs.trs_phtPairs = nullptr;
  trs.trs_attTables.Clear();
  trs.trs_atpPairs.Clear();
  trs.trs_astrLocales.Clear();
  trs.trs_strCurrentLocale.Clear();
  trs.trs_strLocalesRoot.Clear();
}

STranslationTable::STranslationTable() {
  tt_atpPairs.SetAllocationStep(TRANS_TABLE_STEP);
}

const CStaticStackArray<STranslationTable> &strGetTranslationTables(void) {
  return Store().trs_attTables;
}

const CStaticStackArray<STranslationPair> &strGetTranslationPairs(void) {
  return Store().trs_atpPairs;
}

const CHashTable *strGetTranslationIndex(void) {
  return Store().trs_phtPairs;
}

CString strGetCurrentLocaleFolder(void) {
  const CTranslationStore &trs = Store();
  if (trs.trs_strCurrentLocale.IsEmpty()) return trs.trs_strLocalesRoot;
  return trs.trs_strLocalesRoot + trs.trs_strCurrentLocale + "/";
}
