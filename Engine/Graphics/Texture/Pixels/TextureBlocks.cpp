/*
 * Turns DXT blocks into 32-bit pixels. A format picks a block decoder, a shared template walks it
 * over the rows of blocks, and the chain decoder repeats that for each level while moving source
 * and target on. The DXT3 and DXT5 decoders reuse the colour decoder and then replace its alpha.
 * Nothing is kept between calls.
 */
#include "Engine/Graphics/Texture/Pixels/TextureBlocks.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

inline UWORD ReadUWORD(const UBYTE *pub) { return (UWORD)(pub[0] | pub[1] << 8); }

// Channels of a 5:6:5 colour widened to 8 bits, as 0x00RRGGBB.
inline ULONG Expand565(UWORD uw) {
  // The top bits are repeated at the bottom so that the range is filled: 31 becomes 248 | 7 = 255
  // and 16 becomes 128 | 4 = 132.
  const ULONG r5 = uw >> 11, g6 = (uw >> 5) & 63, b5 = uw & 31;
  return (r5 << 3 | r5 >> 2) << 16 | (g6 << 2 | g6 >> 4) << 8 | (b5 << 3 | b5 >> 2);
}

// Per channel (a * wa + b * wb) * 85 >> 8, for the two thirds entries.
inline ULONG MixThirds(ULONG a, ULONG b, ULONG wa, ULONG wb) {
  ULONG ul = 0;
  for (INDEX iShift = 0; iShift < 24; iShift += 8) {
    // Times 85 and shifted by 8 stands in for a division by 3 and rounds down: 255 and 0 with
    // weights 2 and 1 give 510 * 85 >> 8 = 169, and two 255s give 254.
    const ULONG ch = (((a >> iShift) & 255) * wa + ((b >> iShift) & 255) * wb) * 85 >> 8;
    ul |= ch << iShift;
  }
  return ul;
}

inline ULONG MixHalf(ULONG a, ULONG b) {
  ULONG ul = 0;
  for (INDEX iShift = 0; iShift < 24; iShift += 8) {
    ul |= ((((a >> iShift) & 255) + ((b >> iShift) & 255)) >> 1) << iShift;
  }
  return ul;
}

// The four entries of a colour block.
inline void ColourPalette(const UBYTE *pubBlock, ULONG aulPalette[4]) {
  const UWORD uw0 = ReadUWORD(pubBlock), uw1 = ReadUWORD(pubBlock + 2);
  const ULONG ul0 = Expand565(uw0), ul1 = Expand565(uw1);
  aulPalette[0] = ul0 | 0xFF000000UL;
  aulPalette[1] = ul1 | 0xFF000000UL;
  // The order of the raw 16-bit end points selects the mode. A greater first one means four opaque
  // colours; otherwise there are three colours and a last entry with alpha 0.
  if (uw0 > uw1) {
    aulPalette[2] = MixThirds(ul0, ul1, 2, 1) | 0xFF000000UL;
    aulPalette[3] = MixThirds(ul0, ul1, 1, 2) | 0xFF000000UL;
  } else {
    aulPalette[2] = MixHalf(ul0, ul1) | 0xFF000000UL;
    aulPalette[3] = 0x00FFFF00UL;
  }
}

// Writes a colour block's 4 x 4 pixels.
inline void DecodeColourBlock(const UBYTE *pubBlock, ULONG *pulPixels, PIX pixPitch) {
  ULONG aulPalette[4];
  ColourPalette(pubBlock, aulPalette);
  for (INDEX y = 0; y < 4; y++) {
    // One byte holds a row, with the leftmost pixel in the lowest two bits: 0xE4 reads as entries
    // 0, 1, 2, 3.
    const ULONG ulRow = pubBlock[4 + y];
    ULONG *pul = pulPixels + (size_t)y * pixPitch;
    pul[0] = aulPalette[ulRow & 3];
    pul[1] = aulPalette[(ulRow >> 2) & 3];
    pul[2] = aulPalette[(ulRow >> 4) & 3];
    pul[3] = aulPalette[ulRow >> 6];
  }
}

inline void DecodeDXT3Block(const UBYTE *pubBlock, ULONG *pulPixels, PIX pixPitch) {
  // The colour half comes second in the block but is decoded first, because it writes whole pixels
  // and would wipe out alphas set before it.
  DecodeColourBlock(pubBlock + 8, pulPixels, pixPitch);
  for (INDEX y = 0; y < 4; y++) {
    const ULONG ulRow = ReadUWORD(pubBlock + y * 2);
    ULONG *pul = pulPixels + (size_t)y * pixPitch;
    // Times 17 spreads 4 bits over the byte: 15 becomes 255 and 8 becomes 136.
    for (INDEX x = 0; x < 4; x++) pul[x] = (pul[x] & 0x00FFFFFFUL) | (((ulRow >> (x * 4)) & 15) * 17) << 24;
  }
}

// The eight alphas of a DXT5 alpha block, in the top byte.
inline void AlphaPalette(ULONG a0, ULONG a1, ULONG aulAlpha[8]) {
  aulAlpha[0] = a0;
  aulAlpha[1] = a1;
  // As with colours, the order of the end points selects the mode: six steps between them, or four
  // steps plus fixed 0 and 255. The added 3 and 2 round to nearest: 255 and 0 give 1533 / 7 = 219
  // as the first step.
  if (a0 > a1) {
    for (ULONG i = 1; i <= 6; i++) aulAlpha[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
  } else {
    for (ULONG i = 1; i <= 4; i++) aulAlpha[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
    aulAlpha[6] = 0;
    aulAlpha[7] = 255;
  }
  for (INDEX i = 0; i < 8; i++) aulAlpha[i] <<= 24;
}

inline void DecodeDXT5Block(const UBYTE *pubBlock, ULONG *pulPixels, PIX pixPitch) {
  DecodeColourBlock(pubBlock + 8, pulPixels, pixPitch);
  ULONG aulAlpha[8];
  AlphaPalette(pubBlock[0], pubBlock[1], aulAlpha);
  UQUAD uqIndices = 0;
  // Sixteen 3-bit indices fill these 48 bits, lowest byte first. The shift in the loop below
  // carries on from row to row, so it must run once for each pixel.
  for (INDEX i = 0; i < 6; i++) uqIndices |= (UQUAD)pubBlock[2 + i] << (i * 8);
  for (INDEX y = 0; y < 4; y++) {
    ULONG *pul = pulPixels + (size_t)y * pixPitch;
    for (INDEX x = 0; x < 4; x++, uqIndices >>= 3) pul[x] = (pul[x] & 0x00FFFFFFUL) | aulAlpha[uqIndices & 7];
  }
}

// The pitch serves as the image width too, and only whole blocks are counted. The source pointer
// runs on through all blocks without gaps, while each row of blocks starts four pixel rows further
// down.
template<INDEX ctBlockBytes, void (*DecodeBlock)(const UBYTE *, ULONG *, PIX)>
void DecodeBlocks(const UBYTE *pubBlocks, ULONG *pulPixels, PIX pixPitch, PIX pixHeight) {
  const PIX ctColumns = pixPitch / 4, ctRows = pixHeight / 4;
  for (PIX iRow = 0; iRow < ctRows; iRow++) {
    ULONG *pulRow = pulPixels + (size_t)iRow * 4 * pixPitch;
    for (PIX iColumn = 0; iColumn < ctColumns; iColumn++, pubBlocks += ctBlockBytes) {
      DecodeBlock(pubBlocks, pulRow + iColumn * 4, pixPitch);
    }
  }
}

}  // namespace

void texDecodeDXT1Blocks(const UBYTE *pubBlocks, ULONG *pulPixels, PIX pixPitch, PIX pixHeight) {
  DecodeBlocks<8, DecodeColourBlock>(pubBlocks, pulPixels, pixPitch, pixHeight);
}

void texDecodeDXT3Blocks(const UBYTE *pubBlocks, ULONG *pulPixels, PIX pixPitch, PIX pixHeight) {
  DecodeBlocks<16, DecodeDXT3Block>(pubBlocks, pulPixels, pixPitch, pixHeight);
}

void texDecodeDXT5Blocks(const UBYTE *pubBlocks, ULONG *pulPixels, PIX pixPitch, PIX pixHeight) {
  DecodeBlocks<16, DecodeDXT5Block>(pubBlocks, pulPixels, pixPitch, pixHeight);
}

SQUAD texDXTSourceSize(GfxColorFormat gcf, PIX pixWidth, PIX pixHeight, BOOL bAllLevels) {
  return (SQUAD)gfxTextureSize(gcf, pixWidth, pixHeight, 1, bAllLevels, FALSE);
}

BOOL texDecompressDXT(const void *pvSource, ULONG *pulPixels, PIX pixWidth, PIX pixHeight, BOOL bAllLevels,
                      GfxColorFormat gcf) {
  void (*pDecode)(const UBYTE *, ULONG *, PIX, PIX) = nullptr;
  switch (gcf) {
    case GFX_RGBc: pDecode = texDecodeDXT1Blocks; break;
    case GFX_RGBcA: pDecode = texDecodeDXT3Blocks; break;
    case GFX_RGBAc: pDecode = texDecodeDXT5Blocks; break;
    default: return FALSE;
  }
  if (pixWidth < 1 || pixHeight < 1 || pixWidth > TEX_DXT_MAX_SIDE || pixHeight > TEX_DXT_MAX_SIDE) return FALSE;
  // A DXT1 block is colour only; the other two put 8 bytes of alpha in front of it.
  const size_t ctBlockBytes = gcf == GFX_RGBc ? 8 : 16;
  const UBYTE *pubSource = (const UBYTE *)pvSource;
  // Levels below a block are decoded whole into a tile of their own size and
  // cut from there; the tile grows with the level, never overrun.
  std::vector<ULONG> aulTile;
  PIX w = pixWidth, h = pixHeight;
  for (;;) {
    const PIX pixPitch = std::max<PIX>(w, 4), ctRows = std::max<PIX>(h, 4);
    if (w > 3 && h > 3) {
      pDecode(pubSource, pulPixels, w, h);
    } else {
      // Sized before data() is taken, since resizing may move the buffer. A 2 x 8 level decodes
      // two blocks into a 4 x 8 tile, of which the left two pixels of each row are kept.
      aulTile.resize((size_t)pixPitch * ctRows);
      pDecode(pubSource, aulTile.data(), pixPitch, ctRows);
      for (PIX y = 0; y < h; y++) memcpy(pulPixels + (size_t)y * w, aulTile.data() + (size_t)y * pixPitch, (size_t)w * 4);
    }
    // The source moves by the padded size and the target by the true one: a 1 x 1 DXT1 level reads
    // 4 * 4 * 8 / 16 = 8 bytes and writes one pixel.
    pubSource += (size_t)pixPitch * ctRows * ctBlockBytes / 16;
    pulPixels += (size_t)w * h;
    // Tested after decoding, so the 1 x 1 level is still written. The shorter side stays at 1
    // meanwhile: 8 x 2, 4 x 1, 2 x 1, 1 x 1.
    if (!bAllLevels || (w == 1 && h == 1)) break;
    w = std::max<PIX>(w >> 1, 1);
    h = std::max<PIX>(h >> 1, 1);
  }
  return TRUE;
}
