// Opening files: the checks that need no file system, the file systems' open
// behind an installable function, and the stream stack around the file.

#include "Engine/Files/StreamOpen.h"
#include "Engine/Base/MemoryObjects.h"
#include "Engine/Files/DummyStream.h"
#include "Engine/Files/StreamStack.h"
#include "Engine/Base/Exception.h"
#include "Engine/Base/StringFunctions.h"

static FFileSystemOpen strm_pfFileSystemOpen = nullptr;

void strmSetFileSystemOpen(FFileSystemOpen pfOpen) {
  strm_pfFileSystemOpen = pfOpen;
}

FFileSystemOpen strmGetFileSystemOpen(void) {
  return strm_pfFileSystemOpen;
}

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
  // Modules are linked into the program; their files exist only as names.
  if (strCompareSuffixNoCase(strFileName, ".module") == 0) {
    strm.SetImp(new CDummyStreamImp(strFileName));
    return;
  }
  if (strm_pfFileSystemOpen == nullptr) {
    ec.SetFileError("Cannot open file: no file system is mounted.", strFileName);
    return;
  }
  CStreamImp *pimp = strm_pfFileSystemOpen(ec, strFileName, strMode);
  if (ec.HasException() || pimp == nullptr) {
    memDeleteObject(pimp);
    if (!ec.HasException()) ec.SetFileError("Cannot open file.", strFileName);
    return;
  }
  strm.SetImp(pimp);
}
