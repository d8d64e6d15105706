#pragma once
// The fuzzer's bytes as a memory stream at position 0, for readers of streams.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include <cstddef>
#include <cstdint>

inline void fuzzFillStream(CStream &strm, const uint8_t *pubData, size_t ctSize) {
  strm.CreateMemoryStream();
  CExceptionContext ec;
  strm.Write_t(ec, pubData, (SLONG)ctSize);
  strm.SetPos_t(ec, 0);
}
