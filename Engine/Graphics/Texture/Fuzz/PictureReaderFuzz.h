#pragma once
// What the picture readers' entry points share: the reader runs on the
// outside bytes and returns a picture of the size it reports or a refusal,
// never reading or writing out of bounds.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"

// fRead(ec, strm, pixW, pixH) returns the picture; fCheck(pul, pixW, pixH)
// checks what the reader returned beyond its size.
template<class FRead, class FCheck>
void fuzzPictureReader(const uint8_t *pubData, size_t ctBytes, PIX pixMaxSide, FRead fRead, FCheck fCheck) {
  fuzzQuietLog();
  CStream strm;
  CExceptionContext ecMake;
  strm.CreateMemoryStream_t(ecMake, pubData, (SLONG)ctBytes);
  FUZZ_CHECK(!ecMake.HasException());

  CExceptionContext ec;
  PIX pixW = 0, pixH = 0;
  ULONG *pul = fRead(ec, strm, pixW, pixH);
  FUZZ_CHECK((pul == nullptr) == (ec.HasException() != 0));
  if (pul == nullptr) return;
  FUZZ_CHECK(pixW >= 1 && pixH >= 1 && pixW <= pixMaxSide && pixH <= pixMaxSide);
  fCheck(pul, pixW, pixH);
  memFree(pul);
}

// Reads every pixel, so a memory checker sees one left unwritten.
inline void fuzzTouchPixels(const ULONG *pul, PIX pixW, PIX pixH) {
  volatile ULONG ulAll = 0;
  for (size_t i = 0; i < (size_t)pixW * pixH; i++) ulAll = ulAll | pul[i];
}
