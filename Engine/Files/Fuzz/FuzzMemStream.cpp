// Memory streams and counted strings driven by outside bytes: the input is
// both the stream's contents and a list of operations on it. Whatever the
// operations, the position stays within the stream and reads never run past
// its end.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  if (ctBytes < 1) return 0;
  // The first byte says how many of the last bytes are operations.
  const size_t ctOps = ctBytes - 1 < (size_t)pubData[0] ? ctBytes - 1 : (size_t)pubData[0];
  const size_t ctContents = ctBytes - 1 - ctOps;
  const uint8_t *pubContents = pubData + 1;
  const uint8_t *pubOps = pubContents + ctContents;

  CStream strm;
  CExceptionContext ecMake;
  strm.CreateMemoryStream_t(ecMake, pubContents, (SLONG)ctContents);
  FUZZ_CHECK(!ecMake.HasException());

  char achBuffer[300];
  for (size_t i = 0; i < ctOps; i++) {
    CExceptionContext ec;
    const uint8_t ubOp = pubOps[i];
    const SLONG slArg = (SLONG)(ubOp >> 3) * 7 - 40;
    switch (ubOp & 7) {
      case 0: {
        CString str;
        str.ReadCounted_t(ec, strm, 64 + (ubOp >> 3));
        FUZZ_CHECK(str.Length() <= 64 + (ubOp >> 3));
        break;
      }
      case 1: strm.SetPos_t(ec, slArg); break;
      case 2: strm.SeekRelative_t(ec, slArg); break;
      case 3: strm.SeekEnd_t(ec, slArg); break;
      case 4: strm.Read_t(ec, achBuffer, (SLONG)(ubOp >> 3) * 9); break;
      case 5: strm.Peek_t(ec, achBuffer, (SLONG)(ubOp >> 3)); break;
      case 6: {
        const CString strLine = strm.ReadLine_t(ec);
        (void)strLine;
        break;
      }
      default: {
        // Counted string written and read back at the same place.
        const SLONG slPos = strm.GetPos();
        const CString strOut(std::string((const char *)pubContents, ctContents < 40 ? ctContents : 40).c_str());
        strOut.WriteBinary_t(ec, strm);
        if (ec.HasException()) break;
        strm.SetPos_t(ec, slPos);
        CString strIn;
        strIn.ReadCounted_t(ec, strm, 40);
        FUZZ_CHECK(ec.HasException() || strcmp(strIn, strOut) == 0);
        break;
      }
    }
    FUZZ_CHECK(strm.GetPos() >= 0 && strm.GetPos() <= strm.GetSize());
  }
  // The whole contents as text.
  CExceptionContext ec;
  strm.SetPos_t(ec, 0);
  CString strText;
  strText.ReadFromStream_t(ec, strm, FRK_TEXT);
  return 0;
}
