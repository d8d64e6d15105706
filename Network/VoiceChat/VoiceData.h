#pragma once
// The network message of one block of received voice: the sending player's
// index, then the compressed size and the compressed bytes.
//
//   byte 0      the player's index (signed)
//   byte 1      the compressed size n
//   bytes 2..   n bytes of compressed voice

#include "Engine/Base/Types.h"

class CExceptionContext;
class CStream;

#define NMVD_MAX_BYTES 255

class CNMVoiceData {
public:
  SBYTE nmvd_iPlayer = -1;
  UBYTE nmvd_ubSize = 0;
  UBYTE nmvd_aubData[NMVD_MAX_BYTES] = {};

  // Reads one message from a peer's bytes; a size beyond the bytes that
  // follow fails.
  void Read_t(CExceptionContext &ec, CStream &strm);
  void Write_t(CExceptionContext &ec, CStream &strm) const;
};
