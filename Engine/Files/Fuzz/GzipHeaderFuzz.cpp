// Fuzz entry of the gzip header reader: the input is the data of a stream
// whose layers are recognised as when a file is opened, then read whole.

#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Base/Log/Exception.h"
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 4 * 1024 * 1024) return 0;
  CStream strmSource;
  strmSource.CreateMemoryStream();
  CExceptionContext ec;
  if (ctData > 0) strmSource.Write_t(ec, pubData, (SLONG)ctData);
  strmSource.SetPos_t(ec, 0);
  // The header reader by itself.
  {
    CGzStreamImp gz;
    if (gz.ReadHeader_t(&strmSource, "r", nullptr)) {
      std::vector<UBYTE> aub((size_t)(gz.GetSize() < (1 << 22) ? gz.GetSize() : (1 << 22)) + 1);
      CExceptionContext ecRead;
      gz.Read_t(ecRead, aub.data(), (SLONG)aub.size() - 1);
    }
  }
  // And through a stack, as an opened file meets it.
  strmSource.SetPos_t(ec, 0);
  CStreamStack ss;
  ss.SetMode("r");
  ss.OpenStream(ec, &strmSource);
  sgnCheckStreamSignature(ec, ss);
  if (!ec.HasException()) {
    CStream &strm = ss.Build();
    const SLONG slSize = strm.GetSize() < (1 << 22) ? strm.GetSize() : (1 << 22);
    std::vector<UBYTE> aub((size_t)slSize + 1);
    if (slSize > 0) strm.Read_t(ec, aub.data(), slSize);
  }
  return 0;
}
