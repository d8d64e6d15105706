// Opening files until the file systems and stream stacks are mounted: the
// checks that need no file system are made, everything else fails cleanly.

#include "Engine/Files/StreamOpen.h"
#include "Engine/Files/DummyStream.h"
#include "Engine/Base/Exception.h"
#include "Engine/Base/StringFunctions.h"

CStreamImp *strmCreateStackImp_t(CExceptionContext &ec, const char *strFileName, const char *strAccess,
                                 INDEX iCredentials) {
  (void)iCredentials;
  // Only the lowest layer, without recognising further layers.
  CStream strm;
  strmOpenFile_t(ec, strm, strFileName, strAccess);
  if (ec.HasException()) return nullptr;
  return strm.DetachImp();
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
  ec.SetFileError("Cannot open file: no file system is mounted.", strFileName);
}
