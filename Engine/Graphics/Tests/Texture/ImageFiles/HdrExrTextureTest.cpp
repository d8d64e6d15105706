// Textures made from Radiance and OpenEXR files, and their file types.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrTextureFileType.h"
#include "Engine/Graphics/Texture/ImageFiles/HdrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/HdrTextureFileType.h"
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include "Engine/Graphics/Tests/Texture/ImageFiles/PictureFileTestUtil.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Writes small one-colour pictures into memory streams with the engine's own writers, then passes
// the bytes to the texture creators and to the HDR and EXR file types. The fixture registers the
// thread and declares the builtin types and module blocks before a test body makes textures or
// resource files. One test follows pixels, flags and warnings through the creators. The other
// takes the route of a file type: check the extension, recognise the header, load from the same
// stream, and refuse to save.
class HdrExrTexture : public ::testing::Test {
protected:
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
  }
};

// A picture of one colour written by our own writers.
std::vector<UBYTE> HdrExrPicture(BOOL bEXR, PIX pixW, PIX pixH) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  if (bEXR) {
    const std::vector<FLOAT> af((size_t)pixW * pixH * 4, 0.75f);
    texSaveEXR(ec, strm, af.data(), pixW, pixH, GFX_RGBA32F);
  } else {
    // The unnamed vector lives until the end of this statement, so its data stays valid for the
    // whole call. This writer takes one packed ULONG per pixel, where the EXR one takes four
    // floats.
    texSaveHDR(ec, strm, std::vector<ULONG>((size_t)pixW * pixH, gfxEncodeRGBE8(0.75f, 0.75f, 0.75f)).data(), pixW, pixH);
  }
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  return pftStreamBytes(strm);
}

TEST_F(HdrExrTexture, TexturesAreRGBE8WithMipsForPowersOfTwo) {
  CLogLines ll(LL_WARNING);
  const BOOL bWas = texImageFileWarnings;
  texImageFileWarnings = TRUE;
  for (BOOL bEXR : {FALSE, TRUE}) {
    // 16 x 8 has two power-of-two sides and must get mipmaps; 12 x 8 must not.
    for (PIX pixW : {16, 12}) {
      const std::vector<UBYTE> aub = HdrExrPicture(bEXR, pixW, 8);
      CExceptionContext ec;
      CStream strm;
      strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
      Ptr<CStaticTexture> ptx = bEXR ? texCreateTextureFromEXR(ec, strm) : texCreateTextureFromHDR(ec, strm);
      ASSERT_NE(ptx.Get(), nullptr) << ec.GetText();
      EXPECT_EQ(ptx->tx_eFormat, TXF_RGBE8);
      EXPECT_EQ((ptx->tx_ulFlags & TXF_MIPMAPS) != 0, pixW == 16);
      EXPECT_TRUE(ptx->tx_ulFlags & TXF_RELEASE);
      const ULONG *pul = (const ULONG *)ptx->LockPixels(TEX_LOCK_READ);
      ASSERT_NE(pul, nullptr);
      FLOAT afColour[3];
      // The last pixel of the full-size picture, index 127 or 95, shows that the picture was
      // filled to its end. The tolerance leaves room for rounding in the packed formats.
      gfxDecodeRGBE8(pul[pixW * 8 - 1], afColour[0], afColour[1], afColour[2]);
      EXPECT_NEAR(afColour[1], 0.75f, 0.01f);
    }
  }
  EXPECT_TRUE(ll.Has("Texture (<memory stream>) was loaded from HDR file. Please create TEX file.\n"));
  EXPECT_TRUE(ll.Has("Texture (<memory stream>) was loaded from EXR file. Please create TEX file.\n"));
  texImageFileWarnings = bWas;
}

TEST_F(HdrExrTexture, FileTypesRecogniseLoadAndNeverSave) {
  CHDRTextureFileType ftHDR;
  CEXRTextureFileType ftEXR;
  EXPECT_TRUE(ftHDR.CanLoad("Content/Skies/Noon.HDR"));
  EXPECT_FALSE(ftHDR.CanLoad("Content/Skies/Noon.exr"));
  EXPECT_TRUE(ftEXR.CanLoad("Content/Skies/Noon.exr"));
  EXPECT_FALSE(ftEXR.CanLoad("Content/Skies/Noon.tga"));
  const std::vector<UBYTE> aubHDR = HdrExrPicture(FALSE, 4, 4), aubEXR = HdrExrPicture(TRUE, 4, 4);
  std::vector<UBYTE> aubCut = aubHDR;
  // Only pixel bytes are lost, so the header is still recognised and the error has to come from
  // loading.
  aubCut.resize(aubCut.size() - 10);
  // An empty strError means that loading must succeed. It is not used for rows that are not
  // recognised, since those are never loaded.
  struct { CResourceFileType *pft; std::vector<UBYTE> aub; BOOL bRecognised; const char *strError; } atc[] = {
    {&ftHDR, aubHDR, TRUE, ""},
    {&ftHDR, aubCut, TRUE, "HDR loader error"},
    {&ftHDR, aubEXR, FALSE, ""},
    {&ftHDR, {'#'}, FALSE, ""},
    {&ftEXR, aubEXR, TRUE, ""},
    {&ftEXR, {0x76, 0x2F, 0x31, 0x01, 3, 0, 0, 0}, TRUE, "EXR error: Unsupported version of EXR file."},
    {&ftEXR, aubHDR, FALSE, ""},
  };
  for (const auto &tc : atc) {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream_t(ec, tc.aub.data(), (SLONG)tc.aub.size());
    EXPECT_EQ(tc.pft->RecognizeHeaderForLoading_t(ec, strm), tc.bRecognised);
    // Recognising must leave the stream at its start, because Load_t below reads the same stream
    // without a rewind.
    EXPECT_EQ(strm.GetPos(), 0);
    if (!tc.bRecognised) continue;
    CResourceFile *prf = tc.pft->Load_t(ec, strm);
    EXPECT_NE(std::string(ec.GetText()).find(tc.strError), std::string::npos) << ec.GetText();
    // The text search above matches anything when strError is empty, so this check is what tells
    // success from failure.
    EXPECT_EQ(prf == nullptr, tc.strError[0] != 0);
    if (prf != nullptr) {
      EXPECT_NE(prf->GetDefaultResource().Get(), nullptr);
      obDeleteObject(prf);
    }
  }
  for (const auto &[pft, strError] : {std::pair<CResourceFileType *, const char *>{&ftHDR, "Can't save .hdr files!"},
                                      {&ftEXR, "Can't save .exr files!"}}) {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    // No resource file is passed: the refusal is expected whatever would be saved.
    pft->Save_t(ec, strm, nullptr);
    EXPECT_STREQ(ec.GetText(), strError);
  }
}

}  // namespace
