#pragma once
// The rest of a stream as one block of bytes, for the picture readers that
// decode from memory: taken in place when the stream's span holds it all
// (memory streams), else read into a buffer of its own.

#include "Engine/Base/Types.h"
#include <vector>

class CExceptionContext;
class CStream;

class CImageFileBytes {
public:
  const UBYTE *ifb_pubBytes = nullptr;
  SQUAD ifb_ctBytes = 0;

  // Takes every byte from the stream's position to its end; FALSE with the
  // read error pending (a picture file over its kind's ceiling is refused
  // before it is read).
  BOOL TakeRest_t(CExceptionContext &ec, CStream &strm);

private:
  std::vector<UBYTE> ifb_aubOwn;
};
