// The TGA reader on outside bytes: it returns a picture of the size it
// reports, or a refusal, and never reads or writes out of bounds.

#include "Engine/Graphics/Texture/Fuzz/PictureReaderFuzz.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  BOOL bAlpha = FALSE;
  fuzzPictureReader(
    pubData, ctBytes, TEX_TGA_MAX_SIDE,
    [&](CExceptionContext &ec, CStream &strm, PIX &pixW, PIX &pixH) { return texLoadTGA(ec, strm, pixW, pixH, bAlpha); },
    [&](const ULONG *pul, PIX pixW, PIX pixH) {
      // Every pixel was written (memory checkers see an uninitialised
      // read), and without alpha every pixel is opaque.
      ULONG ulAll = 0xFFFFFFFFUL;
      for (size_t i = 0; i < (size_t)pixW * pixH; i++) ulAll &= pul[i];
      if (!bAlpha) FUZZ_CHECK((ulAll >> 24) == 0xFF);
    });
  return 0;
}
