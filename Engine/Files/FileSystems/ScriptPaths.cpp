/*
 * Decides whether a script may use a file by where the file really lies, not by how its name is
 * spelled. Both checks refuse names that cannot be served, resolve the rest to a real system path,
 * and compare that with the allowed folders, resolved the same way. A refusal is logged and
 * returns FALSE.
 */
#include "Engine/Files/FileSystems/ScriptPaths.h"
#include "Engine/Files/FileSystems/DiskNameIndex.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

// Drops names from the end until realpath succeeds, then appends them again. If "/a/link" leads to
// "/b" and holds no "new", "/a/link/new/x.txt" fails twice, leaves the tail "new/x.txt" and gives
// "/b/new/x.txt".
CString filGetRealSystemPath(const char *strSystemPath) {
  std::string strHead(strNonNull(strSystemPath));
  while (strHead.size() > 1 && strHead.back() == '/') strHead.pop_back();
  std::string strTail;
  for (;;) {
    // The head becomes empty once the leading slash is cut off, as with a missing "/x"; the root
    // is tried then.
    char *pchReal = realpath(strHead.empty() ? "/" : strHead.c_str(), nullptr);
    if (pchReal != nullptr) {
      std::string strReal(pchReal);
      free(pchReal);
      if (!strTail.empty()) strReal += (strReal == "/" ? "" : "/") + strTail;
      return CString(strReal.c_str());
    }
    // Not there (yet): the folder above it, and this name after it.
    const size_t iSlash = strHead.find_last_of('/');
    // A relative name with no existing part comes back as it was given.
    if (iSlash == std::string::npos) return CString(strNonNull(strSystemPath));
    const std::string strName = strHead.substr(iSlash + 1);
    strTail = strTail.empty() ? strName : strName + "/" + strTail;
    strHead.resize(iSlash);
  }
}

BOOL filIsInsideFolder(const char *strRealPath, const char *strRealFolder) {
  const size_t ctFolder = strlen(strRealFolder);
  // An empty folder contains nothing; without this test it would be a prefix of every path.
  if (ctFolder == 0 || strncmp(strRealPath, strRealFolder, ctFolder) != 0) return FALSE;
  // The prefix must end at a component boundary: "/data/save" holds "/data/save/a" but not
  // "/data/saves/a". The last case covers a folder that ends in a slash, such as "/".
  return strRealPath[ctFolder] == 0 || strRealPath[ctFolder] == '/' || strRealFolder[ctFolder - 1] == '/';
}

namespace {

// Where the named file really is: the disk's own spelling of its name (the
// disk resolves names without case), symbolic links followed.
CString RealPathOf(const char *strPath) { return filGetRealSystemPath(dnxResolve(filGetSystemPath(strPath))); }

BOOL IsInside(const CString &strReal, const CString &strSystemFolder) {
  // The folder's own links are followed too, or a folder reached through a link would never match
  // the real path.
  return filIsInsideFolder(strReal, filGetRealSystemPath(strSystemFolder));
}

BOOL IsNameServable(const char *strPath) { return !strIsEmpty(strPath) && filIsServablePath(strPath); }

}  // namespace

BOOL filCheckUserFilePath(const char *strPath) {
  if (IsNameServable(strPath)) {
    const CString strReal = RealPathOf(strPath);
    if (IsInside(strReal, filGetUserDataFolder()) || IsInside(strReal, filGetSystemPath("Temp/"))) return TRUE;
  }
  conError("Refusing a file name outside the user's data folder and Temp/ (%1).\n", strNonNull(strPath));
  return FALSE;
}

BOOL filCheckScriptSourcePath(const char *strPath) {
  if (IsNameServable(strPath)) {
    const CString strReal = RealPathOf(strPath);
    if (IsInside(strReal, filGetSystemPath("Content/")) || IsInside(strReal, filGetUserDataFolder())) return TRUE;
  }
  conError("Refusing to run a script outside Content/ and the user's data folder (%1).\n", strNonNull(strPath));
  return FALSE;
}
