// The HDR reader on outside bytes: it returns a picture of the size it
// reports, or a refusal, and never reads or writes out of bounds nor
// allocates more than the bytes can encode.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/HdrFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  CStream strm;
  CExceptionContext ecMake;
  strm.CreateMemoryStream_t(ecMake, pubData, (SLONG)ctBytes);
  FUZZ_CHECK(!ecMake.HasException());

  CExceptionContext ec;
  PIX pixW = 0, pixH = 0;
  ULONG *pul = texLoadHDR(ec, strm, pixW, pixH);
  FUZZ_CHECK((pul == nullptr) == (ec.HasException() != 0));
  if (pul == nullptr) return 0;
  FUZZ_CHECK(pixW >= 1 && pixH >= 1 && pixW <= TEX_HDR_MAX_SIDE && pixH <= TEX_HDR_MAX_SIDE);
  // Every pixel is read, so a memory checker sees one left unwritten.
  volatile ULONG ulAll = 0;
  for (size_t i = 0; i < (size_t)pixW * pixH; i++) ulAll = ulAll | pul[i];
  memFree(pul);
  return 0;
}
