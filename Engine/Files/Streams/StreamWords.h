#pragma once
// 32-bit words in streams, always little-endian, byte by byte.

#include "Engine/Files/Streams/Stream.h"

inline void strmWriteULONG_t(CExceptionContext &ec, CStream &strm, ULONG ul) {
  const UBYTE aub[4] = {(UBYTE)ul, (UBYTE)(ul >> 8), (UBYTE)(ul >> 16), (UBYTE)(ul >> 24)};
  strm.Write_t(ec, aub, 4);
}

// 0 when the read fails (the exception is in the context).
inline ULONG strmReadULONG_t(CExceptionContext &ec, CStream &strm) {
  UBYTE aub[4] = {0, 0, 0, 0};
  strm.Read_t(ec, aub, 4);
  return (ULONG)aub[0] | ((ULONG)aub[1] << 8) | ((ULONG)aub[2] << 16) | ((ULONG)aub[3] << 24);
}
