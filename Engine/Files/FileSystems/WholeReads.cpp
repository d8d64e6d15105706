#include "Engine/Files/FileSystems/WholeReads.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Streams/Stream.h"

namespace {

struct SWholeReadKind {
  const char *wrk_strName;  // as the message names the file
  SQUAD wrk_sqCeiling;
};

// Scripts and texts of real content stay below a few MiB, settings below a
// few KiB, and the largest metadata files (worlds, big textures with their
// mip-maps) and pictures (8192 x 8192 in half floats) below a few hundred
// MiB.
constexpr SWholeReadKind _awrkKinds[FRK_COUNT] = {
  {"script", 64LL << 20},
  {"settings file", 16LL << 20},
  {"text", 64LL << 20},
  {"metadata file", 1LL << 30},
  {"picture file", 1LL << 30},
};

}  // namespace

SQUAD filGetWholeReadCeiling(FileReadKind frk) {
  if (frk < 0 || frk >= FRK_COUNT) return 0;
  return _awrkKinds[frk].wrk_sqCeiling;
}

BOOL filCheckWholeReadSize_t(CExceptionContext &ec, const char *strFileName, FileReadKind frk, SQUAD sqSize) {
  const SQUAD sqCeiling = filGetWholeReadCeiling(frk);
  if (sqSize <= sqCeiling) return TRUE;
  const char *strKind = frk >= 0 && frk < FRK_COUNT ? _awrkKinds[frk].wrk_strName : "file";
  ec.SetFileError(CString::PrintF("Size of %1 bytes is over the %2 bytes a %3 may hold.", sqSize, sqCeiling, strKind),
                  strFileName);
  return FALSE;
}

BOOL filCheckWholeRead_t(CExceptionContext &ec, CStream &strm, FileReadKind frk) {
  const SQUAD sqLeft = (SQUAD)strm.GetSize() - strm.GetPos();
  return filCheckWholeReadSize_t(ec, strm.GetDescription(), frk, sqLeft);
}
