/*
 * Keeps one list of tool database files, filled by prjListToolDatabases and searched by
 * identifier. Until the listing has run, or after a clear, the count is 0 and lookups give an
 * empty name.
 */
#include "Game/Project/Databases/ToolDatabases.h"
#include "Game/Menus/MenuServices.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/GameData/GameDataStartup.h"
#include <algorithm>

namespace {

struct SToolDatabase {
  CString td_strFileName;
  IDENT td_idName;
};

// Built on first use, so the list does not depend on the order in which static objects of other
// units are set up.
CStaticStackArray<SToolDatabase> &ToolDatabases(void) {
  static CStaticStackArray<SToolDatabase> atd;
  return atd;
}

}  // namespace

void prjClearToolDatabases(void) { ToolDatabases().Clear(); }

void prjListToolDatabases(void) {
  CStaticStackArray<SToolDatabase> &atd = ToolDatabases();
  atd.Clear();
  CStaticStackArray<CString> astrFound;
  filFindFiles(astrFound, prjRemapDatabasesPath(PRJ_DATABASES_FOLDER PRJ_TOOL_DATABASES_FOLDER), "*.ctl");
  // Disk and archives may both hold a file; content names ignore case.
  std::sort(astrFound.sa_pItems, astrFound.sa_pItems + astrFound.Count(),
            [](const CString &str1, const CString &str2) { return strCompareNoCase(str1, str2) < 0; });
  for (INDEX i = 0; i < astrFound.Count(); i++) {
    const CString &strFile = astrFound[i];
    // Folders are listed with a closing "/"; the names become resource paths.
    const INDEX ctChars = strFile.Length();
    // The length is tested first, as an empty name has no last character to read.
    if (ctChars == 0 || ((const char *)strFile)[ctChars - 1] == '/' || !gdIsDatabaseFileName(strFile)) continue;
    // Sorting has put equal names side by side, so comparing with the last one kept is enough: of
    // "Axe.ctl" and "axe.ctl" one stays.
    if (atd.Count() > 0 && strCompareNoCase(atd[atd.Count() - 1].td_strFileName, strFile) == 0) continue;
    SToolDatabase &td = atd.Push();
    td.td_strFileName = strFile;
    td.td_idName = IDENT::FromString(strFile.GetFileBaseName());
  }
}

INDEX prjGetToolDatabaseCount(void) { return ToolDatabases().Count(); }

CString prjGetToolDatabaseFileName(const IDENT &idTool) {
  const CStaticStackArray<SToolDatabase> &atd = ToolDatabases();
  for (INDEX i = 0; i < atd.Count(); i++) {
    // If two listed files share a base name, the first in sorted order is given.
    if (atd[i].td_idName == idTool) return atd[i].td_strFileName;
  }
  return CString();
}
