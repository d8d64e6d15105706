// Textures made from TGA files, the TGA file type, and reloading a ".tga"
// texture's content from its picture.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaTextureFileType.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Assembles TGA files byte by byte and sends them along three routes: the texture creator, the TGA
// file type, and the reload of an existing texture from its picture. The fixture registers the
// thread and declares the builtin types and module blocks that these routes rely on. TgaPicture
// makes the bytes, and the tests patch its header fields to get run-length, identified or
// colour-mapped variants. TgaTextureFrom wraps the creator and hands back the texture together
// with the error text.
class TgaTexture : public ::testing::Test {
protected:
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
  }
};

// An uncompressed top-left file of one colour.
std::vector<UBYTE> TgaPicture(PIX pixW, PIX pixH, UBYTE ubBits, UBYTE ubType = 2) {
  // The header is 18 bytes with sizes stored low byte first: a width of 20000 (0x4E20) becomes
  // 0x20, 0x4E.
  std::vector<UBYTE> aub = {0, 0, ubType, 0, 0, 0, 0, 0, 0, 0, 0, 0, (UBYTE)pixW, (UBYTE)(pixW >> 8), (UBYTE)pixH,
                            (UBYTE)(pixH >> 8), ubBits, 0x20};
  // A size of 0 x 0 adds no pixels and leaves the bare header, which the run-length cases below
  // build on.
  for (INDEX i = 0; i < pixW * pixH; i++) {
    for (UBYTE ub : {0x10, 0x20, 0x30, 0x40}) {
      // The fourth byte is alpha and is written for 32 bits only. Other depths get three bytes per
      // pixel, so an 8-bit picture carries more bytes than it needs, which the reader accepts.
      if (ub != 0x40 || ubBits == 32) aub.push_back(ub);
    }
  }
  return aub;
}

struct STgaTextureRead {
  Ptr<CStaticTexture> ttr_ptx;
  std::string ttr_strError;
};
STgaTextureRead TgaTextureFrom(const std::vector<UBYTE> &aub) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  STgaTextureRead ttr;
  ttr.ttr_ptx = texCreateTextureFromTGA(ec, strm);
  ttr.ttr_strError = ec.GetText();
  return ttr;
}

TEST_F(TgaTexture, PictureSizeAndDepthChooseFlagsAndFormat) {
  // Depth picks the format and the sides pick the mipmaps: 100 is not a power of two, so the first
  // row has none.
  struct { PIX w, h; UBYTE ubBits; TexFormat tf; BOOL bMips; } atc[] = {
    {100, 64, 24, TXF_RGB5, FALSE},
    {128, 64, 24, TXF_RGB5, TRUE},
    {4, 4, 32, TXF_RGBA4, TRUE},
  };
  for (const auto &tc : atc) {
    STgaTextureRead ttr = TgaTextureFrom(TgaPicture(tc.w, tc.h, tc.ubBits));
    ASSERT_NE(ttr.ttr_ptx.Get(), nullptr) << ttr.ttr_strError;
    CStaticTexture &tx = *ttr.ttr_ptx;
    EXPECT_EQ(tx.tx_eFormat, tc.tf) << tc.w;
    EXPECT_EQ((tx.tx_ulFlags & TXF_MIPMAPS) != 0, tc.bMips) << tc.w;
    EXPECT_TRUE(tx.tx_ulFlags & TXF_RELEASE);
    const ULONG *pul = (const ULONG *)tx.LockPixels(TEX_LOCK_READ);
    ASSERT_NE(pul, nullptr);
    // File bytes 0x10, 0x20, 0x30 land in the low bytes in that order. A 24-bit pixel gets 0xFF as
    // its alpha.
    EXPECT_EQ(pul[tc.w * tc.h - 1], tc.ubBits == 32 ? 0x40302010u : 0xFF302010u);
  }
}

TEST_F(TgaTexture, WarningFollowsTheSwitch) {
  CLogLines ll(LL_WARNING);
  const BOOL bWas = texImageFileWarnings;
  texImageFileWarnings = TRUE;
  {
    // The switch is on outside this block, so the silence must come from this object. The quiet
    // load goes first, as a line logged by the later load would spoil the substring check.
    CImageFileWarningsOff ifw;
    TgaTextureFrom(TgaPicture(2, 2, 24));
    EXPECT_FALSE(ll.HasSubstring("was loaded from TGA file. Please create TEX file.\n"));
  }
  TgaTextureFrom(TgaPicture(2, 2, 24));
  EXPECT_TRUE(ll.Has("Texture (<memory stream>) was loaded from TGA file. Please create TEX file.\n"));
  texImageFileWarnings = bWas;
}

TEST_F(TgaTexture, FileTypeRecognisesLoadsAndNeverSaves) {
  CTGATextureFileType ft;
  EXPECT_TRUE(ft.CanLoad("Content/Pictures/Sky.TGA"));
  EXPECT_FALSE(ft.CanLoad("Content/Pictures/Sky.tex"));
  // Recognised is what the reader reads: true colour and grey, plain and
  // run-length.
  std::vector<UBYTE> aubRunLength = TgaPicture(0, 0, 32, 10);
  // Sets the low bytes of width and height, making the picture 2 x 2. The packet byte 0x83 then
  // repeats one pixel 3 + 1 = 4 times and fills it.
  aubRunLength[12] = aubRunLength[14] = 2;
  aubRunLength.insert(aubRunLength.end(), {0x83, 1, 2, 3, 4});
  std::vector<UBYTE> aubGreyRunLength = TgaPicture(0, 0, 8, 11);
  aubGreyRunLength[12] = aubGreyRunLength[14] = 2;
  aubGreyRunLength.insert(aubGreyRunLength.end(), {0x83, 0x7F});
  std::vector<UBYTE> aubWithId = TgaPicture(2, 2, 24);
  // The first header byte is the length of the identification field, whose two bytes go right
  // after the 18-byte header.
  aubWithId[0] = 2;
  aubWithId.insert(aubWithId.begin() + 18, {'i', 'd'});
  std::vector<UBYTE> aubMapped = TgaPicture(2, 2, 24);
  aubMapped[1] = 1;
  // Recognition goes by type, depth and colour map, not by size: the picture 20000 wide is
  // recognised and then refused by loading. Depth has to suit the type, so grey at 24 bits and
  // true colour at 8 are both turned down.
  struct { std::vector<UBYTE> aub; BOOL bRecognised; const char *strError; } atc[] = {
    {TgaPicture(2, 2, 24), TRUE, ""},
    {TgaPicture(2, 2, 8, 3), TRUE, ""},
    {aubRunLength, TRUE, ""},
    {aubGreyRunLength, TRUE, ""},
    {aubWithId, TRUE, ""},
    {TgaPicture(20000, 2, 24), TRUE, "TGA picture size is out of range."},
    {TgaPicture(2, 2, 24, 1), FALSE, ""},
    {TgaPicture(2, 2, 16), FALSE, ""},
    {TgaPicture(2, 2, 24, 3), FALSE, ""},
    {TgaPicture(2, 2, 8, 2), FALSE, ""},
    {aubMapped, FALSE, ""},
    {{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24}, FALSE, ""},  // one byte short of a header
  };
  for (const auto &tc : atc) {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream_t(ec, tc.aub.data(), (SLONG)tc.aub.size());
    EXPECT_EQ(ft.RecognizeHeaderForLoading_t(ec, strm), tc.bRecognised);
    // Load_t starts from this position, so recognising has to put the stream back.
    EXPECT_EQ(strm.GetPos(), 0);
    if (!tc.bRecognised) continue;
    CResourceFile *prf = ft.Load_t(ec, strm);
    EXPECT_NE(std::string(ec.GetText()).find(tc.strError), std::string::npos) << ec.GetText();
    EXPECT_EQ(prf == nullptr, tc.strError[0] != 0);
    if (prf != nullptr) {
      EXPECT_NE(prf->GetDefaultResource().Get(), nullptr);
      obDeleteObject(prf);
    }
  }
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  ft.Save_t(ec, strm, nullptr);
  EXPECT_STREQ(ec.GetText(), "Can't save tga files!");
}

TEST_F(TgaTexture, LoadFromImageTakesThePicture) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(2, 2, TXF_RGB5, TXF_MIPMAPS);
  const std::vector<UBYTE> aub = TgaPicture(2, 2, 24);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  ASSERT_TRUE(ptx->LoadFromImage_t(ec, strm)) << ec.GetText();
  // Content is counted in bytes: 4 pixels of the 2 x 2 level and 1 of the 1 x 1 level, at 4 bytes
  // each, make 20.
  EXPECT_EQ(ptx->tx_aubContent.Count(), (4 + 1) * 4);
  EXPECT_TRUE(ptx->tx_ulFlags & TXF_RELEASE);
  // A damaged picture leaves the error and forgets where content was.
  const std::vector<UBYTE> aubCut(aub.begin(), aub.begin() + 20);
  CExceptionContext ecCut;
  CStream strmCut;
  // The cut file holds the whole header and 2 of its 12 pixel bytes.
  strmCut.CreateMemoryStream_t(ecCut, aubCut.data(), (SLONG)aubCut.size());
  // Any value other than -1 would do here; it shows that the failed load itself resets the offset.
  ptx->tx_slContentOffset = 7;
  EXPECT_FALSE(ptx->LoadFromImage_t(ecCut, strmCut));
  EXPECT_TRUE(ecCut.HasException());
  EXPECT_EQ(ptx->tx_slContentOffset, -1);
}

}  // namespace
