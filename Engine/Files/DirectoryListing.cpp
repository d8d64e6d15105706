/*
 * Maps relative content paths to system paths under one process-wide base folder, and does
 * whole-file loads, saves and folder listings there. The lookups, the listing, the load and the
 * save run the path check before they touch the disk; dirGetSystemPath does no check itself, so
 * its callers check first. While the base is empty, paths are resolved by filGetSystemPath
 * instead. Load and save report failures through the exception context, while lookups and listings
 * answer with FALSE or an empty list.
 */
#include "Engine/Files/DirectoryListing.h"
#include "Engine/Files/FileSystemServices.h"
#include "Engine/Files/TextFileIO.h"
#include "Engine/Files/Stream.h"
#include "Engine/Base/Exception.h"
#include "Engine/Base/StringFunctions.h"
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

// A function-local static is built on first use, so the base can be set or read while other static
// objects are still being constructed.
static CString &BaseFolder(void) {
  static CString strBase;
  return strBase;
}

void dirSetBaseFolder(const char *strSystemFolder) {
  CString strBase(strSystemFolder != nullptr ? strSystemFolder : "");
  // dirGetSystemPath joins by plain concatenation, so the slash is added here once: "data" is kept
  // as "data/", and "a.txt" then becomes "data/a.txt".
  if (!strBase.IsEmpty() && strBase.GetChar(strBase.Length() - 1) != '/') strBase += "/";
  BaseFolder() = strBase;
}

CString dirGetBaseFolder(void) {
  return BaseFolder();
}

BOOL dirIsSafePath(const char *strPath) {
  if (strPath == nullptr) return FALSE;
  if (strPath[0] == '/' || strPath[0] == '$') return FALSE;
  // A substring test, so a name like "a..b" is refused as well as a ".." folder step.
  if (strstr(strPath, "..") != nullptr) return FALSE;
  return strchr(strPath, ':') == nullptr && strchr(strPath, '\\') == nullptr;
}

CString dirGetSystemPath(const char *strPath) {
  const CString &strBase = BaseFolder();
  if (strBase.IsEmpty()) return filGetSystemPath(strPath);
  return strBase + strPath;
}

static BOOL StatPath(const char *strPath, struct stat &st) {
  if (!dirIsSafePath(strPath)) return FALSE;
  return stat(dirGetSystemPath(strPath), &st) == 0;
}

BOOL dirFolderExists(const char *strFolder) {
  struct stat st;
  return StatPath(strFolder, st) && S_ISDIR(st.st_mode);
}

BOOL dirFileExists(const char *strFileName) {
  struct stat st;
  return StatPath(strFileName, st) && S_ISREG(st.st_mode);
}

void dirListFolder(const char *strFolder, const char *strPattern, ULONG ulKinds,
                   CStaticStackArray<CString> &astrPaths) {
  astrPaths.PopAll();
  if (!dirIsSafePath(strFolder)) return;
  CString strDir(strFolder);
  // An empty folder stays empty, so entries of the base come back as bare names, while "maps"
  // yields "maps/a.txt".
  if (!strDir.IsEmpty() && strDir.GetChar(strDir.Length() - 1) != '/') strDir += "/";
  const CString strSystemDir = dirGetSystemPath(strDir);
  // opendir fails on an empty name, so the current directory is named instead; the stat below then
  // takes the bare entry name, which is relative to the same place.
  DIR *pdir = opendir(strSystemDir.IsEmpty() ? "." : strSystemDir.ConstData());
  if (pdir == nullptr) return;
  for (;;) {
    const dirent *pde = readdir(pdir);
    if (pde == nullptr) break;
    const char *strName = pde->d_name;
    if (strcmp(strName, ".") == 0 || strcmp(strName, "..") == 0) continue;
    if (!strMatchesWildcard(strName, strPattern != nullptr ? strPattern : "*")) continue;
    // Links are followed, so a linked folder lists as a folder.
    struct stat st;
    // An entry that vanished after readdir, or a link to nothing, fails here and is left out.
    if (stat(strSystemDir + strName, &st) != 0) continue;
    // Devices, sockets and the like get 0, which no mask matches.
    const ULONG ulKind = S_ISDIR(st.st_mode) ? DLF_FOLDERS : S_ISREG(st.st_mode) ? DLF_FILES : 0;
    if ((ulKind & ulKinds) == 0) continue;
    astrPaths.Push(strDir + strName);
  }
  closedir(pdir);
  std::sort(astrPaths.sa_pItems, astrPaths.sa_pItems + astrPaths.Count(), [](const CString &str1, const CString &str2) {
    const INDEX iOrder = strCompareNoCase(str1, str2);
    // Names that differ only in case fall back to a byte comparison, so "A.txt" comes before
    // "a.txt" whatever order readdir gave.
    return iOrder != 0 ? iOrder < 0 : strcmp(str1, str2) < 0;
  });
}

// The sink is untyped: it must be the CStream that dirLoadFileToMemory_t passes along with this
// function.
static void WriteToStream(CExceptionContext &ec, void *pvSink, const void *pvData, SLONG slSize) {
  ((CStream *)pvSink)->Write_t(ec, pvData, slSize);
}

void dirLoadFileToMemory_t(CExceptionContext &ec, const char *strFileName, CStream &strm) {
  strm.CreateMemoryStream();
  if (strFileName == nullptr || strFileName[0] == 0) {
    ec.SetErrorF("Must provide filename to open!");
    return;
  }
  if (!dirIsSafePath(strFileName)) {
    ec.SetFileError("Refusing a file name outside the content folders", strFileName);
    return;
  }
  filReadWholeFile_t(ec, dirGetSystemPath(strFileName), strFileName, DIR_MAX_FILE_SIZE, WriteToStream, &strm);
  if (ec.HasException()) {
    // A failure part way can leave bytes in the stream, so a fresh memory stream replaces them.
    strm.CreateMemoryStream();
    return;
  }
  strm.SetPos_t(ec, 0);
}

void dirSaveFile_t(CExceptionContext &ec, const char *strFileName, const void *pvData, SLONG slSize) {
  if (strFileName == nullptr || strFileName[0] == 0) {
    ec.SetErrorF("Must provide filename to open!");
    return;
  }
  if (!dirIsSafePath(strFileName) || slSize < 0) {
    ec.SetFileError("Refusing a file name outside the content folders", strFileName);
    return;
  }
  filWriteFileReplacing_t(ec, dirGetSystemPath(strFileName), pvData, slSize, 0644);
}
