// ".tex" files: split and packed content, old versions, and bringing
// released content back from the file, in either byte order.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

class TexFile : public ::testing::Test {
protected:
  // This runs before every test of the fixture, so the registrations are repeated within one
  // process and have to bear that.
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
  }
};

// Writes the texture as a whole file into memory and returns the bytes. Saving also changes the
// texture itself: its content and flags are left in the saved form, which several tests look at
// afterwards.
std::vector<UBYTE> TexFileBytes(CStaticTexture *ptx) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStaticTexture>(), ptx);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  std::vector<UBYTE> aub((size_t)strm.GetSize());
  // The write leaves the stream at its end, so it has to go back to the start before the bytes are
  // read.
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, aub.data(), (SLONG)aub.size());
  return aub;
}

// The texture read from the bytes, or null with the error.
Ptr<CStaticTexture> TexFromBytes(const std::vector<UBYTE> &aub, std::string *pstrError = nullptr) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  // The text is copied on success as well, so a string reused from an earlier call does not keep
  // an old error.
  if (pstrError != nullptr) *pstrError = ec.GetText();
  if (ec.HasException() || mp.mp_pvObject == nullptr) return nullptr;
  // The cast is unchecked: the bytes must come from a file whose main object is a CStaticTexture,
  // as TexFileBytes writes it.
  return (CStaticTexture *)mp.mp_pvObject;
}

size_t FindBytes(const std::vector<UBYTE> &aub, const char *str) {
  const size_t ct = strlen(str);
  // Adding to i, rather than subtracting ct from the size, keeps the unsigned arithmetic from
  // wrapping when the buffer is shorter than the text.
  for (size_t i = 0; i + ct <= aub.size(); i++) {
    if (memcmp(aub.data() + i, str, ct) == 0) return i;
  }
  return std::string::npos;
}

void PutLong(std::vector<UBYTE> &aub, size_t i, ULONG ul) {
  // Writes the low byte first whatever the machine. The caller has to make sure that four bytes
  // from i on lie inside the buffer.
  for (INDEX j = 0; j < 4; j++) aub[i + j] = (UBYTE)(ul >> (8 * j));
}

// The stored version of CBaseTexture and the stored format member (just
// before the content tag in the object's data).
void PatchVersionAndFormat(std::vector<UBYTE> &aub, ULONG ulVersion, ULONG ulFormat) {
  const size_t iType = FindBytes(aub, "CBaseTexture");
  const size_t iContent = FindBytes(aub, "STAR");
  // A failed assertion here leaves only this helper; the calling test goes on with unpatched
  // bytes.
  ASSERT_NE(iType, std::string::npos);
  ASSERT_NE(iContent, std::string::npos);
  // The name has 12 characters and the version follows it directly. Both searches take the first
  // match, so neither text may occur earlier in the file.
  PutLong(aub, iType + 12, ulVersion);
  PutLong(aub, iContent - 4, ulFormat);
}

TEST_F(TexFile, GreyTextureIsSavedSplitAndPackedAndReadsBackGrey) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(256, 256, TXF_L8, TXF_MIPMAPS);
  std::vector<ULONG> aul(256 * 256);
  for (size_t i = 0; i < aul.size(); i++) {
    // The texture is 256 wide, so the grey equals the column. Column 77 is 0x4D in each colour
    // channel, which is the value checked after loading.
    const ULONG ul = (ULONG)(i % 256);
    aul[i] = 0xFF000000 | (ul << 16) | (ul << 8) | ul;
  }
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  // Counted before saving, because the save replaces the content with its split and packed form.
  const SQUAD sqPlain = ptx->tx_aubContent.Count();
  // The save must clear this flag on the texture in memory, while the texture read back has it
  // set.
  ptx->tx_ulFlags |= TXF_RELEASE;
  const std::vector<UBYTE> aub = TexFileBytes(ptx.Get());
  // The saved state: split to a quarter, then zlib-packed smaller still.
  EXPECT_EQ(ptx->tx_ulFlags & (TXF_SPLIT | TXF_PACKED), (ULONG)(TXF_SPLIT | TXF_PACKED));
  EXPECT_FALSE(ptx->tx_ulFlags & (TXF_RELEASE | TXF_DONTPACK));
  EXPECT_LT(ptx->tx_aubContent.Count(), sqPlain / 4);
  Ptr<CStaticTexture> ptxRead = TexFromBytes(aub);
  ASSERT_NE(ptxRead.Get(), nullptr);
  EXPECT_TRUE(ptxRead->tx_ulFlags & TXF_WASSPLIT);
  EXPECT_TRUE(ptxRead->tx_ulFlags & TXF_RELEASE);
  EXPECT_GT(ptxRead->tx_slContentOffset, 0);
  const ULONG *pul = (const ULONG *)ptxRead->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pul, nullptr);
  EXPECT_EQ(pul[0], 0xFF000000u);
  EXPECT_EQ(pul[77], 0xFF4D4D4Du);
  EXPECT_EQ(pul[255], 0xFFFFFFFFu);
  // Released content comes back from the file at the offset read.
  ptxRead->FreePixels();
  ptxRead->tx_aubContent.Clear();
  ptxRead->FreeUnpacked();
  CExceptionContext ec;
  CStream strm;
  // A new stream over the same bytes will do, because the offset noted while reading counts from
  // the start of the file.
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  ASSERT_TRUE(ptxRead->ReloadContent_t(ec, strm)) << ec.GetText();
  pul = (const ULONG *)ptxRead->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pul, nullptr);
  EXPECT_EQ(pul[77], 0xFF4D4D4Du);
}

TEST_F(TexFile, ContentThatDoesNotShrinkStaysUnpacked) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // Four bytes never shrink under zlib's header and checksum.
  ptx->Initialize(1, 1, TXF_RGBA8, 0);
  const ULONG ulPixel = 0x80402010;
  // A zlib stream spends 2 bytes on its header and 4 on its checksum, so it is already longer than
  // the 4 bytes of this one texel.
  ptx->SetContent((const UBYTE *)&ulPixel, FALSE);
  ptx->tx_ulFlags |= TXF_DONTPACK;
  TexFileBytes(ptx.Get());
  EXPECT_EQ(ptx->tx_ulFlags & (TXF_SPLIT | TXF_PACKED), (ULONG)TXF_SPLIT);
  // The first save was told not to pack. With the split flag taken away the second save has to
  // split again, and this time it is the size that keeps the content unpacked.
  ptx->tx_ulFlags &= ~(ULONG)TXF_SPLIT;
  TexFileBytes(ptx.Get());
  EXPECT_EQ(ptx->tx_ulFlags & (TXF_SPLIT | TXF_PACKED), (ULONG)TXF_SPLIT);
  EXPECT_FALSE(ptx->tx_ulFlags & TXF_DONTPACK);
}

TEST_F(TexFile, OldVersionsAreRefusedOrRenumbered) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(4, 4, TXF_RGBc, TXF_MIPMAPS);
  std::vector<ULONG> aul(16, 0xFFFF0000);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  const std::vector<UBYTE> aub = TexFileBytes(ptx.Get());
  std::vector<UBYTE> aubOld = aub;
  // Only the version differs from a valid file, so the refusal cannot come from the format.
  PatchVersionAndFormat(aubOld, 3, TXF_RGBc);
  std::string strError;
  EXPECT_EQ(TexFromBytes(aubOld, &strError).Get(), nullptr);
  EXPECT_NE(strError.find("Cannot load texture in too old format; please recreate!"), std::string::npos) << strError;
  // Version 9 numbers formats the old way: 7 was the opaque DXT format.
  aubOld = aub;
  PatchVersionAndFormat(aubOld, 9, 7);
  Ptr<CStaticTexture> ptxRead = TexFromBytes(aubOld, &strError);
  ASSERT_NE(ptxRead.Get(), nullptr) << strError;
  EXPECT_EQ(ptxRead->tx_eFormat, TXF_RGBc);
  const ULONG *pul = (const ULONG *)ptxRead->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pul, nullptr);
  // The compressed format keeps 5 or 6 bits per colour channel, so the low three bits are masked
  // out before comparing: 0xFFFF0000 becomes 0xFFF80000.
  EXPECT_EQ(pul[5] & 0xFFF8F8F8, 0xFFF80000u);
}

TEST_F(TexFile, TinyCompressedTextureLoadsWithAWarning) {
  CLogLines ll(LL_WARNING);
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // Size and format are set directly and AllocateContent makes the storage, so Initialize has no
  // part in this case.
  ptx->tx_pixWidth = ptx->tx_pixHeight = 2;
  ptx->tx_eFormat = TXF_RGBc;
  ptx->AllocateContent();
  ASSERT_EQ(ptx->tx_aubContent.Count(), 16);
  Ptr<CStaticTexture> ptxRead = TexFromBytes(TexFileBytes(ptx.Get()));
  // The small size is worth a warning but is no error: the texture still has to load with its size
  // unchanged.
  ASSERT_NE(ptxRead.Get(), nullptr);
  EXPECT_EQ(ptxRead->tx_pixWidth, 2);
  EXPECT_TRUE(ll.HasSubstring("is too small to be compressed (2x2); please recreate in non-compressed format!\n"));
}

// A file whose platform entries repeat a platform 100,001 times gives one
// warning, naming the file it was read from.
TEST_F(TexFile, RepeatedPlatformEntriesWarnOnceNamingTheFile) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->tx_pixWidth = ptx->tx_pixHeight = 4;
  ptx->tx_eFormat = TXF_RGBA8;
  ptx->AllocateContent();
  // One entry more than the repeats: the first names the platform and the other 100,001 repeat it.
  ptx->tx_apmPlatformMips.New(100002);
  for (INDEX i = 0; i < ptx->tx_apmPlatformMips.Count(); i++) ptx->tx_apmPlatformMips[i].pm_ePlatforms = PLA_PC;
  const std::vector<UBYTE> aub = TexFileBytes(ptx.Get());
  // Capturing starts after the save, so the count below covers the warnings of reading alone.
  CLogLines ll(LL_WARNING);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  const std::string strFile = strm.GetDescription().ConstData();
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  Ptr<CStaticTexture> ptxRead = (CStaticTexture *)mp.mp_pvObject;
  // The repeated entries are reported but kept; reading does not merge them.
  EXPECT_EQ(ptxRead->tx_apmPlatformMips.Count(), 100002);
  // This has to be an assertion, because the message of the next check reads the first captured
  // line.
  ASSERT_EQ(ll.Count(LL_WARNING, "have been specified more than once"), 1);
  EXPECT_TRUE(ll.Has("Settings for platform(s) 'PC' have been specified more than once in texture '" + strFile +
                     "'!\n"))
    << ll.Lines()[0];
}

// A stream holding the bytes, read from offset 0.
struct STexReload {
  BOOL tr_bLoaded = FALSE;
  std::string tr_strError;
};
// Each call opens a new stream, so no read position carries over from an earlier reload. The error
// text is copied because the exception context ends with the function.
STexReload ReloadFrom(CStaticTexture &tx, const std::vector<UBYTE> &aub) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  STexReload tr;
  tr.tr_bLoaded = tx.ReloadContent_t(ec, strm);
  tr.tr_strError = ec.GetText();
  return tr;
}

TEST_F(TexFile, ReloadFindsTheContentTagInTheFilesByteOrder) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(1, 1, TXF_RGBA8, 0);
  // Written by a machine of the other byte order: reversed tag and count.
  std::vector<UBYTE> aub = {9, 9, 'R', 'A', 'T', 'S', 0, 0, 0, 4, 0x11, 0x22, 0x33, 0x44};
  ptx->tx_slContentOffset = 0;
  ptx->tx_bSwappedFile = TRUE;
  STexReload tr = ReloadFrom(*ptx, aub);
  ASSERT_TRUE(tr.tr_bLoaded) << tr.tr_strError;
  EXPECT_TRUE(ptx->tx_ulFlags & TXF_RELEASE);
  const ULONG *pul = (const ULONG *)ptx->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pul, nullptr);
  // The texel's bytes are turned around as well: 0x11 comes first in the file and ends up as the
  // highest byte of the value.
  EXPECT_EQ(pul[0], 0x11223344u);
  // Content freed after use comes back at the same offset.
  ptx->FreePixels();
  EXPECT_EQ(ptx->tx_aubContent.Count(), 0);
  EXPECT_TRUE(ReloadFrom(*ptx, aub).tr_bLoaded);
}

TEST_F(TexFile, ReloadRefusesWhatTheFileCannotHold) {
  // Without a tag within reach the error says that nothing was saved. With a tag but too few bytes
  // behind it, the content cannot be found: a count of 4 with 2 bytes left, or 0x40000000, about a
  // billion, with 4 left.
  struct { const char *strCase; std::vector<UBYTE> aub; SLONG slOffset; const char *strError; } atc[] = {
    {"no tag in the head", std::vector<UBYTE>(200, 0), 0, "has no content saved."},
    {"tag beyond the first 128 bytes", [] { std::vector<UBYTE> a(140, 0); memcpy(&a[129], "STAR\4\0\0\0", 8); a.push_back(1); return a; }(), 0, "has no content saved."},
    {"offset past the end", {'S', 'T', 'A', 'R', 4, 0, 0, 0, 1, 2, 3, 4}, 40, "has no content saved."},
    {"count past the file", {'S', 'T', 'A', 'R', 4, 0, 0, 0, 1, 2}, 0, "Cannot find texture content to reload."},
    {"count far above the size", {'S', 'T', 'A', 'R', 0, 0, 0, 0x40, 1, 2, 3, 4}, 0, "Cannot find texture content to reload."},
    {"count 0", {'S', 'T', 'A', 'R', 0, 0, 0, 0, 1, 2, 3, 4}, 0, ""},
  };
  for (const auto &tc : atc) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(1, 1, TXF_RGBA8, 0);
    ptx->tx_slContentOffset = tc.slOffset;
    const STexReload tr = ReloadFrom(*ptx, tc.aub);
    EXPECT_FALSE(tr.tr_bLoaded) << tc.strCase;
    EXPECT_NE(tr.tr_strError.find(tc.strError), std::string::npos) << tc.strCase << ": " << tr.tr_strError;
    // A failed reload forgets the offset, where -1 means none, and leaves no partial content. That
    // is why each case gets a new texture.
    EXPECT_EQ(ptx->tx_slContentOffset, -1) << tc.strCase;
    EXPECT_EQ(ptx->tx_aubContent.Count(), 0) << tc.strCase;
  }
}

TEST_F(TexFile, DeferredLoadOnlyQueuesTheRequest) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(4, 4, TXF_RGBA8, 0);
  ptx->tx_slContentOffset = 100;
  // FALSE here means that nothing is loaded yet. The content must still be empty when the call
  // returns.
  EXPECT_FALSE(ptx->LoadContent(TRUE));
  EXPECT_EQ(ptx->tx_aubContent.Count(), 0);
  // Without a ".tga" file to read, a texture without an offset forgets it.
  ptx->tx_slContentOffset = -1;
  ptx->tx_bSwappedFile = TRUE;
  EXPECT_FALSE(ptx->LoadContent(FALSE));
  EXPECT_FALSE(ptx->tx_bSwappedFile);
}

}  // namespace
