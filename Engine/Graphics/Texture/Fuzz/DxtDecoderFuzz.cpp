// The DXT decoder on outside blocks: the first bytes choose the format, the
// size (bounded) and whether the whole chain is decoded; the rest are the
// blocks, padded to what the chain needs. Decoding stays inside the source
// and the picture.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Graphics/Texture/Pixels/TextureBlocks.h"
#include "Engine/Graphics/Texture/Pixels/TexturePixels.h"
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  if (ctBytes < 4) return 0;
  const GfxColorFormat gcf = (GfxColorFormat)(GFX_RGBc + pubData[0] % 4);  // the fourth is refused
  // Sides up to 256 keep each run quick; larger ones take the same paths.
  const PIX pixW = 1 + pubData[1], pixH = 1 + pubData[2];
  const BOOL bAllLevels = (pubData[3] & 0x40) != 0;
  const UBYTE *pubBlocks = pubData + 4;
  const size_t ctBlockBytes = ctBytes - 4;

  const SQUAD ctNeeded = gcf == GFX_YUV ? 64 : texDXTSourceSize(gcf, pixW, pixH, bAllLevels);
  std::vector<UBYTE> aubSource((size_t)ctNeeded, 0);
  memcpy(aubSource.data(), pubBlocks, std::min(ctBlockBytes, aubSource.size()));
  // The exact size for the levels decoded, so that any overrun is caught.
  const size_t ctPixels = bAllLevels ? (size_t)texChainPixels(pixW, pixH) : (size_t)pixW * pixH;
  std::vector<ULONG> aulPixels(ctPixels);
  const BOOL bDecoded = texDecompressDXT(aubSource.data(), aulPixels.data(), pixW, pixH, bAllLevels, gcf);
  FUZZ_CHECK(bDecoded == (gcf != GFX_YUV));
  return 0;
}
