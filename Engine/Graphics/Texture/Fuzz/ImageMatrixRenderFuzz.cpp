// An image matrix drawn with sizes, lines, rectangle and colour from outside
// bytes (content holds the matrices, layout code makes the rectangles): at
// most nine quads reach the device, each with finite corners and texture
// coordinates and a positive extent, in the one colour given.
//
// Input: left, top, right, bottom (four little-endian floats), the colour,
// then width, height, the four horizontal and the four vertical lines (ten
// little-endian 32-bit integers); missing bytes read as 0.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Checks every quad the matrix sends.
class CImageMatrixFuzzDevice : public CGfxDevice {
public:
  INDEX imfd_ctQuads = 0;
  COLOR imfd_colExpected = 0;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CGfxDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    if (iStream == GFU_SSI_POS || iStream == GFU_SSI_TEX) {
      const FLOAT *pf = (const FLOAT *)pv;
      for (INDEX i = 0; i < 12; i++) FUZZ_CHECK(std::isfinite(pf[i]));
      if (iStream == GFU_SSI_POS) {
        // Corners 0 and 2 are opposite.
        FUZZ_CHECK(pf[6] > pf[0] && pf[7] > pf[1]);
        imfd_ctQuads++;
      }
    }
    if (iStream == GFU_SSI_COL) {
      for (INDEX i = 0; i < 4; i++) FUZZ_CHECK(((const COLOR *)pv)[i] == imfd_colExpected);
    }
  }
};

CImageMatrixFuzzDevice *_pimfdDevice = nullptr;
// Held for the whole run: the matrices only borrow it.
Ptr<CStaticTexture> _ptxMatrixFuzz;

void StartImageMatrixFuzz(void) {
  if (_pimfdDevice != nullptr) return;
  texFuzzStart();
  // The checking device takes the dummy one's place.
  delete gfx_pGfxDevice;
  _pimfdDevice = new CImageMatrixFuzzDevice;
  gfx_pGfxDevice = _pimfdDevice;
  _ptxMatrixFuzz = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  _ptxMatrixFuzz->Initialize(64, 64, TXF_RGBA8, 0);
  _ptxMatrixFuzz->tx_iGfxTexture = _pimfdDevice->CreateTexture(64, 64, 1, FALSE, GFX_RGBA8);
}

// The next four bytes as a little-endian word; 0 past the end.
ULONG NextWord(const uint8_t *&pub, size_t &ctLeft) {
  ULONG ul = 0;
  for (INDEX i = 0; i < 4; i++) {
    if (ctLeft == 0) break;
    ul |= (ULONG)*pub << (8 * i);
    pub++;
    ctLeft--;
  }
  return ul;
}

FLOAT NextFloat(const uint8_t *&pub, size_t &ctLeft) {
  const ULONG ul = NextWord(pub, ctLeft);
  FLOAT f;
  memcpy(&f, &ul, sizeof(f));
  return f;
}

// The input bytes of a rectangle, a colour and a matrix.
std::string MatrixInput(const Box2f &box, COLOR col, const SLONG (&asl)[10]) {
  std::string str;
  auto Word = [&](ULONG ul) {
    for (INDEX i = 0; i < 4; i++) str.push_back((char)((ul >> (8 * i)) & 0xFF));
  };
  for (const FLOAT f : {box.x0, box.y0, box.x1, box.y1}) {
    ULONG ul;
    memcpy(&ul, &f, sizeof(ul));
    Word(ul);
  }
  Word(col);
  for (const SLONG sl : asl) Word((ULONG)sl);
  return str;
}

}  // namespace

// Seeds: borders of 8 texels on a 64-texel texture over a wide rectangle,
// and over one narrower than both borders.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  const SLONG aslMatrix[10] = {64, 64, 0, 4, 52, 64, 0, 8, 56, 64};
  fuzzWriteSeed("ImageMatrixRenderFuzz", "wide", MatrixInput(Box2f(10, 20, 110, 70), 0x801F1F1FUL, aslMatrix));
  fuzzWriteSeed("ImageMatrixRenderFuzz", "narrow", MatrixInput(Box2f(0, 0, 10, 6), 0xFFFFFFFFUL, aslMatrix));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  StartImageMatrixFuzz();
  const uint8_t *pub = pubData;
  size_t ctLeft = ctBytes;
  Box2f box;
  box.x0 = NextFloat(pub, ctLeft);
  box.y0 = NextFloat(pub, ctLeft);
  box.x1 = NextFloat(pub, ctLeft);
  box.y1 = NextFloat(pub, ctLeft);
  const COLOR col = NextWord(pub, ctLeft);
  Ptr<CImageMatrix> pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(_ptxMatrixFuzz.Get());
  SLONG *apsl[10] = {&pim->wim_slHSize,  &pim->wim_slVSize,  &pim->wim_slHLine1, &pim->wim_slHLine2,
                     &pim->wim_slHLine3, &pim->wim_slHLine4, &pim->wim_slVLine1, &pim->wim_slVLine2,
                     &pim->wim_slVLine3, &pim->wim_slVLine4};
  for (SLONG *psl : apsl) *psl = (SLONG)NextWord(pub, ctLeft);
  _pimfdDevice->imfd_ctQuads = 0;
  _pimfdDevice->imfd_colExpected = col;
  pim->Render(box, col);
  FUZZ_CHECK(_pimfdDevice->imfd_ctQuads <= 9);
  // Sizes that are not positive draw nothing.
  if (pim->wim_slHSize <= 0 || pim->wim_slVSize <= 0) FUZZ_CHECK(_pimfdDevice->imfd_ctQuads == 0);
  return 0;
}
