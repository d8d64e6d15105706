#include "Engine/Graphics/Texture/Pixels/TextureCompression.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Texture/Pixels/TexturePixels.h"
#include <squish.h>
#include <algorithm>
#include <cstring>

namespace {

// Compresses one level of w x h pixels into the target, block after block.
// Blocks cover (w / 4) x (h / 4) whole blocks as the decoder reads them; a
// side below 4 takes one block that reads pixel (x mod w, y mod h).
void CompressLevel(const ULONG *pulLevel, UBYTE *pubTarget, PIX pixWidth, PIX pixHeight, INDEX iFlags,
                   BOOL bOpaque, size_t ctBlockBytes) {
  const PIX ctColumns = std::max<PIX>(pixWidth / 4, 1), ctRows = std::max<PIX>(pixHeight / 4, 1);
  for (PIX iRow = 0; iRow < ctRows; iRow++) {
    for (PIX iColumn = 0; iColumn < ctColumns; iColumn++, pubTarget += ctBlockBytes) {
      // libsquish reads red, green, blue, alpha bytes.
      UBYTE aubRGBA[64];
      for (INDEX i = 0; i < 16; i++) {
        const PIX x = (iColumn * 4 + i % 4) % pixWidth, y = (iRow * 4 + i / 4) % pixHeight;
        const ULONG ul = pulLevel[(size_t)y * pixWidth + x];
        aubRGBA[i * 4 + 0] = (UBYTE)(ul >> 16);
        aubRGBA[i * 4 + 1] = (UBYTE)(ul >> 8);
        aubRGBA[i * 4 + 2] = (UBYTE)ul;
        // Opaque blocks never take the transparent entry of three-colour mode.
        aubRGBA[i * 4 + 3] = bOpaque ? 255 : (UBYTE)(ul >> 24);
      }
      squish::Compress(aubRGBA, pubTarget, iFlags);
    }
  }
}

}  // namespace

void texCompressChain(const ULONG *pulChain, void *pvTarget, PIX pixWidth, PIX pixHeight, BOOL bAllLevels,
                      GfxColorFormat gcf) {
  INDEX iFlags = squish::kColourRangeFit;
  switch (gcf) {
    case GFX_RGBc: iFlags |= squish::kDxt1; break;
    case GFX_RGBcA: iFlags |= squish::kDxt3; break;
    case GFX_RGBAc: iFlags |= squish::kDxt5; break;
    default: return;
  }
  if (pulChain == nullptr || pvTarget == nullptr || pixWidth < 1 || pixHeight < 1) return;
  const size_t ctBlockBytes = gcf == GFX_RGBc ? 8 : 16;
  UBYTE *pubTarget = (UBYTE *)pvTarget;
  PIX w = pixWidth, h = pixHeight;
  for (;;) {
    const size_t ctLevelBytes = (size_t)gfxTextureSize(gcf, w, h, 1, FALSE, FALSE);
    CompressLevel(pulChain, pubTarget, w, h, iFlags, gcf == GFX_RGBc, ctBlockBytes);
    // A side that is no multiple of 4 leaves level bytes past its whole blocks.
    const size_t ctWritten = (size_t)std::max<PIX>(w / 4, 1) * std::max<PIX>(h / 4, 1) * ctBlockBytes;
    if (ctWritten < ctLevelBytes) memset(pubTarget + ctWritten, 0, ctLevelBytes - ctWritten);
    pulChain += (size_t)w * h;
    pubTarget += ctLevelBytes;
    if (!bAllLevels || (w == 1 && h == 1)) break;
    w = std::max<PIX>(w / 2, 1);
    h = std::max<PIX>(h / 2, 1);
  }
}

void texCompressDXT(const ULONG *pulPixels, void *pvTarget, PIX pixWidth, PIX pixHeight, BOOL bHasMips,
                    GfxColorFormat gcf) {
  if (bHasMips) {
    texCompressChain(pulPixels, pvTarget, pixWidth, pixHeight, TRUE, gcf);
    return;
  }
  ULONG *pulChain = texBuildMipChain(pulPixels, pixWidth, pixHeight, GFX_RGBA8);
  texCompressChain(pulChain, pvTarget, pixWidth, pixHeight, TRUE, gcf);
  memFree(pulChain);
}
