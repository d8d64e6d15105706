// The TGA reader on outside bytes: it returns a picture of the size it
// reports, or a refusal, and never reads or writes out of bounds.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  CStream strm;
  CExceptionContext ecMake;
  strm.CreateMemoryStream_t(ecMake, pubData, (SLONG)ctBytes);
  FUZZ_CHECK(!ecMake.HasException());

  CExceptionContext ec;
  PIX pixW = 0, pixH = 0;
  BOOL bAlpha = FALSE;
  ULONG *pul = texLoadTGA(ec, strm, pixW, pixH, bAlpha);
  FUZZ_CHECK((pul == nullptr) == (ec.HasException() != 0));
  if (pul == nullptr) return 0;
  FUZZ_CHECK(pixW >= 1 && pixH >= 1 && pixW <= TEX_TGA_MAX_SIDE && pixH <= TEX_TGA_MAX_SIDE);
  // Every pixel was written (memory checkers see an uninitialised read), and
  // without alpha every pixel is opaque.
  ULONG ulAll = 0xFFFFFFFFUL;
  for (size_t i = 0; i < (size_t)pixW * pixH; i++) ulAll &= pul[i];
  if (!bAlpha) FUZZ_CHECK((ulAll >> 24) == 0xFF);
  memFree(pul);
  return 0;
}
