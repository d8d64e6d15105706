// Multi-content and dynamic-light textures: the content that answers
// follows the setting at every call, the version not in use keeps nothing,
// and a missing or looping content answers as no texture.

#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/Kinds/DynamicLightMultiContentTexture.h"
#include "Engine/Graphics/Texture/Kinds/DynamicLightStaticTexture.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Drives a texture that holds two contents and hands its calls to the one picked by the global
// ren_bPrebakedDynamicLights: entry 0 while it is FALSE, entry 1 while it is TRUE. Tests fill both
// versions by switching the global between passes, then switch again and check which one answers.
// Others shorten, empty or loop the content array, send it through a metadata file in memory, or
// finalize its contents for a platform. The global outlives a test, so the fixture resets it on
// both sides.
class MultiContentTexture : public CTextureTypesTest {
protected:
  std::unique_ptr<CCurrentDevice> mct_pcd;

  void SetUp(void) override {
    CTextureTypesTest::SetUp();
    ren_bPrebakedDynamicLights = FALSE;
    mct_pcd = std::make_unique<CCurrentDevice>();
    gfx_pixMaxTextureSize = 4096;
  }
  void TearDown(void) override {
    // Tests may end with the setting at TRUE, and a failed ASSERT leaves a test early, so the
    // reset belongs here and not at the end of each test.
    ren_bPrebakedDynamicLights = FALSE;
    mct_pcd.reset();
  }
  static Ptr<CDynamicLightMultiContentTexture> NewMultiContent(void) {
    return new (mdTypeOf<CDynamicLightMultiContentTexture>()) CDynamicLightMultiContentTexture;
  }
  // The cast is unchecked: it holds only while entry i really is a CDynamicLightStaticTexture. The
  // looping test puts multi-content textures into entry 0 and so must not use it. The pointer is
  // borrowed from the array.
  static CDynamicLightStaticTexture *Content(CMultiContentTexture &tx, INDEX i) {
    return static_cast<CDynamicLightStaticTexture *>(tx.tx_aptxContents[i].Get());
  }
};

// A 4 x 4 picture of one colour.
std::vector<ULONG> McFlatPicture(ULONG ulColor) { return std::vector<ULONG>(16, ulColor); }

TEST_F(MultiContentTexture, TheSettingPicksTheContentAtEveryCall) {
  Ptr<CDynamicLightMultiContentTexture> ptx = NewMultiContent();
  ASSERT_EQ(ptx->tx_aptxContents.Count(), 2);
  EXPECT_FALSE(Content(*ptx, 0)->tx_bPrebakedDynamicLights);
  EXPECT_TRUE(Content(*ptx, 1)->tx_bPrebakedDynamicLights);
  // The setting is FALSE, so only entry 0 gets the 64 x 64 size. Entry 1 stays 0 wide, as the
  // switch below shows.
  ptx->Initialize(64, 64, TXF_RGBA8, TXF_MIPMAPS);
  EXPECT_EQ(ptx->GetWidth(), 64);
  EXPECT_EQ(ptx->GetFormat(), TXF_RGBA8);
  EXPECT_EQ(ptx->GetMemorySize(), 0);
  ren_bPrebakedDynamicLights = TRUE;
  EXPECT_EQ(ptx->GetWidth(), 0);
  EXPECT_EQ(ptx->GetContentIndex(), 1);

  // What bakers do: one pass per version, the setting switched between.
  const std::vector<ULONG> aulWith = McFlatPicture(0xFF0000FF);
  ptx->Initialize(4, 4, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aulWith.data(), FALSE);
  EXPECT_TRUE(ptx->Upload());
  const INDEX iWith = ptx->GetGfxTexture();
  ren_bPrebakedDynamicLights = FALSE;
  const std::vector<ULONG> aulWithout = McFlatPicture(0xFF00FF00);
  ptx->Initialize(4, 4, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aulWithout.data(), FALSE);
  EXPECT_TRUE(ptx->Upload());
  const INDEX iWithout = ptx->GetGfxTexture();
  EXPECT_NE(iWith, 0);
  EXPECT_NE(iWithout, 0);
  // Two different handles that are both non-zero: each version has its own upload, and the second
  // pass did not overwrite the first.
  EXPECT_NE(iWith, iWithout);
  EXPECT_EQ(((const ULONG *)ptx->LockPixels(TEX_LOCK_READ))[0], 0xFF00FF00u);
  ren_bPrebakedDynamicLights = TRUE;
  // Nothing was set or uploaded since the switch back, so entry 1 must have kept its own handle
  // and picture while entry 0 was in use.
  EXPECT_EQ(ptx->GetGfxTexture(), iWith);
  EXPECT_EQ(((const ULONG *)ptx->LockPixels(TEX_LOCK_READ))[0], 0xFF0000FFu);

  // Pixels and memory belong to the contents.
  ptx->LockPixels(TEX_LOCK_READWRITE);
  // FreePixels is not passed on. It answers TRUE for the outer texture, which holds no pixels,
  // while the block just locked in entry 1 stays.
  EXPECT_TRUE(ptx->FreePixels());
  EXPECT_TRUE(Content(*ptx, 1)->HasPixels());
  EXPECT_FALSE(ptx->HasPixels());
  EXPECT_EQ(ptx->GetMemorySize(), 0);
  EXPECT_GT(Content(*ptx, 1)->GetMemorySize(), 0);
  EXPECT_TRUE(ptx->HasUVMapping());
  EXPECT_EQ(ptx->GetContentOffset(), -1);
  EXPECT_TRUE(ptx->LoadContent(TRUE));
}

TEST_F(MultiContentTexture, AMissingContentAnswersAsNoTextureAndReportsOnce) {
  Ptr<CDynamicLightMultiContentTexture> ptx = NewMultiContent();
  ptx->Initialize(8, 8, TXF_RGBA8, 0);
  // Past the end of the array.
  ptx->tx_aptxContents.Resize(1);
  ren_bPrebakedDynamicLights = TRUE;
  // A report site that already fired in an earlier test would stay silent, so the sites are
  // rearmed first. The count runs on across tests, hence the comparison with its value at this
  // point.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Three rounds of seven calls all ask for entry 1 of a one-entry array. These 21 calls together
  // may add just one report.
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(ptx->GetWidth(), 0);
    EXPECT_EQ(ptx->GetHeight(), 0);
    EXPECT_EQ(ptx->GetGfxTexture(), 0);
    EXPECT_EQ(ptx->LockPixels(TEX_LOCK_READ), nullptr);
    EXPECT_EQ(ptx->GetFormat(), TXF_NONE);
    EXPECT_FALSE(ptx->Upload());
    ptx->Initialize(4, 4, TXF_RGBA8, 0);
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // An empty entry.
  ren_bPrebakedDynamicLights = FALSE;
  // Still 8, not 4: the Initialize calls made while entry 1 was missing did not fall back on entry
  // 0.
  EXPECT_EQ(ptx->GetWidth(), 8);
  ptx->tx_aptxContents[0] = nullptr;
  EXPECT_EQ(ptx->GetWidth(), 0);
  EXPECT_EQ(ptx->GetGfxTexture(), 0);
}

TEST_F(MultiContentTexture, AContentThatLoopsBackEndsAtTheLimit) {
  Ptr<CDynamicLightMultiContentTexture> ptxA = NewMultiContent();
  Ptr<CDynamicLightMultiContentTexture> ptxB = NewMultiContent();
  ptxA->tx_aptxContents[0] = ptxB.Get();
  ptxB->tx_aptxContents[0] = ptxA.Get();
  // With the setting at FALSE the call goes from A to B and back to A without end, so it has to be
  // cut off. The answer is then the one for no texture: 0 or null.
  EXPECT_EQ(ptxA->GetWidth(), 0);
  EXPECT_EQ(ptxA->GetGfxTexture(), 0);
  EXPECT_EQ(ptxA->LockPixels(TEX_LOCK_READ), nullptr);
  // The loop holds both; cut it so they go.
  ptxA->tx_aptxContents[0] = nullptr;
}

// The bytes of a two-version texture whose both versions hold a picture.
std::vector<UBYTE> McTwoVersionFile(void) {
  Ptr<CDynamicLightMultiContentTexture> ptx =
    new (mdTypeOf<CDynamicLightMultiContentTexture>()) CDynamicLightMultiContentTexture;
  for (INDEX i = 0; i < 2; i++) {
    // The loop index serves as both setting and entry number: pass 0 fills the version without
    // prebaked lights, pass 1 the one with them.
    ren_bPrebakedDynamicLights = i;
    const std::vector<ULONG> aul = McFlatPicture(i == 0 ? 0xFF112233 : 0xFF445566);
    ptx->Initialize(4, 4, TXF_RGBA8, 0);
    ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  }
  // Callers read the bytes back with the setting left here, which makes entry 0 the version in use
  // during the read.
  ren_bPrebakedDynamicLights = FALSE;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CDynamicLightMultiContentTexture>(), ptx.Get());
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  std::vector<UBYTE> aub((size_t)strm.GetSize());
  // Writing left the position at the end of the stream, so it must go back to 0 before the bytes
  // are copied out.
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, aub.data(), (SLONG)aub.size());
  return aub;
}

// The bytes must hold a CDynamicLightMultiContentTexture, since the object is cast without a
// check. The stream ends with this function, so a later content reload needs a new stream over the
// same bytes.
Ptr<CDynamicLightMultiContentTexture> McReadFile(const std::vector<UBYTE> &aub) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  return static_cast<CDynamicLightMultiContentTexture *>(mp.mp_pvObject);
}

TEST_F(MultiContentTexture, OnlyTheVersionInUseKeepsItsContentAndUploads) {
  const std::vector<UBYTE> aub = McTwoVersionFile();
  Ptr<CDynamicLightMultiContentTexture> ptx = McReadFile(aub);
  ASSERT_NE(ptx.Get(), nullptr);
  ASSERT_EQ(ptx->tx_aptxContents.Count(), 2);
  CDynamicLightStaticTexture *ptxWithout = Content(*ptx, 0);
  CDynamicLightStaticTexture *ptxWith = Content(*ptx, 1);
  // The version in use went up as it was read; the other keeps nothing but
  // its offset, so that a reload finds it.
  EXPECT_NE(ptxWithout->tx_iGfxTexture, 0);
  EXPECT_EQ(ptxWith->tx_aubContent.Count(), 0);
  EXPECT_GT(ptxWith->tx_slContentOffset, 0);
  // The size survives although the content was dropped, so the unused version can still be asked
  // for its width.
  EXPECT_EQ(ptxWith->GetWidth(), 4);
  EXPECT_FALSE(ptxWith->Upload());
  EXPECT_EQ(ptxWith->tx_iGfxTexture, 0);
  EXPECT_EQ(ptx->GetGfxTexture(), ptxWithout->tx_iGfxTexture);
  EXPECT_EQ(((const ULONG *)ptxWith->LockPixels(TEX_LOCK_READ))[0], 0u);  // no content: a zero block

  // After the switch the other version comes back from the file and this
  // one lets go of its content.
  ren_bPrebakedDynamicLights = TRUE;
  EXPECT_FALSE(ptxWithout->LoadContent(TRUE));
  EXPECT_EQ(ptxWithout->tx_aubContent.Count(), 0);
  EXPECT_FALSE(ptxWithout->HasPixels());
  // The lock above left a block of zeros in ptxWith. It is let go so that the next lock makes its
  // pixels from the reloaded content.
  ptxWith->FreePixels();
  CExceptionContext ec;
  CStream strm;
  // The offset kept by ptxWith was taken from these same bytes, so a fresh stream over them can
  // stand for the file.
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  ASSERT_TRUE(ptxWith->ReloadContent_t(ec, strm)) << ec.GetText();
  EXPECT_EQ(((const ULONG *)ptx->LockPixels(TEX_LOCK_READ))[0], 0xFF445566u);
}

TEST_F(MultiContentTexture, TheXenonBuildDropsThePrebakedVersion) {
  Ptr<CDynamicLightMultiContentTexture> ptx = NewMultiContent();
  const std::vector<ULONG> aul = McFlatPicture(0xFF808080);
  for (INDEX i = 0; i < 2; i++) {
    ren_bPrebakedDynamicLights = i;
    ptx->Initialize(4, 4, TXF_RGBA8, 0);
    ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  }
  // The loop left the setting at TRUE, yet entry 1 is the one emptied. What Finalize drops here
  // follows the version of the content, not which version is in use.
  Content(*ptx, 0)->Finalize(PLA_XENON, "");
  Content(*ptx, 1)->Finalize(PLA_XENON, "");
  EXPECT_GT(Content(*ptx, 0)->tx_aubContent.Count(), 0);
  EXPECT_EQ(Content(*ptx, 1)->tx_aubContent.Count(), 0);
}

}  // namespace
