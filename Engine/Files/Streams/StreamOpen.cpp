// Opening files: the checks that need no file system, the file systems' open
// behind an installable function, and the stream stack around the file.

#include "Engine/Files/Streams/StreamOpen.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Streams/DummyStream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Core/Translation/Translation.h"


// Only a fully started implementation leaves this function. Start_t reports failure through ec, so
// the half-built object is deleted here and the caller gets null.
CStreamImp *strmCreateStackImp_t(CExceptionContext &ec, const char *strFileName, const char *strAccess,
                                 INDEX iCredentials) {
  CStreamStackStreamImp *pimp = new CStreamStackStreamImp();
  pimp->Start_t(ec, strFileName, strAccess, iCredentials);
  if (ec.HasException()) {
    memDeleteObject(pimp);
    return nullptr;
  }
  return pimp;
}

// Works in order: argument checks, write preparation, locale redirection, the module shortcut,
// then the real open. strm gets its new implementation only at the very end of a path that
// succeeded, which is why every early return leaves it as it was.
void strmOpenFile_t(CExceptionContext &ec, CStream &strm, const char *strFileName, const char *strMode) {
  if (strFileName == nullptr || strFileName[0] == 0) {
    ec.SetErrorF("Must provide filename to open!");
    return;
  }
  if (strCompareNoCase(strMode, "r") != 0 && strCompareNoCase(strMode, "w") != 0 &&
      strCompareNoCase(strMode, "a") != 0) {
    ec.SetFileError("Invalid mode selection! ([r | w | a] supported.)", strFileName);
    return;
  }
  CString strPath(strFileName);
  // Both "w" and "a" take this branch. The folders must exist before filOpenFile_t tries to create
  // the file in them.
  if (strCompareNoCase(strMode, "r") != 0) {
    if (!filIsFileWritable(strPath)) {
      ec.SetFileError("Could not write to read-only file!", strFileName);
      return;
    }
    if (!filMakeDirectoryTree(strPath.GetFileDirectory())) {
      ec.SetFileError("Could not create file path!", strFileName);
      return;
    }
  }
  const CString &strRoot = strGetLocalesRoot();
  if (!strGetCurrentLocale().IsEmpty() && !strRoot.IsEmpty()) {
    // The class is taken from the path after redirection, so a path that was just localized is
    // judged by its new name. Class 4 only logs a warning and the open goes on.
    if (strHasPrefixNoCase(strPath, strRoot + "enu/")) strPath = filLocalizePath(strPath);
    const INDEX iClass = filGetLocaleClass(strPath);
    if (iClass == 4) conWarning("Opening a file from wrong locale: '%1'.\n", strPath);
  }
  // Modules are linked into the program; their files exist only as names.
  if (strCompareSuffixNoCase(strPath, ".module") == 0) {
    strm.SetImp(new CDummyStreamImp(strPath));
    return;
  }
  CStreamImp *pimp = filOpenFile_t(ec, strPath, strMode);
  // A null result without an exception is turned into one below, so callers need to test only the
  // context.
  if (ec.HasException() || pimp == nullptr) {
    memDeleteObject(pimp);
    if (!ec.HasException()) ec.SetErrorF("Cannot open file %1", strPath);
    return;
  }
  strm.SetImp(pimp);
}
