// Animated textures: loop length, the frame of the current time, one device
// texture per frame, and frame counts that their content cannot hold.

#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/Kinds/AnimTexture.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// Checks animated textures from the clock to the device handles and back through their file form.
// The current time is a shared global: tests set it, then ask a texture for its frame, its next
// frame and the blend between them. One helper builds textures whose frames can be told apart by
// pixel value; others write a texture to bytes and read it back, so that a stored frame count can
// be damaged in between. The fixture saves the clock before each test and puts it back afterwards.
class AnimTexture : public ::testing::Test {
protected:
  Time at_tmBefore{0};
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    at_tmBefore = tim_tmCurrentTime;
  }
  void TearDown(void) override { timSetCurrentTime(at_tmBefore); }
};

// Time counts in units of 2^-32 s, so 1.25 s becomes 0x140000000. The cast cuts off any remainder,
// but fractions such as .25 and .5 come out exact.
Time AnimTestSeconds(DOUBLE dSeconds) { return Time{(SQUAD)(dSeconds * 4294967296.0)}; }

// Frames of w x h RGBA8 pixels; frame i is filled with 0xFF000000 + i.
Ptr<CAnimTexture> NewAnimTestTexture(PIX pixW, PIX pixH, INDEX ctFrames, FLOAT fLength) {
  Ptr<CAnimTexture> ptx = new (mdTypeOf<CAnimTexture>()) CAnimTexture;
  ptx->Initialize(pixW, pixH, TXF_RGBA8, 0, ctFrames);
  ptx->SetAnimLength(fLength);
  std::vector<ULONG> aul;
  // Frames lie one after another, all pixels of frame 0 first. SetContent gets no size, so the
  // vector must fill every frame that Initialize was told of.
  for (INDEX i = 0; i < ctFrames; i++) aul.insert(aul.end(), (size_t)pixW * pixH, 0xFF000000UL + (ULONG)i);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

TEST_F(AnimTexture, LengthIsNeverBelowAMillisecond) {
  Ptr<CAnimTexture> ptx = new (mdTypeOf<CAnimTexture>()) CAnimTexture;
  EXPECT_EQ(ptx->GetAnimLength(), 1.0f);
  for (FLOAT f : {0.0f, -1.0f}) {
    // Zero and negative lengths both end at the same floor, and the exact comparison means that it
    // is stored as the float 0.001f.
    ptx->SetAnimLength(f);
    EXPECT_EQ(ptx->GetAnimLength(), 0.001f) << f;
  }
  ptx->SetAnimLength(2.5f);
  EXPECT_EQ(ptx->GetAnimLength(), 2.5f);
}

TEST_F(AnimTexture, FramesAndBlendFollowTheCurrentTime) {
  Ptr<CAnimTexture> ptx = NewAnimTestTexture(4, 4, 4, 2.0f);
  // Four frames in 2 s last 0.5 s each, so 1.25 s is position 2.5: frame 2, half way to 3. At 1.75
  // s the next frame wraps to 0. Both 3.25 s and -0.75 s are whole loops away from 1.25 s, so
  // times before zero must wrap upward.
  struct {
    DOUBLE dSeconds;
    INDEX iFrame, iNext;
    FLOAT fBlend;
  } const atc[] = {{1.25, 2, 3, 0.5f}, {1.75, 3, 0, 0.5f}, {0.0, 0, 1, 0.0f}, {3.25, 2, 3, 0.5f}, {-0.75, 2, 3, 0.5f}};
  for (const auto &tc : atc) {
    timSetCurrentTime(AnimTestSeconds(tc.dSeconds));
    INDEX iA = -1, iB = -1;
    EXPECT_FLOAT_EQ(ptx->GetCurrentFrames(iA, iB), tc.fBlend) << tc.dSeconds;
    EXPECT_EQ(iA, tc.iFrame) << tc.dSeconds;
    EXPECT_EQ(iB, tc.iNext) << tc.dSeconds;
    EXPECT_EQ(ptx->GetCurrentFrame(), tc.iFrame) << tc.dSeconds;
  }
}

TEST_F(AnimTexture, PhaseOfLongTimesIsExact) {
  // 100000 s is 33333 loops of 3 s plus 1 s, which leaves a phase of 1.5 s.
  EXPECT_EQ(texAnimPhase(AnimTestSeconds(100000.5), 3.0f), 1.5f);
  // Seconds past 16 bits: both parts of them count.
  EXPECT_EQ(texAnimPhase(Time{((SQUAD)1000003 << 32) | 0x40000000}, 2.0f), 1.25f);
  // The very end of a loop never names a frame past the last.
  FLOAT fBlend;
  EXPECT_EQ(texAnimFrameAt(1.9999999f, 2.0f, 4, fBlend), 3);
  // A phase equal to the length works out as position 4, one past the last frame, so it has to be
  // held at 3.
  EXPECT_EQ(texAnimFrameAt(2.0f, 2.0f, 4, fBlend), 3);
}

TEST_F(AnimTexture, EachFrameHasItsOwnDeviceTexture) {
  CCurrentDevice cd;
  // The fixture restores only the clock, so this test saves the global size limit and puts it back
  // itself.
  const PIX pixDeviceMax = gfx_pixMaxTextureSize;
  gfx_pixMaxTextureSize = 4096;
  Ptr<CAnimTexture> ptx = NewAnimTestTexture(8, 8, 3, 3.0f);
  // No frames: no handle array, nothing bound.
  Ptr<CAnimTexture> ptxEmpty = new (mdTypeOf<CAnimTexture>()) CAnimTexture;
  EXPECT_EQ(ptxEmpty->GetGfxTexture(), 0);
  // Starting from -1 shows that both outputs are written even when there are no frames.
  INDEX iA = -1, iB = -1;
  EXPECT_EQ(ptxEmpty->GetGfxTextures(iA, iB), 0.0f);
  EXPECT_EQ(iA, 0);
  EXPECT_EQ(iB, 0);
  EXPECT_EQ(ptxEmpty->GetGfxTextureArray(), nullptr);

  // Three frames in 3 s last 1 s each: 1.5 s is frame 1, half way to frame 2.
  timSetCurrentTime(AnimTestSeconds(1.5));
  const INDEX iCurrent = ptx->GetGfxTexture();
  ASSERT_NE(iCurrent, 0);
  ASSERT_TRUE(ptx->HasAllGfxTextures());
  EXPECT_EQ(iCurrent, ptx->tx_ahFrameTextures[1]);
  const FLOAT fBlend = ptx->GetGfxTextures(iA, iB);
  EXPECT_FLOAT_EQ(fBlend, 0.5f);
  EXPECT_EQ(iA, ptx->tx_ahFrameTextures[1]);
  EXPECT_EQ(iB, ptx->tx_ahFrameTextures[2]);
  EXPECT_NE(iA, iB);
  PIX w = 0, h = 0;
  gfxGetTextureSize(iB, w, h);
  EXPECT_EQ(w, 8);
  // A view of those device textures takes the count; only the owner releases.
  Ptr<CAnimTexture> ptxView = new (mdTypeOf<CAnimTexture>()) CAnimTexture;
  ptxView->AdoptGfxTextures(ptx->tx_ahFrameTextures.data(), 3);
  EXPECT_EQ(ptxView->GetFrameCount(), 3);
  EXPECT_EQ(ptxView->GetGfxTexture(), iCurrent);
  ptxView->ClearContent();
  EXPECT_NE(gfxGetTexture(iCurrent), nullptr);
  // Clearing the owner ends the handles themselves, and the number kept in iCurrent then finds no
  // texture.
  ptx->ClearContent();
  EXPECT_EQ(gfxGetTexture(iCurrent), nullptr);
  EXPECT_TRUE(ptx->tx_ahFrameTextures.empty());
  gfx_pixMaxTextureSize = pixDeviceMax;
}

// The file of a texture, and the texture read from bytes (null on failure).
std::vector<UBYTE> AnimTexFileBytes(CAnimTexture *ptx) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CAnimTexture>(), ptx);
  // ASSERT_ macros return without a value, so a helper that returns something has to use EXPECT_.
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  std::vector<UBYTE> aub((size_t)strm.GetSize());
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, aub.data(), (SLONG)aub.size());
  return aub;
}

Ptr<CAnimTexture> AnimTexFromBytes(const std::vector<UBYTE> &aub) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // The cast is unchecked: the bytes must come from a file whose object is a CAnimTexture. A wrong
  // frame count is expected to load without an exception.
  return (CAnimTexture *)mp.mp_pvObject;
}

// The stored frame count: the INDEX just before the stored length 2.5.
size_t AnimFramesOffset(const std::vector<UBYTE> &aub) {
  const UBYTE aubLength[4] = {0x00, 0x00, 0x20, 0x40};
  // Starting at 4 keeps i - 4 from going below zero. The first match wins, so the texture must
  // have length 2.5 and no equal bytes earlier in its file.
  for (size_t i = 4; i + 4 <= aub.size(); i++) {
    if (memcmp(aub.data() + i, aubLength, 4) == 0) return i - 4;
  }
  return 0;
}

TEST_F(AnimTexture, FilesRoundTripAndFrameCountsBeyondTheContentEmptyTheTexture) {
  const BOOL bAutoUploading = tex_bAutoUploading;
  tex_bAutoUploading = FALSE;
  Ptr<CAnimTexture> ptx = NewAnimTestTexture(4, 4, 2, 2.5f);
  std::vector<UBYTE> aub = AnimTexFileBytes(ptx.Get());
  const size_t iFrames = AnimFramesOffset(aub);
  ASSERT_GT(iFrames, 0u);
  ASSERT_EQ(aub[iFrames], 2);
  Ptr<CAnimTexture> ptxRead = AnimTexFromBytes(aub);
  ASSERT_NE(ptxRead.Get(), nullptr);
  EXPECT_EQ(ptxRead->GetFrameCount(), 2);
  EXPECT_EQ(ptxRead->GetAnimLength(), 2.5f);
  const ULONG *pul = (const ULONG *)ptxRead->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pul, nullptr);
  // texChainSize counts bytes, and a quarter of it is the index in ULONGs where frame 1 begins.
  EXPECT_EQ(pul[texChainSize(GFX_RGBA8, 4, 4) / 4], 0xFF000001u);

  // More frames than the content holds, and more than any content may.
  for (ULONG ulFrames : {3UL, 65536UL, 0x7FFFFFFFUL, 0xFFFFFFFFUL}) {
    std::vector<UBYTE> aubBad = aub;
    // The count is stored low byte first, so 65536 becomes 00 00 01 00. 0xFFFFFFFF reads back as
    // -1, which covers negative counts too.
    for (INDEX j = 0; j < 4; j++) aubBad[iFrames + j] = (UBYTE)(ulFrames >> (8 * j));
    CLogLines ll;
    Ptr<CAnimTexture> ptxBad = AnimTexFromBytes(aubBad);
    ASSERT_NE(ptxBad.Get(), nullptr) << ulFrames;
    EXPECT_TRUE(ll.HasSubstring("has content of wrong size")) << ulFrames;
    EXPECT_EQ(ptxBad->GetFrameCount(), 0) << ulFrames;
    EXPECT_EQ(ptxBad->GetWidth(), 0) << ulFrames;
    EXPECT_EQ(ptxBad->tx_aubContent.Count(), 0) << ulFrames;
    EXPECT_TRUE(ptxBad->tx_ahFrameTextures.empty()) << ulFrames;
    EXPECT_EQ(ptxBad->GetGfxTexture(), 0) << ulFrames;
    EXPECT_EQ(ptxBad->LockPixels(TEX_LOCK_READ), nullptr) << ulFrames;
  }
  tex_bAutoUploading = bAutoUploading;
}

}  // namespace
