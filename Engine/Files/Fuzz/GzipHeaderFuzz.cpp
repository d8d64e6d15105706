// Fuzz entry of the gzip layer: the input is the data of a stream whose
// layers are recognised as when a file is opened; the gzip layer by itself
// and the stack's top are each peeked, sought and read to their end twice
// (where every member's trailer is checked).

#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Core/Signing/Signing.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData > 4 * 1024 * 1024) return 0;
  fuzzQuietLog();
  CStream strmSource;
  strmSource.CreateMemoryStream();
  CExceptionContext ec;
  if (ctData > 0) strmSource.Write_t(ec, pubData, (SLONG)ctData);
  strmSource.SetPos_t(ec, 0);
  // The layer by itself.
  {
    CGzStreamImp *pgz = new CGzStreamImp();
    CStream strmLayer;
    strmLayer.SetImp(pgz);
    if (pgz->ReadHeader_t(&strmSource, "r", nullptr)) fuzzReadWholeStream(strmLayer);
  }
  // And through a stack, as an opened file meets it.
  strmSource.SetPos_t(ec, 0);
  CStreamStack ss;
  ss.SetMode("r");
  ss.OpenStream(ec, &strmSource);
  sgnCheckStreamSignature(ec, ss);
  if (!ec.HasException()) fuzzReadWholeStream(ss.Build());
  return 0;
}
