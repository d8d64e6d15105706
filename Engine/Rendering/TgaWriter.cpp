/*
 * Checks the size, then sends a header and the pixels to the stream, one converted row at a time,
 * stopping at the first write error.
 */
#include "Engine/Rendering/TgaWriter.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include <vector>

void texSaveTGA(CExceptionContext &ec, CStream &strm, const UBYTE *pubPixels, PIX pixWidth, PIX pixHeight,
                BOOL bAlpha) {
  if (pubPixels == nullptr || pixWidth <= 0 || pixHeight <= 0 || pixWidth > 0xFFFF || pixHeight > 0xFFFF) {
    ec.SetErrorF("Cannot save TGA picture of %1 x %2 pixels", pixWidth, pixHeight);
    return;
  }
  const UBYTE ubBits = bAlpha ? 32 : 24;
  // Descriptor: the alpha bits and bit 5, the top row first.
  const UBYTE ubDescriptor = (UBYTE)((bAlpha ? 8 : 0) | 0x20);
  // Width and height are stored low byte first: 640 becomes 0x80, 0x02. The size check above
  // ensures that two bytes suffice.
  const UBYTE aubHeader[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               (UBYTE)(pixWidth & 0xFF), (UBYTE)(pixWidth >> 8),
                               (UBYTE)(pixHeight & 0xFF), (UBYTE)(pixHeight >> 8), ubBits, ubDescriptor};
  strm.Write_t(ec, aubHeader, sizeof(aubHeader));
  if (ec.HasException()) return;
  const INDEX ctBytesPerPixel = bAlpha ? 4 : 3;
  // One row buffer serves the whole picture, as each row fills it completely.
  std::vector<UBYTE> aubRow((size_t)pixWidth * ctBytesPerPixel);
  for (PIX pixY = 0; pixY < pixHeight; pixY++) {
    // Source pixels take 4 bytes even when the alpha is not written.
    const UBYTE *pubSource = pubPixels + (size_t)pixY * pixWidth * 4;
    UBYTE *pubTarget = aubRow.data();
    for (PIX pixX = 0; pixX < pixWidth; pixX++, pubSource += 4) {
      *pubTarget++ = pubSource[2];
      *pubTarget++ = pubSource[1];
      *pubTarget++ = pubSource[0];
      if (bAlpha) *pubTarget++ = pubSource[3];
    }
    strm.Write_t(ec, aubRow.data(), (SLONG)aubRow.size());
    if (ec.HasException()) return;
  }
}
