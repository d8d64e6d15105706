/*
 * Rewrites database paths through one process-wide override folder, which stays in force until it
 * is set again.
 */
#include "Game/Menus/MenuServices.h"
#include "Engine/Base/Text/StringFunctions.h"

void menMarkWatchedDataTypes(void) {}

namespace {
// Main thread only, as the menus that set it.
CString _strOverrideDatabasesFolder;
}  // namespace

void prjSetOverrideDatabasesFolder(const char *strFolder) { _strOverrideDatabasesFolder = strNonNull(strFolder); }
CString prjGetOverrideDatabasesFolder(void) { return _strOverrideDatabasesFolder; }

CString prjRemapDatabasesPath(const char *strPath) {
  CString strResult = strNonNull(strPath);
  if (_strOverrideDatabasesFolder.IsEmpty() || !strHasPrefixNoCase(strResult, PRJ_DATABASES_FOLDER)) return strResult;
  strResult.RemoveLeft(strLength(PRJ_DATABASES_FOLDER));
  // Joined without a separator, hence the override's closing "/": with "Mods/" set,
  // "content/brovikvimo/databases/a.bin" becomes "Mods/a.bin".
  return _strOverrideDatabasesFolder + strResult;
}
