// A ".tex" file from outside bytes: read through the metadata reader into a
// static texture, then its pixel block made, its content brought back from
// the same bytes and uploaded on the dummy device. Every step refuses what
// it cannot use; none reads or writes out of bounds or allocates what the
// bytes cannot hold.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstdlib>
#include <vector>

// A texture of the size, format and flags with a gradient picture, as the
// ".tex" writer saves it (split and packed where that is smaller).
static std::string TexFileSeed(PIX pixWidth, PIX pixHeight, TexFormat tf, ULONG ulFlags) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(pixWidth, pixHeight, tf, ulFlags);
  const INDEX ctFaces = (ulFlags & TXF_CUBEMAP) ? 6 : 1;
  std::vector<ULONG> aulPixels((size_t)pixWidth * ptx->tx_pixHeight * ctFaces);
  for (size_t i = 0; i < aulPixels.size(); i++) aulPixels[i] = 0x80000000UL | (ULONG)(i * 0x010307);
  ptx->SetContent((const UBYTE *)aulPixels.data(), FALSE);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStaticTexture>(), ptx);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  texFuzzStart();
  fuzzWriteSeed("TexFileFuzz", "grey", TexFileSeed(16, 16, TXF_L8, TXF_MIPMAPS));
  fuzzWriteSeed("TexFileFuzz", "translucent", TexFileSeed(8, 4, TXF_RGBA8, TXF_MIPMAPS));
  fuzzWriteSeed("TexFileFuzz", "compressed", TexFileSeed(8, 8, TXF_RGBAc, TXF_MIPMAPS));
  fuzzWriteSeed("TexFileFuzz", "cube", TexFileSeed(4, 4, TXF_RGB8, TXF_MIPMAPS | TXF_CUBEMAP));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  texFuzzStart();
  Ptr<CStaticTexture> ptx = texFuzzReadObject<CStaticTexture>(pubData, ctBytes);
  if (ptx.Get() == nullptr) return 0;
  ptx->LockPixels(TEX_LOCK_READ);
  ptx->FreePixels();
  ptx->tx_aubContent.Clear();
  ptx->FreeUnpacked();
  CExceptionContext ecReload;
  CStream strmAgain;
  strmAgain.CreateMemoryStream_t(ecReload, pubData, (SLONG)ctBytes);
  if (ptx->ReloadContent_t(ecReload, strmAgain)) {
    FUZZ_CHECK(ptx->tx_aubContent.Count() > 0);
    ptx->LockPixels(TEX_LOCK_READ);
  }
  ptx->Upload();
  return 0;
}
