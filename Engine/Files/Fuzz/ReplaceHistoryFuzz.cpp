// The replace history is read from content: whatever its lines, reading it
// never crashes, every pair it keeps maps content paths to content paths, and
// remapping a name through it gives a relative content path or the name
// itself.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  CStream strm;
  CExceptionContext ec;
  strm.CreateMemoryStream_t(ec, pubData, (SLONG)ctBytes);
  FUZZ_CHECK(!ec.HasException());
  resClearReplaceHistory();
  resReadReplaceHistory(strm, "Content/ReplaceHistory.txt");
  const CString strRemapped = resRemapFileName("Content/Levels/a.wld");
  FUZZ_CHECK(strRemapped == "Content/Levels/a.wld" || filIsContentPath(strRemapped.ConstData()));
  resClearReplaceHistory();
  return 0;
}
