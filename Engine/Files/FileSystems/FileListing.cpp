/*
 * Lists folders and picks localized variants of paths. Both listings gather disk entries first and
 * then add what the zip archives hold, leaving out zip entries whose name is already on disk, so
 * the disk wins. A trailing "/" marks a folder in the results, and the recursive walk depends on
 * that mark. The locale functions compare a path's start with the locales root and the current
 * locale, ignoring case.
 */
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/DiskNameIndex.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Core/Startup/ModuleRegistry.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <dirent.h>
#include <sys/stat.h>

static CString WithSlash(const CString &str) {
  // An empty string stays empty, as adding "/" would turn it into the root.
  if (str.IsEmpty() || str.GetChar(str.Length() - 1) == '/') return str;
  return str + "/";
}

void filListDiskFolder(CStaticStackArray<CString> &astrOut, const char *strFolder, const char *strPattern) {
  // The output is emptied before the checks, so a refused or unreadable folder gives an empty
  // list, not old entries.
  astrOut.PopAll();
  astrOut.SetAllocationStep(16);
  if (!filIsServablePath(strFolder)) return;
  const CString strSystem = WithSlash(dnxResolve(filGetSystemPath(strFolder)));
  DIR *pdir = opendir(strSystem);
  if (pdir == nullptr) return;
  while (const dirent *pde = readdir(pdir)) {
    const CString strName(pde->d_name);
    // Drops "." and "..", and with them any other name that ends in a dot.
    if (strName.IsEmpty() || strName.GetChar(strName.Length() - 1) == '.') continue;
    CString strPath = filGetEnginePath(strSystem + strName, FALSE);
    struct stat st;
    // stat follows links, so a link to a folder is listed as a folder.
    if (stat(strSystem + strName, &st) == 0 && S_ISDIR(st.st_mode)) strPath += "/";
    // The pattern meets the whole engine path with its folder part and any trailing "/", unlike
    // the mask of filListFiles, which meets the bare file name.
    if (strMatchesWildcard(strPath, strNonNull(strPattern))) astrOut.Push(strPath);
  }
  closedir(pdir);
}

// The engine form of a folder as the listings give their entries.
static CString EngineFolder(const char *strFolder) {
  const CString strSystem = WithSlash(filGetSystemPath(strFolder));
  if (strSystem.GetChar(0) == '<') return CString(strNonNull(strFolder));
  return filGetEnginePath(strSystem, FALSE);
}

void filFindFiles(CStaticStackArray<CString> &astrOut, const char *strFolder, const char *strPattern) {
  filListDiskFolder(astrOut, strFolder, strPattern);
  // Counted before modules are added, so zip entries are compared with disk entries alone.
  const INDEX ctDisk = astrOut.Count();
  if (strCompareNoCase(strNonNull(strFolder), "Bin/") == 0) {
    // Every module is linked in: one name per module of the static registry.
    const CStaticModuleRegistry &smr = modGetStaticModuleRegistry();
    for (INDEX i = 0; i < smr.Count(); i++) {
      CString strSymbol = smr.GetAt(i)->sms_strName;
      // The symbol "Game_Startup_t" yields "Bin/Game.module"; symbols without the suffix are
      // passed over.
      if (!strSymbol.RemoveSuffix("_Startup_t")) continue;
      const CString strModule = CString::PrintF("Bin/%1.module", strSymbol);
      if (strMatchesWildcard(strModule, strNonNull(strPattern))) astrOut.Push(strModule);
    }
  }
  const CString strEngine = EngineFolder(strFolder);
  CStaticStackArray<CString> astrZip, astrZipFiles;
  filListZipFolders(astrZip, strEngine, strNonNull(strPattern));
  filListZipFiles(astrZipFiles, strEngine, strNonNull(strPattern));
  for (INDEX i = 0; i < astrZipFiles.Count(); i++) astrZip.Push(astrZipFiles[i]);
  for (INDEX i = 0; i < astrZip.Count(); i++) {
    BOOL bOnDisk = FALSE;
    for (INDEX j = 0; j < ctDisk && !bOnDisk; j++) bOnDisk = strCompareNoCase(astrOut[j], astrZip[i]) == 0;
    if (!bOnDisk) astrOut.Push(astrZip[i]);
  }
}

static void ListDiskTree(const char *strFolder, const char *strMask, CStaticStackArray<CString> &astrList, INDEX iDepth) {
  // Links could make a folder its own descendant.
  if (iDepth > 64) return;
  // Each level needs its own array, because filListDiskFolder empties the one it is given. Matches
  // collect in astrList across all levels.
  CStaticStackArray<CString> astrEntries;
  filListDiskFolder(astrEntries, strFolder, "*");
  for (INDEX i = 0; i < astrEntries.Count(); i++) {
    const CString &strEntry = astrEntries[i];
    if (strEntry.GetChar(strEntry.Length() - 1) == '/') {
      ListDiskTree(strEntry, strMask, astrList, iDepth + 1);
    } else if (strMatchesWildcard(strEntry.GetFileName(), strNonNull(strMask))) {
      astrList.Push(strEntry);
    }
  }
}

// Appends to the list without emptying it, so entries the caller left there stay and also keep out
// zip files of the same name.
void filListFiles(const char *strFolder, const char *strMask, CStaticStackArray<CString> &astrList) {
  ListDiskTree(strFolder, strMask, astrList, 0);
  CStaticStackArray<CString> astrZip;
  filListZipTree(astrZip, EngineFolder(strFolder), strMask);
  const INDEX ctKnown = astrList.Count();
  for (INDEX i = 0; i < astrZip.Count(); i++) {
    // Only files belong in this result, so zip folders are dropped.
    if (astrZip[i].GetChar(astrZip[i].Length() - 1) == '/') continue;
    BOOL bKnown = FALSE;
    for (INDEX j = 0; j < ctKnown && !bKnown; j++) bKnown = strCompareNoCase(astrList[j], astrZip[i]) == 0;
    if (!bKnown) astrList.Push(astrZip[i]);
  }
}

// Sorts a path by locale. With root "Loc/" and current locale "deu", "Data/a.txt" gives 0,
// "Loc/deu/a.txt" 1, "Loc/enu/a.txt" 3 and "Loc/fra/a.txt" 4. The current locale is tested first,
// so "enu" gives 1 while it is current.
INDEX filGetLocaleClass(const char *strPath) {
  const CString &strRoot = strGetLocalesRoot();
  if (strRoot.IsEmpty() || !strHasPrefixNoCase(strNonNull(strPath), strRoot)) return 0;
  const char *strRest = strPath + strRoot.Length();
  const CString &strLocale = strGetCurrentLocale();
  if (!strLocale.IsEmpty() && strHasPrefixNoCase(strRest, strLocale)) return 1;
  if (strHasPrefixNoCase(strRest, "enu")) return 3;
  return 4;
}

// Tries the current locale, then other locales of the same language, and otherwise returns the
// path unchanged, whether or not that file exists. The root must end in "/", because the locale is
// joined directly to it.
CString filLocalizePath(const char *strPath) {
  strPath = strNonNull(strPath);
  const CString &strRoot = strGetLocalesRoot();
  const CString &strLocale = strGetCurrentLocale();
  if (strRoot.IsEmpty() || strLocale.IsEmpty() || !strHasPrefixNoCase(strPath, strRoot)) return CString(strPath);
  const char *strAfterRoot = strPath + strRoot.Length();
  if (strHasPrefixNoCase(strAfterRoot, strLocale)) return CString(strPath);
  const INDEX iSlash = strFindChar(strAfterRoot, '/');
  if (iSlash < 0) return CString(strPath);
  const char *strRest = strAfterRoot + iSlash;  // from the "/" on
  // With root "Loc/" and locale "deu", "Loc/enu/ui/a.txt" leaves "/ui/a.txt" as the rest and
  // becomes "Loc/deu/ui/a.txt".
  const CString strCandidate = strRoot + strLocale + strRest;
  if (filFileExists(strCandidate)) return strCandidate;
  // The first two letters stand for the language, so with "esm" current a file under "esn" can
  // serve. The first hit in list order wins.
  const CString strLanguage = strLocale.Left(2);
  const CStaticStackArray<CString> &astrLocales = strGetLocaleList();
  for (INDEX i = 0; i < astrLocales.Count(); i++) {
    const CString strFolder = WithSlash(strRoot + astrLocales[i].GetFileName());
    if (!strHasPrefixNoCase(astrLocales[i].GetFileName(), strLanguage) || !filIsFolder(strFolder)) continue;
    // The folder already ends in "/", so the one that starts the rest is skipped.
    const CString strOther = strFolder + (strRest + 1);
    if (filFileExists(strOther)) return strOther;
  }
  return CString(strPath);
}
