#pragma once
// Planar 4:2:0 pictures (a full-size Y plane and quarter-size U and V
// planes), as video decoders give them, and their conversion to 0xAARRGGBB
// pixels. A device takes such a picture as an upload of source format
// GFX_YV12: the upload's data is then an SYV12Planes record.

#include "Engine/Base/Types.h"

struct SYV12Planes {
  const UBYTE *yp_pubY = nullptr;
  const UBYTE *yp_pubU = nullptr;
  const UBYTE *yp_pubV = nullptr;
  // Bytes from one row to the next; negative for pictures stored bottom up.
  SLONG yp_slStrideY = 0;
  SLONG yp_slStrideUV = 0;
};

// Whether the planes are there and their strides hold a row of the picture
// (U and V rows hold half the width, rounded up).
BOOL texAreYV12PlanesValid(const SYV12Planes &yp, PIX pixWidth, PIX pixHeight);

// Converts the picture (studio-range BT.601) into width x height opaque
// pixels; nothing for planes that are not valid.
void texConvertYV12(const SYV12Planes &yp, ULONG *pulPixels, PIX pixWidth, PIX pixHeight);
